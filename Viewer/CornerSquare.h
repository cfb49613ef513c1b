// The square where the two rulers meet: the zero point is dragged out of it onto the image, and a
// double-click puts it back on the image's corner.
#pragma once

#include <QPointF>
#include <QWidget>

class CornerSquare : public QWidget {
    Q_OBJECT

public:
    explicit CornerSquare(QWidget* parent = nullptr);

signals:
    // Positions are the square's own coordinates, beyond its edges while dragging.
    void dragStarted();
    void dragMoved(QPointF at);
    void dragEnded(QPointF at);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};
