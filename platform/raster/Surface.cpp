#include "platform/raster/Surface.h"

#include <algorithm>
#include <cstring>

void TSurface::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    if (bits_.empty()) {
        // Nothing drawn yet: all black at any size.
        width_ = width;
        height_ = height;
        return;
    }
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height));
    const std::size_t keepBytes = static_cast<std::size_t>(std::min(width, width_)) * 3;
    const int keepRows = std::min(height, height_);
    for (int y = 0; y < keepRows && keepBytes > 0; ++y) {
        std::memcpy(bits.data() + static_cast<std::size_t>(y) * width * 3, Row(y), keepBytes);
    }
    bits_ = std::move(bits);
    width_ = width;
    height_ = height;
}

void TSurface::Allocate() const {
    bits_.resize(Stride() * static_cast<std::size_t>(std::max(height_, 0)));
}

TColor TSurface::Pixel(std::int64_t x, std::int64_t y) const {
    if (!Contains(x, y)) return 0x1FFFFFFF;
    if (bits_.empty()) return 0;
    return LoadPixel(PixelAt(x, y));
}

void TSurface::SetPixel(std::int64_t x, std::int64_t y, TColor rgb) {
    if (!Contains(x, y)) return;
    StorePixel(PixelAt(x, y), rgb);
}
