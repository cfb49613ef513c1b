// ImageView's pan: a drag with the middle button, or with the left one while the space bar is
// held, moves the image with the pointer.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "Viewer/ImageView.h"

void ImageView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QAbstractScrollArea::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        spaceHeld_ = false;
        if (!pan_) viewport()->setCursor(Qt::CrossCursor);
    }
    event->accept();
}

void ImageView::focusOutEvent(QFocusEvent* event) {
    // The space bar's release goes to whichever widget has the focus by then.
    spaceHeld_ = false;
    QAbstractScrollArea::focusOutEvent(event);
}

bool ImageView::beginPan(const QMouseEvent& event) {
    const bool panning = event.button() == Qt::MiddleButton || (event.button() == Qt::LeftButton && spaceHeld_);
    if (!hasImage() || !panning || pan_) return false;
    pan_ = Pan{event.button(), event.position(), scrollOffset()};
    viewport()->setCursor(Qt::ClosedHandCursor);
    return true;
}

bool ImageView::movePan(QPointF inViewport) {
    if (!pan_) return false;
    // From where the press was, so that rounding to whole scroll pixels never adds up.
    const QPointF to = QPointF(pan_->scrolledAt) - (inViewport - pan_->pressedAt);
    horizontalScrollBar()->setValue(scrollPixels(to.x()));
    verticalScrollBar()->setValue(scrollPixels(to.y()));
    return true;
}

bool ImageView::endPan(const QMouseEvent& event) {
    if (!pan_ || event.button() != pan_->button) return false;
    movePan(event.position());
    pan_.reset();
    viewport()->setCursor(spaceHeld_ ? Qt::OpenHandCursor : Qt::CrossCursor);
    return true;
}
