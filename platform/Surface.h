// A 24-bit pixel store: what bitmaps and windows draw into. Rows run top-down, each pixel is the
// three bytes blue, green, red, and rows are packed without padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

class TSurface {
public:
    TSurface() = default;
    TSurface(int width, int height) { Resize(width, height); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t Stride() const { return static_cast<std::size_t>(width_) * 3; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Keeps the pixels that still fit; new pixels are black. Negative sizes count as 0.
    void Resize(int width, int height);

    std::uint8_t* Row(int y) { return bits_.data() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint8_t* Row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * Stride(); }
    std::uint8_t* Bits() { return bits_.data(); }
    const std::uint8_t* Bits() const { return bits_.data(); }

    bool Contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // Out-of-range reads give clNone's value (0x1FFFFFFF), out-of-range writes are ignored.
    TColor Pixel(std::int64_t x, std::int64_t y) const;
    void SetPixel(std::int64_t x, std::int64_t y, TColor rgb);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};
