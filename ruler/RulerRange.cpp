/*
 * Holds the band's settings and paints it as adjacent parallel lines with the overlay's pen. The
 * setters notify on a changed value, while drawing reads track position, indent and density from
 * the owner each time and stores nothing.
 */
#include "ruler/RulerRange.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/ScopeGuard.h"
#include "platform/graphics/Canvas.h"
#include "ruler/RulerDefaults_p.h"

TRulerRange::TRulerRange(const TOverlayOwner* owner)
    : TRulerOverlay(owner, kRulerInkColor),
      enabled_(kDefaultRangeEnabled),
      posStart_(kDefaultRangePosStart),
      posEnd_(kDefaultRangePosEnd),
      toTrack_(kDefaultRangeToTrack) {}

void TRulerRange::SetToTrack(bool value) {
    Update(toTrack_, value && Owner() != nullptr);
}

// Each differing value notifies separately, so a handler can run while the copy is still half
// done.
void TRulerRange::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TRulerRange*>(source)) {
        SetPen(other->Pen());
        SetEnabled(other->Enabled());
        SetPosStart(other->PosStart());
        SetPosEnd(other->PosEnd());
        // A copy without an owner ends up false here, even when the source follows its track.
        SetToTrack(other->ToTrack());
        return;
    }
    TPersistent::Assign(source);
}

void TRulerRange::DrawRange(TCanvas* canvas) const {
    const TOverlayOwner* owner = Owner();
    if (!enabled_ || owner == nullptr) return;
    const std::int32_t start = posStart_;
    // A band that follows the track ends on the track line's pixel, which lies past the indent.
    const std::int64_t trackPixel = std::int64_t{owner->OverlayTrackPosition()} + owner->OverlayIndent();
    // Track position 100 with indent 20 ends the band at 120; PosEnd is used as it stands.
    const std::int32_t end = toTrack_ ? static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                            trackPixel, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()))
                                      : posEnd_;
    TPen saved;
    saved.Assign(canvas->Pen());
    // Restores the canvas pen even if drawing throws, so later drawing does not inherit the
    // inverting mode.
    const TScopeGuard restore([&] { canvas->Pen()->Assign(&saved); });
    canvas->Pen()->Assign(Pen());
    const bool horizontal = owner->OverlayHorizontal();
    // The bound scales the row after the band, so no gap opens: 13 and 14 at 1x, 26 to 29 if
    // distances double. Each row is drawn once, since a second pass would invert it back.
    for (std::int32_t across = owner->OverlayScaled(kBandFirst); across < owner->OverlayScaled(kBandSecond + 1); ++across) {
        const std::array<TPoint, 2> line = horizontal
                                               ? std::array<TPoint, 2>{TPoint{start, across}, TPoint{end, across}}
                                               : std::array<TPoint, 2>{TPoint{across, start}, TPoint{across, end}};
        canvas->Polyline(line);
    }
}
