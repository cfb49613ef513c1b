// Rectangle arithmetic, written once for the 32-bit TRect and for TRect64, the rectangle that a
// 32-bit one moved by an origin (or a run of text) needs. Right and Bottom are exclusive.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/core/Types.h"

#pragma GCC visibility push(default)

struct TRect64 {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;

    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
    friend bool operator==(const TRect64&, const TRect64&) = default;
};

inline TRect64 Widened(const TRect& r) { return TRect64{r.Left, r.Top, r.Right, r.Bottom}; }

// Covers no pixel; an inverted rectangle covers none either.
template <class R>
bool IsEmpty(const R& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

// The pixels in both; inverted, so IsEmpty, when the two do not meet.
template <class R>
R Intersect(const R& a, const R& b) {
    return R{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
             std::min(a.Bottom, b.Bottom)};
}

// An inverted rectangle made an empty one at its left and top edges: a clip that stays a proper
// rectangle when the areas it was cut from do not meet.
template <class R>
R Collapsed(R r) {
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    return r;
}

// The same pixels with Left <= Right and Top <= Bottom: what a mirrored rectangle covers.
inline TRect64 Ordered(const TRect64& r) {
    return TRect64{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                   std::max(r.Top, r.Bottom)};
}

// Moved by (dx, dy); in 64 bits, so that no origin overflows it.
inline TRect64 Translated(const TRect64& r, std::int64_t dx, std::int64_t dy) {
    return TRect64{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}
inline TRect64 Translated(const TRect64& r, TPoint by) { return Translated(r, by.X, by.Y); }
inline TRect64 Translated(const TRect& r, TPoint by) { return Translated(Widened(r), by.X, by.Y); }

#pragma GCC visibility pop
