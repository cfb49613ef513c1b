#include "platform/raster/Surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

// A copy from one surface to another (every present) is slower when the destination starts a
// little before or after the source's place in its page (the raster's copy avoids the worst case,
// a few bytes after, by itself; docs/benchmarks.md has the figures). So each large surface starts
// its pixels at its own place in a page, the places a step of about 4096 / 2.618 apart, which
// keeps surfaces made near each other, such as a control's window and its back buffer, far apart
// in their pages.
constexpr std::size_t kPage = 4096;
constexpr std::size_t kPlacedFrom = 16 * 1024;  // smaller ones are not worth a page more
constexpr std::size_t kPlaceStep = 1552;
std::atomic<std::size_t> placesGiven{0};

// A zeroed block for `bytes` bytes of pixels, and where in it they start.
std::pair<std::vector<std::uint8_t>, std::size_t> PixelBlock(std::size_t bytes) {
    if (bytes < kPlacedFrom) return {std::vector<std::uint8_t>(bytes), 0};
    std::vector<std::uint8_t> block(bytes + kPage);
    const std::size_t place = placesGiven.fetch_add(1, std::memory_order_relaxed) * kPlaceStep % kPage / 64 * 64;
    const auto start = reinterpret_cast<std::uintptr_t>(block.data());
    return {std::move(block), static_cast<std::size_t>((place - start) & (kPage - 1))};
}

}  // namespace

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
    auto [bits, offset] = PixelBlock(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height));
    const std::size_t keepBytes = static_cast<std::size_t>(std::min(width, width_)) * 3;
    const int keepRows = std::min(height, height_);
    for (int y = 0; y < keepRows && keepBytes > 0; ++y) {
        std::memcpy(bits.data() + offset + static_cast<std::size_t>(y) * width * 3, Row(y), keepBytes);
    }
    bits_ = std::move(bits);
    offset_ = offset;
    width_ = width;
    height_ = height;
}

void TSurface::Allocate() const {
    std::tie(bits_, offset_) = PixelBlock(Stride() * static_cast<std::size_t>(std::max(height_, 0)));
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
