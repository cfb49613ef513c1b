// A 24-bit pixel store: what bitmaps and windows draw into. Rows run top-down, each pixel is the
// three bytes blue, green, red, and rows are packed without padding. The memory is taken at the
// first access to the pixels, so a window nobody draws into (a form its children cover, a control
// the host shows with a widget of its own) costs none; until then every pixel reads black.
// Like the windows that own them, surfaces belong to the GUI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

#pragma GCC visibility push(default)

// A colour's bytes in the order a surface stores them.
struct TPixelBytes {
    std::uint8_t B = 0;
    std::uint8_t G = 0;
    std::uint8_t R = 0;
};

constexpr TPixelBytes ToPixelBytes(TColor rgb) {
    const auto bits = static_cast<std::uint32_t>(rgb);
    return TPixelBytes{static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8),
                       static_cast<std::uint8_t>(bits)};
}
inline void StorePixel(std::uint8_t* p, TPixelBytes colour) {
    p[0] = colour.B;
    p[1] = colour.G;
    p[2] = colour.R;
}
inline void StorePixel(std::uint8_t* p, TColor rgb) { StorePixel(p, ToPixelBytes(rgb)); }
inline TColor LoadPixel(const std::uint8_t* p) { return static_cast<TColor>(p[2] | (p[1] << 8) | (p[0] << 16)); }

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

    std::uint8_t* Row(int y) { return Pixels() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint8_t* Row(int y) const { return Pixels() + static_cast<std::size_t>(y) * Stride(); }
    std::uint8_t* Bits() { return Pixels(); }
    const std::uint8_t* Bits() const { return Pixels(); }

    // The pixel's first byte, unchecked: for loops that have clipped to the surface already.
    std::uint8_t* PixelAt(std::int64_t x, std::int64_t y) { return Row(static_cast<int>(y)) + x * 3; }
    const std::uint8_t* PixelAt(std::int64_t x, std::int64_t y) const { return Row(static_cast<int>(y)) + x * 3; }

    bool Contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // Out-of-range reads give clNone's value (0x1FFFFFFF), out-of-range writes are ignored.
    TColor Pixel(std::int64_t x, std::int64_t y) const;
    void SetPixel(std::int64_t x, std::int64_t y, TColor rgb);

private:
    // Reading pixels that were never written takes the memory too: a reader is handed a pointer.
    std::uint8_t* Pixels() const {
        if (bits_.empty()) Allocate();
        return bits_.data() + offset_;
    }
    void Allocate() const;

    int width_ = 0;
    int height_ = 0;
    // Where the pixels start in bits_: a large surface's pixels start at a place of their own
    // within a page (Surface.cpp says why).
    mutable std::size_t offset_ = 0;
    mutable std::vector<std::uint8_t> bits_;
};

#pragma GCC visibility pop
