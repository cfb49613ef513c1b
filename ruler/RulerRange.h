// The range band: two pixels wide along the ruler, from a start position to an end position or to
// the track line. Drawn over the presented copy of the scale, like the track.
#pragma once

#include <cstdint>

#include "ruler/RulerOverlay.h"

#pragma GCC visibility push(default)

class TCanvas;

class TRulerRange : public TRulerOverlay {
public:
    explicit TRulerRange(const TOverlayOwner* owner);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { Update(enabled_, value); }
    // Control coordinates along the ruler (the start indent is not added).
    std::int32_t PosStart() const { return posStart_; }
    void SetPosStart(std::int32_t value) { Update(posStart_, value); }
    std::int32_t PosEnd() const { return posEnd_; }
    void SetPosEnd(std::int32_t value) { Update(posEnd_, value); }
    // When true the band ends at the owner's track line instead of PosEnd; always false without an owner.
    bool ToTrack() const { return toTrack_; }
    void SetToTrack(bool value);

    void DrawRange(TCanvas* canvas) const;
    // Copies every published value of another range, its pen's settings included.
    void Assign(TPersistent* source) override;

    // At 1x the band lies on these two rows (horizontal rulers) or columns (vertical rulers); at
    // the owner's density on the rows these two and the one after them scale to.
    static constexpr std::int32_t kBandFirst = 13;
    static constexpr std::int32_t kBandSecond = 14;

private:
    bool enabled_;
    std::int32_t posStart_;
    std::int32_t posEnd_;
    bool toTrack_;
};

#pragma GCC visibility pop
