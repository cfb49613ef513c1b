// ImageView's marks on the image: the rubber-band selection and the guide lines, taken hold of
// and drawn in image pixels.
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "Viewer/ImageView.h"

namespace {

// How near a guide the pointer must be, in screen pixels, to take hold of it.
constexpr double kGuideReach = 3.0;

const QColor kGuideColour(0x00, 0xb4, 0xe6);
const QColor kSelectionColour(0x33, 0x99, 0xff);

}  // namespace

// =============================================================================================
// Selection and guides

QPoint ImageView::nearestEdge(QPointF inViewport) const {
    // Edges count from 0 to the width or height inclusive, one more than there are pixels: in an
    // image 100 wide, 99.6 rounds to edge 100 and 130 is clamped to it. Clamping comes before the
    // cast, so a point far outside cannot overflow the int. Without an image both limits are 0 and
    // so is the result.
    const QPointF at = viewportToImage(inViewport);
    return {static_cast<int>(std::clamp(std::round(at.x()), 0.0, static_cast<double>(image_.width()))),
            static_cast<int>(std::clamp(std::round(at.y()), 0.0, static_cast<double>(image_.height())))};
}

// The anchor goes even when nothing is selected yet, so a rubber band just begun stops following
// the pointer. The signal is sent only when there was a selection to lose.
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

// Searched from the newest guide back, because later ones are painted on top and the one seen
// should be the one taken. The distance is measured in screen pixels, so the reach feels the same
// at every zoom: at 800 % it covers less than half an image pixel.
std::optional<int> ImageView::guideAt(QPointF inViewport, Qt::Orientation orientation) const {
    const QList<int>& list = guides(orientation);
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        // The guide's number serves as both coordinates, since only the one across the guide is
        // read.
        const QPointF line = imageToViewport(QPointF(list[i], list[i]));
        const double distance = orientation == Qt::Horizontal ? std::fabs(line.y() - inViewport.y())
                                                              : std::fabs(line.x() - inViewport.x());
        if (distance <= kGuideReach) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Index -1 tells endGuideDrag to add a guide without removing one. Nothing is painted until a move
// gives it a place.
void ImageView::beginGuideDrag(Qt::Orientation orientation) {
    if (!hasImage()) return;
    guideDrag_ = GuideDrag{orientation, -1, std::nullopt};
}

void ImageView::moveGuideDrag(QPointF inViewport) {
    if (!guideDrag_) return;
    // Over the image the guide snaps to the nearest pixel edge; elsewhere it would go.
    const QPointF inImage = viewportToImage(inViewport);
    const bool horizontal = guideDrag_->orientation == Qt::Horizontal;
    // Only the coordinate that places the guide is held against the image's size; along the guide
    // the pointer need only be in the viewport.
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

// The release point is taken as a last move, so a drag ends where the button came up. A moved
// guide is removed and added again at the end of its list: moving the first of 10, 20, 30 to 25
// leaves 20, 30, 25. With no place to keep, it is only removed.
void ImageView::endGuideDrag(QPointF inViewport) {
    if (!guideDrag_) return;
    moveGuideDrag(inViewport);
    const GuideDrag drag = *guideDrag_;
    guideDrag_.reset();
    QList<int>& list = guideList(drag.orientation);
    // The index is checked again because clearGuides can empty the list while a drag is under way.
    if (drag.index >= 0 && drag.index < list.size()) list.removeAt(drag.index);
    if (drag.at) list.append(*drag.at);
    viewport()->update();
    emit guidesChanged();
}

// The limits come from the current image, so the image has to be set first. Both outer edges are
// allowed: a height of 100 keeps guides at 0 and 100 but drops 101. A drag under way is dropped,
// as its index belongs to the old list.
void ImageView::setGuides(const QList<int>& horizontal, const QList<int>& vertical) {
    const auto inside = [](QList<int> list, int length) {
        list.removeIf([length](int at) { return at < 0 || at > length; });
        return list;
    };
    horizontalGuides_ = inside(horizontal, image_.height());
    verticalGuides_ = inside(vertical, image_.width());
    guideDrag_.reset();
    viewport()->update();
    emit guidesChanged();
}

// The order decides who gets the press: pan, then the Measure tool, then a guide within reach, and
// last a new selection. Where two guides cross, the horizontal one is taken.
void ImageView::mousePressEvent(QMouseEvent* event) {
    if (beginPan(*event)) return;
    if (!hasImage() || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (measurePress(event)) return;
    const QPointF at = event->position();
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        if (const std::optional<int> index = guideAt(at, orientation)) {
            // The drag starts at the guide's own place; paintGuides leaves the dragged guide out
            // of the list, so without this it would vanish until the first move.
            guideDrag_ = GuideDrag{orientation, *index, guides(orientation)[*index]};
            return;
        }
    }
    // The old selection goes at the press, so a plain click deselects.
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
    } else if (pan_) {
        movePan(at);
    } else if (measureMove(event)) {
        // The measuring line took the move.
    } else if (selectionAnchor_ && (event->buttons() & Qt::LeftButton)) {
        // A drag from edge (10, 10) to edge (30, 20) gives a QRect 21 by 11, as it counts both
        // corners; one less each way is the 20 by 10 pixels between the edges.
        const QRect drawn = QRect(*selectionAnchor_, nearestEdge(at)).normalized();
        // QRect's corners are inclusive: the pixels from one edge up to the other.
        const QRect pixels(drawn.topLeft(), QSize(drawn.width() - 1, drawn.height() - 1));
        if (pixels != selection_) {
            // A drag along a single edge encloses no pixels and is stored as the plain empty
            // rectangle.
            selection_ = pixels.isEmpty() ? QRect() : pixels;
            viewport()->update();
            emit selectionChanged(selection_);
        }
    } else if (hasImage()) {
        // The Measure tool measures across guides rather than taking hold of them.
        const bool guidesTaken = tool_ == Tool::Select;
        const bool onRow = guidesTaken && guideAt(at, Qt::Horizontal);
        const bool onColumn = guidesTaken && guideAt(at, Qt::Vertical);
        viewport()->setCursor(onRow ? Qt::SplitVCursor : onColumn ? Qt::SplitHCursor : Qt::CrossCursor);
    }
    // Sent whichever branch took the move, so readers follow the pointer during drags too. The
    // point is not clamped and can be negative or past the image's size.
    emit pointerMoved(hasImage() ? std::optional<QPointF>(viewportToImage(at)) : std::nullopt);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (endPan(*event)) return;
    if (measureRelease(event)) return;
    if (event->button() == Qt::LeftButton) {
        if (guideDrag_) {
            // A guide taken back onto its ruler, before the view's first row or column, goes.
            endGuideDrag(event->position());
        }
        selectionAnchor_.reset();
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// The base class still gets the event, since it hands the viewport's paint and mouse events to the
// handlers above.
bool ImageView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        pointer_.reset();
        emit pointerMoved(std::nullopt);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ImageView::paintSelection(QPainter& painter) const {
    if (selection_.isEmpty()) return;
    const QRectF shown(imageToViewport(selection_.topLeft()), QSizeF(selection_.size()) * zoom_);
    QColor fill = kSelectionColour;
    fill.setAlpha(50);
    painter.fillRect(shown, fill);
    painter.setPen(QPen(kSelectionColour, 0, Qt::DashLine));
    // A one-pixel outline is drawn past a rectangle's right and bottom sides, so it is pulled in
    // by one to stay on the fill.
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
            // The guide being moved is drawn at its new place below, or not at all where letting
            // go would remove it.
            if (guideDrag_ && guideDrag_->orientation == orientation && guideDrag_->index == i) continue;
            draw(orientation, list[i]);
        }
    }
    if (guideDrag_ && guideDrag_->at) draw(guideDrag_->orientation, *guideDrag_->at);
}
