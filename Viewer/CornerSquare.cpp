/*
 * Turns left-button input into signals and keeps no zero point itself. One flag, set by a press
 * and cleared by the release, gates moves and releases. Qt delivers a double-click as press,
 * release, double-click, release, so listeners get dragStarted and dragEnded before doubleClicked.
 */
#include "Viewer/CornerSquare.h"

#include <QMouseEvent>
#include <QPainter>

CornerSquare::CornerSquare(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setToolTip(tr("Drag onto the image to move the zero point; double-click to put it back"));
    setAccessibleName(tr("Zero point"));
}

void CornerSquare::paintEvent(QPaintEvent*) {
    // Two short lines crossing: the rulers' zero, which this square hands out.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    // In a 20-pixel square this spans 4 to 14 with its centre at 9, so both arms are equally long.
    const QRect r = rect().adjusted(4, 4, -5, -5);
    const QPoint centre = r.center();
    painter.drawLine(r.left(), centre.y(), r.right(), centre.y());
    painter.drawLine(centre.x(), r.top(), centre.x(), r.bottom());
}

void CornerSquare::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    emit dragStarted();
}

void CornerSquare::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) emit dragMoved(event->position());
}

void CornerSquare::mouseReleaseEvent(QMouseEvent* event) {
    // Another button let go mid-drag leaves the drag running; the release after a double-click
    // finds the flag cleared and emits nothing.
    if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    emit dragEnded(event->position());
}

void CornerSquare::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    // The press that started the double-click began no drag that is wanted.
    dragging_ = false;
    emit doubleClicked();
}
