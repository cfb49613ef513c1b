// The canvas's fill tool: a colour and a style (solid, hatched or clear, which fills nothing and
// leaves text without a background box).
#pragma once

#include <cstdint>

#include "platform/core/Colors.h"
#include "platform/graphics/GraphicsObject.h"

#pragma GCC visibility push(default)

enum TBrushStyle : std::uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,   // lines falling to the right
    bsBDiagonal,   // lines rising to the right
    bsCross,
    bsDiagCross
};

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Update(color_, value); }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value) { Update(style_, value); }

    // From another brush: colour and style, with one OnChange when either differed.
    void Assign(TPersistent* source) override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

#pragma GCC visibility pop
