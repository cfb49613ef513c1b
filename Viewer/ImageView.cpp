#include "Viewer/ImageView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Screen pixels one notch of the wheel scrolls.
constexpr int kWheelScroll = 60;
constexpr int kNotch = 120;

}  // namespace

int ImageView::scrollPixels(double value) {
    constexpr double kReach = 1 << 30;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kReach, kReach)));
}

ImageView::ImageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setAccessibleName(tr("Image"));
}

void ImageView::setImage(const QImage& image) {
    image_ = image;
    zoom_ = 1.0;
    selection_ = QRect();
    selectionAnchor_.reset();
    horizontalGuides_.clear();
    verticalGuides_.clear();
    guideDrag_.reset();
    measuring_ = false;
    const bool measured = measurement_.has_value();
    measurement_.reset();
    originDrag_ = false;
    originDragAt_.reset();
    const bool moved = !origin_.isNull();
    origin_ = QPoint();
    pan_.reset();
    // Half a notch turned over one image is no reason to zoom the next.
    wheelRemainder_ = 0;
    updateScrollBars();
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    viewport()->update();
    emit zoomChanged(zoom_);
    emit selectionChanged(selection_);
    emit guidesChanged();
    if (measured) emit measurementChanged();
    if (moved) emit originChanged(origin_);
}

// =============================================================================================
// Zoom and scrolling

QPointF ImageView::viewportCentre() const { return QRectF(viewport()->rect()).center(); }

QPoint ImageView::scrollOffset() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

QPointF ImageView::viewportToImage(QPointF inViewport) const {
    return (inViewport + QPointF(scrollOffset())) / zoom_;
}

QPointF ImageView::imageToViewport(QPointF inImage) const { return inImage * zoom_ - QPointF(scrollOffset()); }

void ImageView::updateScrollBars() {
    // The image's screen size, to the pixel its last row or column reaches.
    const QSize shown(scrollPixels(std::ceil(image_.width() * zoom_)), scrollPixels(std::ceil(image_.height() * zoom_)));
    const QSize room = viewport()->size();
    const auto fit = [](QScrollBar* bar, int length, int view) {
        if (length <= view) {
            // Centred: the view starts this far before the image's first pixel.
            const int before = -((view - length) / 2);
            bar->setRange(before, before);
        } else {
            bar->setRange(0, length - view);
        }
        bar->setPageStep(view);
        bar->setSingleStep(20);
    };
    fit(horizontalScrollBar(), shown.width(), room.width());
    fit(verticalScrollBar(), shown.height(), room.height());
}

void ImageView::setZoom(double zoom, QPointF anchor) {
    if (!std::isfinite(zoom)) return;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const QPointF held = viewportToImage(anchor);
    zoom_ = zoom;
    updateScrollBars();
    const QPointF offset = held * zoom_ - anchor;
    horizontalScrollBar()->setValue(scrollPixels(offset.x()));
    verticalScrollBar()->setValue(scrollPixels(offset.y()));
    viewport()->update();
    emit zoomChanged(zoom_);
    reportPointer();
}

void ImageView::zoomBy(int steps) {
    // Levels are exact doubles, so a zoom on a level finds itself; one between levels (a fit)
    // goes to the neighbouring level on the side asked for.
    double zoom = zoom_;
    for (; steps > 0; --steps) {
        const auto next = std::upper_bound(kZoomLevels.begin(), kZoomLevels.end(), zoom);
        zoom = next == kZoomLevels.end() ? kMaxZoom : *next;
    }
    for (; steps < 0; ++steps) {
        const auto next = std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), zoom);
        zoom = next == kZoomLevels.begin() ? kMinZoom : *std::prev(next);
    }
    const bool overView = pointer_ && viewport()->rect().contains(pointer_->toPoint());
    setZoom(zoom, overView ? *pointer_ : viewportCentre());
}

double ImageView::fitZoom() const {
    if (!hasImage()) return 1.0;
    const QSize room = maximumViewportSize();
    return std::clamp(std::min(static_cast<double>(room.width()) / image_.width(),
                               static_cast<double>(room.height()) / image_.height()),
                      kMinZoom, kMaxZoom);
}

void ImageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ImageView::scrollContentsBy(int, int) {
    viewport()->update();
    reportPointer();
}

void ImageView::reportPointer() {
    // A pointer held still over a moving image points at another image pixel.
    if (pointer_ && hasImage() && viewport()->rect().contains(pointer_->toPoint())) emit pointerMoved(viewportToImage(*pointer_));
}

void ImageView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    pointer_ = event->position();
    if (event->modifiers() & Qt::ControlModifier) {
        // High-resolution wheels send fractions of a notch; a step is taken per whole notch.
        wheelRemainder_ += delta.y();
        const int steps = wheelRemainder_ / kNotch;
        wheelRemainder_ %= kNotch;
        if (steps != 0) zoomBy(steps);
    } else {
        // Shift turns the wheel's vertical turn sideways, as in most viewers.
        const bool sideways = event->modifiers() & Qt::ShiftModifier;
        const int across = sideways ? delta.y() : delta.x();
        const int down = sideways ? 0 : delta.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - across * kWheelScroll / kNotch);
        verticalScrollBar()->setValue(verticalScrollBar()->value() - down * kWheelScroll / kNotch);
    }
    event->accept();
}

void ImageView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) {
            spaceHeld_ = true;
            if (!pan_) viewport()->setCursor(Qt::OpenHandCursor);
        }
    } else if (event->key() == Qt::Key_Escape && (measurement_ || tool_ == Tool::Measure)) {
        // Escape takes back one thing at a time: the measuring line and the Measure tool, then
        // the selection.
        clearMeasurement();
        setTool(Tool::Select);
    } else if (event->key() == Qt::Key_Escape && !selection_.isEmpty()) {
        clearSelection();
    } else if (event->modifiers() & Qt::ControlModifier &&
               (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) {
        zoomBy(1);
    } else if (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_Minus) {
        zoomBy(-1);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// =============================================================================================
// Painting

void ImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (!hasImage()) return;
    // Only the image pixels that the repainted part shows, whole, so a deep zoom does not scale
    // the whole image.
    const QRectF exposed(viewportToImage(event->rect().topLeft()), viewportToImage(event->rect().bottomRight() + QPoint(1, 1)));
    const QRect source = exposed.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(image_.rect());
    if (!source.isEmpty()) {
        // Pixels stay sharp squares when enlarged; reduced, they are blended.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
        const QRectF target(imageToViewport(source.topLeft()), QSizeF(source.size()) * zoom_);
        painter.drawImage(target, image_, source);
    }
    paintSelection(painter);
    paintGuides(painter);
    paintMeasurement(painter);
    paintOriginDrag(painter);
}
