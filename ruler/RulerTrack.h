// The track: a short line across the ruler at a position along it, a cursor that follows the
// mouse. It is drawn over the presented copy of the scale, never into the ruler's buffer, so
// moving it costs a copy and a line.
#pragma once

#include <cstdint>

#include "ruler/RulerOverlay.h"

#pragma GCC visibility push(default)

class TCanvas;

class TRulerTrack : public TRulerOverlay {
public:
    explicit TRulerTrack(const TOverlayOwner* owner);
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { Update(visible_, value); }
    // Along the ruler, counted from the end of the ruler's start indent.
    std::int32_t Position() const { return position_; }
    void SetPosition(std::int32_t value) { Update(position_, value); }
    std::int32_t Min() const { return min_; }
    void SetMin(std::int32_t value) { Update(min_, value); }
    std::int32_t Max() const { return max_; }
    void SetMax(std::int32_t value) { Update(max_, value); }
    // Across the ruler, from the control's top (horizontal) or left (vertical) edge.
    std::int32_t BorderOffset() const { return borderOffset_; }
    void SetBorderOffset(std::int32_t value) { Update(borderOffset_, value); }
    std::int32_t TrackLen() const { return trackLen_; }
    void SetTrackLen(std::int32_t value) { Update(trackLen_, value); }

    void DrawTrack(TCanvas* canvas) const;
    // Copies every published value of another track, its pen's settings included.
    void Assign(TPersistent* source) override;

private:
    bool visible_;
    std::int32_t position_;
    std::int32_t min_;
    std::int32_t max_;
    std::int32_t borderOffset_;
    std::int32_t trackLen_;
};

#pragma GCC visibility pop
