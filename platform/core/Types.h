// Small value types shared by every layer: colours, points, sizes and rectangles.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)

// 0x00BBGGRR: red in the low byte. Negative values name system colours (see ColorToRGB).
using TColor = std::int32_t;

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A line from From (painted) up to To (not painted).
struct TSegment {
    TPoint From;
    TPoint To;
};

struct TSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and Bottom are exclusive.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    // Differences are formed in 64 bits: extreme coordinates must not overflow.
    std::int64_t Width() const { return std::int64_t{Right} - Left; }
    std::int64_t Height() const { return std::int64_t{Bottom} - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return TRect{left, top, right, bottom};
}

#pragma GCC visibility pop
