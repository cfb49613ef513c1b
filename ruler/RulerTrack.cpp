/*
 * Draws the track as one straight line with its own pen, reading orientation and start indent from
 * the owner at each draw.
 */
#include "ruler/RulerTrack.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Canvas.h"
#include "ruler/RulerDefaults_p.h"

TRulerTrack::TRulerTrack(const TOverlayOwner* owner)
    : TRulerOverlay(owner, kDefaultTrackColor),
      visible_(kDefaultTrackVisible),
      position_(kDefaultTrackPosition),
      min_(kDefaultTrackMin),
      max_(kDefaultTrackMax),
      borderOffset_(kDefaultTrackBorderOffset),
      trackLen_(kDefaultTrackLen) {}

void TRulerTrack::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TRulerTrack*>(source)) {
        SetPen(other->Pen());
        SetVisible(other->Visible());
        SetPosition(other->Position());
        SetMin(other->Min());
        SetMax(other->Max());
        SetBorderOffset(other->BorderOffset());
        SetTrackLen(other->TrackLen());
        return;
    }
    // A source of another type, or null, fails the cast and is left to the base class.
    TPersistent::Assign(source);
}

void TRulerTrack::DrawTrack(TCanvas* canvas) const {
    const TOverlayOwner* owner = Owner();
    if (!visible_ || owner == nullptr) return;
    // Declared before the guard so that it outlives it: the guard puts the canvas's pen back from
    // this copy, also when drawing throws.
    TPen saved;
    saved.Assign(canvas->Pen());
    const TScopeGuard restore([&] { canvas->Pen()->Assign(&saved); });
    canvas->Pen()->Assign(Pen());
    // Summed in 64 bits, then clamped: position 2147483647 with indent 10 stays 2147483647.
    const std::int32_t along = SaturateToInt32(std::int64_t{position_} + owner->OverlayIndent());
    const std::int32_t from = borderOffset_;
    const std::int32_t to = SaturateToInt32(std::int64_t{borderOffset_} + trackLen_);
    // Position 40, indent 10, border offset 5 and length 20 give (50,5)-(50,25) on a horizontal
    // ruler, (5,50)-(25,50) on a vertical one.
    const std::array<TPoint, 2> line = owner->OverlayHorizontal()
                                           ? std::array<TPoint, 2>{TPoint{along, from}, TPoint{along, to}}
                                           : std::array<TPoint, 2>{TPoint{from, along}, TPoint{to, along}};
    canvas->Polyline(line);
}
