// The canvas's line tool: colour, width, dash style and the raster operation that combines the
// pen with the pixels underneath.
#pragma once

#include <cstdint>

#include "platform/Colors.h"
#include "platform/GraphicsObject.h"

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Each mode names what a pixel becomes from the pen colour P and the pixel D, bit by bit.
enum TPenMode : std::uint8_t {
    pmBlack,        // 0
    pmWhite,        // 1
    pmNop,          // D
    pmNot,          // ~D
    pmCopy,         // P
    pmNotCopy,      // ~P
    pmMergePenNot,  // P | ~D
    pmMaskPenNot,   // P & ~D
    pmMergeNotPen,  // ~P | D
    pmMaskNotPen,   // ~P & D
    pmMerge,        // P | D
    pmNotMerge,     // ~(P | D)
    pmMask,         // P & D
    pmNotMask,      // ~(P & D)
    pmXor,          // P ^ D
    pmNotXor        // ~(P ^ D)
};

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Update(color_, value); }
    // 0 and 1 both draw one pixel wide lines.
    std::int32_t Width() const { return width_; }
    void SetWidth(std::int32_t value) { Update(width_, value); }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle value) { Update(style_, value); }
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode value) { Update(mode_, value); }

    // From another pen: all four settings, with one OnChange when any of them differed.
    void Assign(TPersistent* source) override;

private:
    TColor color_ = clBlack;
    std::int32_t width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};
