// ZelkRulerWidget::attachTo: the ruler follows a scroll area's position and the pointer over it.
#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/controls/HostInput.h"
#include "platform/core/SysUtils.h"
#include "platform/qt/QtConvert.h"
#include "ruler/ScaleArithmetic.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"

void ZelkRulerWidget::attachTo(QAbstractScrollArea* area) {
    LetGo();
    if (area == nullptr || area->viewport() == nullptr) return;
    area_ = area;
    viewport_ = area->viewport();
    // Without tracking the viewport reports moves only while a button is held.
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
    // The area moving in its window moves the viewport's first pixel against the ruler.
    area->installEventFilter(this);
    areaLinks_ = {connect(area, &QObject::destroyed, this, [this] { LetGo(); }),
                  connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Follow(); }),
                  connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Follow(); })};
    Follow();
}

QAbstractScrollArea* ZelkRulerWidget::Area() const {
    return qobject_cast<QAbstractScrollArea*>(area_.data());
}

void ZelkRulerWidget::LetGo() {
    for (QMetaObject::Connection& link : areaLinks_) disconnect(link);
    if (viewport_ != nullptr) viewport_->removeEventFilter(this);
    if (area_ != nullptr) area_->removeEventFilter(this);
    area_ = nullptr;
    viewport_ = nullptr;
    trackHiddenOnLeave_ = false;
}

QPoint ZelkRulerWidget::ViewportOrigin() const {
    // Through the window both share, which every platform places alike; global positions serve
    // a viewport in another window.
    QWidget* top = window();
    if (viewport_->window() == top) return mapFrom(top, viewport_->mapTo(top, QPoint(0, 0)));
    return mapFromGlobal(viewport_->mapToGlobal(QPoint(0, 0)));
}

void ZelkRulerWidget::Follow() {
    const QAbstractScrollArea* area = Area();
    if (area == nullptr || viewport_ == nullptr) return;
    const QScrollBar* bar = Horizontal() ? area->horizontalScrollBar() : area->verticalScrollBar();
    if (bar == nullptr) return;
    const QPoint origin = ViewportOrigin();
    // The viewport's first pixel and the scroll offset in the ruler's device pixels.
    const std::int64_t first = ToDeviceLength(Horizontal() ? origin.x() : origin.y(), ratio_);
    const long double offset = static_cast<long double>(bar->value()) * static_cast<long double>(ratio_);
    Deliver([&] {
        TZelkGraphicRuler& r = *ruler();
        // The value at the viewport's first pixel is the scroll offset in units; the start value
        // lies (first - IdentStart) pixels before it, counted the ruler's way.
        const std::int64_t before = first - r.IdentStart();
        const long double pixels = offset - static_cast<long double>(r.Opposite() ? -before : before);
        const double unitsPerPixel = r.UnitsPerPixel();
        double start = static_cast<double>(static_cast<long double>(unitsPerPixel) * pixels);
        // Value 0 lies the scroll offset before the first pixel (after it, counting down): the
        // content's origin. Rounded to a double, the start may put it on the pixel beside its
        // own, and with it every mark counted from there, such as an image's corner; a few units
        // in the last place put it back, as valueAt does for its pixel.
        const std::int64_t shift = std::llround(offset);
        const std::int64_t origin = r.Opposite() ? first + shift : first - shift;
        if (origin >= std::numeric_limits<std::int32_t>::min() && origin <= std::numeric_limits<std::int32_t>::max()) {
            for (int i = 0; i < 4 && std::isfinite(start); ++i) {
                const std::int32_t at = ValueToPixel(0.0, start, unitsPerPixel, r.IdentStart(), r.Opposite());
                if (at == origin) break;
                const bool lower = (at < origin) != r.Opposite();
                start = std::nextafter(start, lower ? -std::numeric_limits<double>::infinity()
                                                    : std::numeric_limits<double>::infinity());
            }
        }
        // Only a change is written: the write redraws, and the redraw comes back here.
        if (start == r.StartPos() || (std::isnan(start) && std::isnan(r.StartPos()))) return;
        r.SetStartPos(start);
    });
}

void ZelkRulerWidget::FollowPointer(const QPointF& inViewport) {
    if (viewport_ == nullptr) return;
    const QPointF at = inViewport + QPointF(ViewportOrigin());
    const std::int64_t along = AlongDevice(at);
    Deliver([&] {
        TRulerTrack& track = *ruler()->Track();
        track.SetPosition(SaturateToInt32(along - ruler()->IdentStart()));
        if (trackHiddenOnLeave_) track.SetVisible(true);
    });
    trackHiddenOnLeave_ = false;
}

void ZelkRulerWidget::PointerLeft() {
    // A line left where the pointer was points at nothing; only a line that shows is ours to
    // hide, so the application's own choice to hide it stays.
    if (!trackVisible()) return;
    setTrackVisible(false);
    trackHiddenOnLeave_ = !trackVisible();
}

bool ZelkRulerWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && viewport_ != nullptr) {
        switch (event->type()) {
            case QEvent::MouseMove: FollowPointer(static_cast<QMouseEvent*>(event)->position()); break;
            case QEvent::Leave: PointerLeft(); break;
            case QEvent::Move:
            case QEvent::Resize: Follow(); break;
            default: break;
        }
    } else if (watched == area_ && area_ != nullptr) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) Follow();
    }
    return QWidget::eventFilter(watched, event);
}
