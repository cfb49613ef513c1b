// The test program's QApplication, made by its main as an application makes it. A test may end it
// and start another; every test finds one running.
#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/core/Types.h"

class ZelkRulerWidget;

QApplication* StartApplication();
void EndApplication();

// Lets Qt deliver what waits: posted events, paints and deferred deletions.
void Settle();

// Empty when image is width x height and equal to picture pixel for pixel (a TColor 0x00BBGGRR
// each); otherwise where the first difference lies.
std::string DifferenceFrom(const QImage& image, int width, int height, const std::function<TColor(int, int)>& picture);

// A window with a top and a left ruler around a work widget, in a grid without gaps, as an
// application lays them out. The window owns all three.
class TRulerGrid : public QWidget {
public:
    explicit TRulerGrid(QWidget* work);

    ZelkRulerWidget* const top;
    ZelkRulerWidget* const left;
    QWidget* const work;
};
