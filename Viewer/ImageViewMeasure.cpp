// ImageView's Measure tool and the rulers' zero point: the measuring line drawn with a drag, and
// the zero point dragged from the rulers' corner, both kept in image pixels.
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "Viewer/ImageView.h"

namespace {

const QColor kMeasureColour(0xff, 0xd4, 0x00);
const QColor kOutlineColour(0x20, 0x20, 0x20);
const QColor kOriginColour(0xe0, 0x30, 0x60);

}  // namespace

// Switching ends a drag halfway but keeps the line and the selection already drawn. Setting the
// tool in use again sends no signal, so a button tied to toolChanged cannot start a loop.
void ImageView::setTool(Tool tool) {
    if (tool == tool_) return;
    tool_ = tool;
    measuring_ = false;
    selectionAnchor_.reset();
    emit toolChanged(tool_);
}

void ImageView::clearMeasurement() {
    measuring_ = false;
    if (!measurement_) return;
    measurement_.reset();
    viewport()->update();
    emit measurementChanged();
}

// The label is kept apart from the line: it may be set before a line exists and stays when the
// line is cleared.
void ImageView::setMeasurementLabel(const QString& label) {
    if (label == measurementLabel_) return;
    measurementLabel_ = label;
    if (measurement_) viewport()->update();
}

// The viewport is tested as well because a drag can leave the view where the scrolled image goes
// on beyond it. The far edges count as inside, in step with nearestEdge.
bool ImageView::overImage(QPointF inViewport) const {
    const QPointF at = viewportToImage(inViewport);
    return viewport()->rect().contains(inViewport.toPoint()) && at.x() >= 0 && at.y() >= 0 &&
           at.x() <= image_.width() && at.y() <= image_.height();
}

QPointF ImageView::measurePoint(QPointF inViewport) const {
    // A screen pixel shows a whole image pixel or more: the line ends on pixel edges, which is as
    // finely as the pointer can tell there.
    if (zoom_ <= 1.0) return nearestEdge(inViewport);
    // Above 100 % fractions are kept: at 400 % one screen pixel is a quarter of an image pixel, so
    // an end may lie at 12.25.
    const QPointF at = viewportToImage(inViewport);
    return {std::clamp(at.x(), 0.0, static_cast<double>(image_.width())),
            std::clamp(at.y(), 0.0, static_cast<double>(image_.height()))};
}

bool ImageView::measurePress(QMouseEvent* event) {
    if (tool_ != Tool::Measure || event->button() != Qt::LeftButton) return false;
    const QPointF start = measurePoint(event->position());
    measuring_ = true;
    // The old line is replaced at once by one of no length, whose start stays fixed while
    // measureMove shifts its end.
    measurement_ = MeasureLine{start, start};
    viewport()->update();
    emit measurementChanged();
    return true;
}

bool ImageView::measureMove(QMouseEvent* event) {
    if (!measuring_ || !measurement_) return false;
    QPointF end = measurePoint(event->position());
    // Shift is read at each move, so the line can be held to an angle or freed in the middle of a
    // drag.
    if (event->modifiers() & Qt::ShiftModifier) end = constrainAngle(measurement_->from, end);
    if (end != measurement_->to) {
        measurement_->to = end;
        viewport()->update();
        emit measurementChanged();
    }
    // True even when the end stayed put, so that mouseMoveEvent does not go on to the selection or
    // the guides' cursors.
    return true;
}

bool ImageView::measureRelease(QMouseEvent* event) {
    if (!measuring_ || event->button() != Qt::LeftButton) return false;
    // Takes in the release point, and must come before measuring_ is cleared or it would do
    // nothing.
    measureMove(event);
    measuring_ = false;
    // A click draws nothing worth keeping.
    if (measurement_ && measurement_->delta().isNull()) clearMeasurement();
    return true;
}

void ImageView::paintMeasurement(QPainter& painter) const {
    if (!measurement_) return;
    const QPointF from = imageToViewport(measurement_->from);
    const QPointF to = imageToViewport(measurement_->to);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A dark rim under a bright line: readable on light and dark pictures alike.
    for (const auto& [colour, width] : {std::pair{kOutlineColour, 3.0}, std::pair{kMeasureColour, 1.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
        painter.drawEllipse(from, 2.5, 2.5);
        painter.drawEllipse(to, 2.5, 2.5);
    }
    // A line without length has no direction, and the normal below would divide by zero.
    if (!measurementLabel_.isEmpty() && !measurement_->delta().isNull()) {
        const QFontMetrics metrics = painter.fontMetrics();
        QRectF box = metrics.boundingRect(measurementLabel_);
        box.adjust(-3, -1, 3, 1);
        // Beside the line's middle, off it on the side above (left of a vertical line), inside
        // the view where it can be.
        const QPointF middle = (from + to) / 2;
        const QPointF along = to - from;
        // A unit vector square to the line, turned to point up: a line to the right gives (0, -1),
        // and one straight down gives (1, 0), which is flipped to point left.
        QPointF normal = QPointF(along.y(), -along.x()) / std::hypot(along.x(), along.y());
        if (normal.y() > 0 || (normal.y() == 0 && normal.x() > 0)) normal = -normal;
        // Half the box's extent along the normal plus a gap of 4: for a level line and a box 60 by
        // 16 that is 8 + 4 = 12, leaving the box 4 pixels clear of the line.
        const double reach = std::abs(normal.x()) * box.width() / 2 + std::abs(normal.y()) * box.height() / 2 + 4;
        box.moveCenter(middle + normal * reach);
        const QRectF room = QRectF(viewport()->rect()).adjusted(2, 2, -2, -2);
        // In a view narrower than the box the upper limit would fall below the lower one, which
        // std::clamp does not allow; std::max then keeps the box at the left. The next line does
        // the same for the height.
        box.moveLeft(std::clamp(box.left(), room.left(), std::max(room.left(), room.right() - box.width())));
        box.moveTop(std::clamp(box.top(), room.top(), std::max(room.top(), room.bottom() - box.height())));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 170));
        painter.drawRect(box);
        painter.setPen(kMeasureColour);
        painter.drawText(box, Qt::AlignCenter, measurementLabel_);
    }
    painter.restore();
}

// =============================================================================================
// The zero point

void ImageView::setOrigin(QPoint origin) {
    // Without an image both sizes are 0 and the zero point stays at (0, 0).
    const QPoint inside(std::clamp(origin.x(), 0, image_.width()), std::clamp(origin.y(), 0, image_.height()));
    if (inside == origin_) return;
    origin_ = inside;
    emit originChanged(origin_);
}

void ImageView::beginOriginDrag() {
    if (!hasImage()) return;
    originDrag_ = true;
    originDragAt_.reset();
}

void ImageView::moveOriginDrag(QPointF inViewport) {
    if (!originDrag_) return;
    if (overImage(inViewport)) {
        originDragAt_ = nearestEdge(inViewport);
    } else {
        originDragAt_.reset();
    }
    viewport()->update();
}

// The place is copied and the drag ended before setOrigin, so whoever hears originChanged finds no
// drag under way. Let go off the image, the copy is empty and the zero point stays.
void ImageView::endOriginDrag(QPointF inViewport) {
    if (!originDrag_) return;
    moveOriginDrag(inViewport);
    const std::optional<QPoint> at = originDragAt_;
    originDrag_ = false;
    originDragAt_.reset();
    viewport()->update();
    if (at) setOrigin(*at);
}

void ImageView::paintOriginDrag(QPainter& painter) const {
    if (!originDrag_ || !originDragAt_) return;
    const QPointF at = imageToViewport(QPointF(*originDragAt_));
    const QRect room = viewport()->rect();
    // Rounded down as paintGuides does, so the crosshair falls on the same screen pixel as a guide
    // at that edge.
    const int x = scrollPixels(std::floor(at.x()));
    const int y = scrollPixels(std::floor(at.y()));
    painter.setPen(QPen(kOriginColour, 0, Qt::DashLine));
    painter.drawLine(room.left(), y, room.right(), y);
    painter.drawLine(x, room.top(), x, room.bottom());
}
