// The canvas's line tool: colour, width, dash style and the raster operation that combines the
// pen with the pixels underneath.
#pragma once

#include <cstdint>

#include "platform/core/Colors.h"
#include "platform/graphics/GraphicsObject.h"
#include "platform/raster/PenStyle.h"

#pragma GCC visibility push(default)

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

#pragma GCC visibility pop
