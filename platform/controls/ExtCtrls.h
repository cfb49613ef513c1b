// A panel: a windowed area with an optional raised or lowered bevel, its colour for background
// and a caption drawn centred in its font. It holds other controls.
#pragma once

#include <cstdint>

#include "platform/controls/CustomControl.h"

#pragma GCC visibility push(default)

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* owner);
    ~TPanel() override;

    // Outer and inner bevel rings, each BevelWidth pixels wide; children are aligned inside them.
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    // At least 1.
    std::int32_t BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(std::int32_t value);
    // Where the caption sits across the panel; it is always centred vertically.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

protected:
    void Paint() override;
    void AdjustClientRect(TRect& rect) const override;

private:
    void BevelChanged();

    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    std::int32_t bevelWidth_ = 1;
    TAlignment alignment_ = taCenter;
};

#pragma GCC visibility pop
