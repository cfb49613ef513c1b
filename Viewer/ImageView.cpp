#include "Viewer/ImageView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// How near a guide the pointer must be, in screen pixels, to take hold of it.
constexpr double kGuideReach = 3.0;
// Screen pixels one notch of the wheel scrolls.
constexpr int kWheelScroll = 60;
constexpr int kNotch = 120;

const QColor kGuideColour(0x00, 0xb4, 0xe6);

// Scroll bars and painters' lines count in int; a screen length or offset (a long image deeply
// zoomed) is kept well inside that range, so that adding a viewport's size to it cannot overflow.
int scrollPixels(double value) {
    constexpr double kReach = 1 << 30;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kReach, kReach)));
}
const QColor kSelectionColour(0x33, 0x99, 0xff);

}  // namespace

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
    updateScrollBars();
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    viewport()->update();
    emit zoomChanged(zoom_);
    emit selectionChanged(selection_);
    emit guidesChanged();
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

void ImageView::scrollContentsBy(int, int) { viewport()->update(); }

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
    if (event->key() == Qt::Key_Escape && !selection_.isEmpty()) {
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
// Selection and guides

QPoint ImageView::nearestEdge(QPointF inViewport) const {
    const QPointF at = viewportToImage(inViewport);
    return {static_cast<int>(std::clamp(std::round(at.x()), 0.0, static_cast<double>(image_.width()))),
            static_cast<int>(std::clamp(std::round(at.y()), 0.0, static_cast<double>(image_.height())))};
}

void ImageView::clearSelection() {
    selectionAnchor_.reset();
    if (selection_.isEmpty()) return;
    selection_ = QRect();
    viewport()->update();
    emit selectionChanged(selection_);
}

QList<int>& ImageView::guideList(Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? horizontalGuides_ : verticalGuides_;
}

const QList<int>& ImageView::guides(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? horizontalGuides_ : verticalGuides_;
}

void ImageView::clearGuides() {
    if (horizontalGuides_.isEmpty() && verticalGuides_.isEmpty()) return;
    horizontalGuides_.clear();
    verticalGuides_.clear();
    viewport()->update();
    emit guidesChanged();
}

std::optional<int> ImageView::guideAt(QPointF inViewport, Qt::Orientation orientation) const {
    const QList<int>& list = guides(orientation);
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const QPointF line = imageToViewport(QPointF(list[i], list[i]));
        const double distance = orientation == Qt::Horizontal ? std::fabs(line.y() - inViewport.y())
                                                              : std::fabs(line.x() - inViewport.x());
        if (distance <= kGuideReach) return static_cast<int>(i);
    }
    return std::nullopt;
}

void ImageView::beginGuideDrag(Qt::Orientation orientation) {
    if (!hasImage()) return;
    guideDrag_ = GuideDrag{orientation, -1, std::nullopt};
}

void ImageView::moveGuideDrag(QPointF inViewport) {
    if (!guideDrag_) return;
    // Over the image the guide snaps to the nearest pixel edge; elsewhere it would go.
    const QPointF inImage = viewportToImage(inViewport);
    const bool horizontal = guideDrag_->orientation == Qt::Horizontal;
    const double along = horizontal ? inImage.y() : inImage.x();
    const double length = horizontal ? image_.height() : image_.width();
    const bool inView = viewport()->rect().contains(inViewport.toPoint());
    if (inView && along >= 0 && along <= length) {
        const QPoint edge = nearestEdge(inViewport);
        guideDrag_->at = horizontal ? edge.y() : edge.x();
    } else {
        guideDrag_->at.reset();
    }
    viewport()->update();
}

void ImageView::endGuideDrag(QPointF inViewport) {
    if (!guideDrag_) return;
    moveGuideDrag(inViewport);
    const GuideDrag drag = *guideDrag_;
    guideDrag_.reset();
    QList<int>& list = guideList(drag.orientation);
    if (drag.index >= 0 && drag.index < list.size()) list.removeAt(drag.index);
    if (drag.at) list.append(*drag.at);
    viewport()->update();
    emit guidesChanged();
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    if (!hasImage() || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        if (const std::optional<int> index = guideAt(at, orientation)) {
            guideDrag_ = GuideDrag{orientation, *index, guides(orientation)[*index]};
            return;
        }
    }
    selectionAnchor_ = nearestEdge(at);
    const QRect before = selection_;
    selection_ = QRect();
    viewport()->update();
    if (before != selection_) emit selectionChanged(selection_);
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    pointer_ = at;
    if (guideDrag_) {
        moveGuideDrag(at);
    } else if (selectionAnchor_ && (event->buttons() & Qt::LeftButton)) {
        const QRect drawn = QRect(*selectionAnchor_, nearestEdge(at)).normalized();
        // QRect's corners are inclusive: the pixels from one edge up to the other.
        const QRect pixels(drawn.topLeft(), QSize(drawn.width() - 1, drawn.height() - 1));
        if (pixels != selection_) {
            selection_ = pixels.isEmpty() ? QRect() : pixels;
            viewport()->update();
            emit selectionChanged(selection_);
        }
    } else if (hasImage()) {
        const bool onGuide = guideAt(at, Qt::Horizontal) || guideAt(at, Qt::Vertical);
        viewport()->setCursor(guideAt(at, Qt::Horizontal) ? Qt::SplitVCursor
                              : onGuide                   ? Qt::SplitHCursor
                                                          : Qt::CrossCursor);
    }
    emit pointerMoved(hasImage() ? std::optional<QPointF>(viewportToImage(at)) : std::nullopt);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (guideDrag_) {
            // A guide taken back onto its ruler, before the view's first row or column, goes.
            endGuideDrag(event->position());
        }
        selectionAnchor_.reset();
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

bool ImageView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        pointer_.reset();
        emit pointerMoved(std::nullopt);
    }
    return QAbstractScrollArea::viewportEvent(event);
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
}

void ImageView::paintSelection(QPainter& painter) const {
    if (selection_.isEmpty()) return;
    const QRectF shown(imageToViewport(selection_.topLeft()), QSizeF(selection_.size()) * zoom_);
    QColor fill = kSelectionColour;
    fill.setAlpha(50);
    painter.fillRect(shown, fill);
    painter.setPen(QPen(kSelectionColour, 0, Qt::DashLine));
    painter.drawRect(shown.adjusted(0, 0, -1, -1));
}

void ImageView::paintGuides(QPainter& painter) const {
    painter.setPen(QPen(kGuideColour, 0));
    const QRect room = viewport()->rect();
    const auto draw = [&](Qt::Orientation orientation, int at) {
        const QPointF line = imageToViewport(QPointF(at, at));
        if (orientation == Qt::Horizontal) {
            const int y = scrollPixels(std::floor(line.y()));
            painter.drawLine(room.left(), y, room.right(), y);
        } else {
            const int x = scrollPixels(std::floor(line.x()));
            painter.drawLine(x, room.top(), x, room.bottom());
        }
    };
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const QList<int>& list = guides(orientation);
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (guideDrag_ && guideDrag_->orientation == orientation && guideDrag_->index == i) continue;
            draw(orientation, list[i]);
        }
    }
    if (guideDrag_ && guideDrag_->at) draw(guideDrag_->orientation, *guideDrag_->at);
}
