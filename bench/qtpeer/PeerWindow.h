// The demonstration window as a plain Qt Widgets program would build it: a dark panel with two
// lists, two check boxes and four labels, and four ruler strips painted with QPainter in their
// paintEvent. Dragging on the panel scrolls the strips and moves their track lines, as the demo
// does. The start-up and the frame comparisons use it as their peer.
#pragma once

#include <QWidget>

#include "PeerRulerPainter.h"

class QMouseEvent;

class TPeerStripWidget final : public QWidget {
public:
    TPeerStripWidget(const TPeerRulerPainter& painter, bool vertical, bool opposite, int identStart, QWidget* parent);
    // Moves the scale back by pixels and the inverting track line to track (along the strip).
    void Follow(int scroll, int track);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const TPeerRulerPainter& painter_;
    bool vertical_;
    bool opposite_;
    int identStart_;
    int scroll_ = 0;
    int track_ = -1;
};

// The work area: dark, with its caption in the middle and the settings in its top left part.
class TPeerPanel final : public QWidget {
public:
    explicit TPeerPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void AddLabel(const char* text, const QRect& at);
    void AddList(const QStringList& items, int current, const QRect& at);
    void AddCheckBox(bool checked, const QRect& at);

    QPoint last_;
    QPoint scroll_;
};

class TPeerWindow final : public QWidget {
public:
    TPeerWindow();
    TPeerPanel* Panel() { return &panel_; }
    // The pointer at (x, y) of the panel, the scales moved back by scroll.
    void Follow(const QPoint& scroll, int x, int y);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    TPeerRulerPainter painter_;
    TPeerStripWidget top_;
    TPeerStripWidget bottom_;
    TPeerStripWidget left_;
    TPeerStripWidget right_;
    TPeerPanel panel_;
};
