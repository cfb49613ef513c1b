// TRulerView's following of a scrolled content: the start value from the scroll offset, the track
// line from the pointer over the content.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/SysUtils.h"
#include "ruler/ScaleArithmetic.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/view/RulerView.h"

void TRulerView::Follow(double firstX, double firstY, double offsetX, double offsetY) {
    followed_ = TFollowed{firstX, firstY, offsetX, offsetY};
    following_ = true;
    Refollow();
}

void TRulerView::SetContentOrigin(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    contentOriginX_ = x;
    contentOriginY_ = y;
    if (following_) Refollow();
}

void TRulerView::StopFollowing() {
    following_ = false;
    trackHiddenOnLeave_ = false;
}

void TRulerView::Refollow() {
    const bool horizontal = Horizontal();
    const double firstLogical = horizontal ? followed_.FirstX : followed_.FirstY;
    // The zero lies the content origin further into the content than its first pixel.
    const double offsetLogical =
        horizontal ? followed_.OffsetX - contentOriginX_ : followed_.OffsetY - contentOriginY_;
    if (!std::isfinite(firstLogical) || !std::isfinite(offsetLogical)) return;
    // The viewport's first pixel and the scroll offset in the ruler's device pixels.
    const std::int64_t first = std::llround(std::clamp(firstLogical * ratio_, -9.0e15, 9.0e15));
    const long double offset = static_cast<long double>(offsetLogical) * static_cast<long double>(ratio_);
    Write([&] {
        TZelkGraphicRuler& r = *Ruler();
        // The value at the viewport's first pixel is the scroll offset in units; the start value
        // lies (first - IdentStart) pixels before it, counted the ruler's way.
        const std::int64_t before = first - r.IdentStart();
        const long double pixels = offset - static_cast<long double>(r.Opposite() ? -before : before);
        const double unitsPerPixel = r.UnitsPerPixel();
        double start = static_cast<double>(static_cast<long double>(unitsPerPixel) * pixels);
        // Value 0 lies the scroll offset before the first pixel (after it, counting down): the
        // content's origin. Rounded to a double, the start may put it on the pixel beside its
        // own, and with it every mark counted from there, such as an image's corner; a few units
        // in the last place put it back, as ValueAt does for its pixel.
        if (std::fabs(offset) < 9.0e15L) {
            const std::int64_t shift = std::llround(offset);
            const std::int64_t origin = r.Opposite() ? first + shift : first - shift;
            if (origin >= std::numeric_limits<std::int32_t>::min() &&
                origin <= std::numeric_limits<std::int32_t>::max()) {
                for (int i = 0; i < 4 && std::isfinite(start); ++i) {
                    const std::int32_t at =
                        ::ValueToPixel(0.0, start, unitsPerPixel, r.IdentStart(), r.Opposite());
                    if (at == origin) break;
                    const bool lower = (at < origin) != r.Opposite();
                    start = std::nextafter(start, lower ? -std::numeric_limits<double>::infinity()
                                                        : std::numeric_limits<double>::infinity());
                }
            }
        }
        // Only a change is written: each write stales the picture and comes back here.
        if (start == r.StartPos() || (std::isnan(start) && std::isnan(r.StartPos()))) return;
        r.SetStartPos(start);
    });
}

void TRulerView::FollowPointer(double x, double y) {
    if (!following_) return;
    const std::int64_t along = DeviceAlong(x, y);
    Write([&] {
        TRulerTrack& track = *Ruler()->Track();
        track.SetPosition(SaturateToInt32(along - Ruler()->IdentStart()));
        if (trackHiddenOnLeave_) track.SetVisible(true);
    });
    trackHiddenOnLeave_ = false;
}

void TRulerView::PointerLeft() {
    // A line left where the pointer was points at nothing; only a line that shows is ours to
    // hide, so the application's own choice to hide it stays.
    TRulerTrack& track = *Ruler()->Track();
    if (!following_ || !track.Visible()) return;
    Write([&] { track.SetVisible(false); });
    trackHiddenOnLeave_ = !track.Visible();
}
