// What the Qt Quick tests share: the ratio the program runs at, the two offscreen screens, a scene
// made from QML text and shown in a window of its own, and letting Qt deliver what waits.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSize>
#include <QString>

#include <memory>

#include "tests/TwoScreenDesktop.h"

// The device pixel ratio of the first screen (QT_SCALE_FACTOR); the second has twice as much
// (TwoScreenDesktop.h has both screens).
double PlainRatio();

// Lets Qt deliver posted events, deferred deletions and frames.
void Settle();

// A QML scene in a window of its own: the text's root item fills the window. The module is
// imported as an application imports it; nullptr root when the text does not load.
class TQmlScene {
public:
    TQmlScene(const QByteArray& qml, QSize size, QScreen* screen = nullptr);
    ~TQmlScene();

    QQuickItem* Root() const { return root_; }
    template <class T>
    T* Find(const char* objectName) const {
        return root_ == nullptr ? nullptr : root_->findChild<T*>(QString::fromLatin1(objectName));
    }
    QQuickWindow& Window() { return window_; }
    QQmlEngine& Engine() { return engine_; }
    // The window's pixels as the scene graph renders them now.
    QImage Grab();

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    QQuickItem* root_ = nullptr;
};

// The part of a grab (device pixels) that an item covers, as plain 32-bit pixels.
QImage ItemPixels(const QImage& grab, const QQuickItem& item, double ratio);
