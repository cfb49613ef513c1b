// The edge a ruler serves and the units it measures in.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)

// rkTop and rkBottom rulers are horizontal, rkLeft and rkRight rulers vertical. A stored or written
// value outside the four is kept; drawing such a ruler raises "Invalid ruler kind!".
enum TRulerKind : std::uint8_t { rkLeft, rkTop, rkRight, rkBottom };

enum TRulerMeasure : std::uint8_t { rmCustom, rmMm, rmCm, rmDm, rmM, rmInch, rmPixel };

// The big steps a ruler numbers its scale with: powers of ten (the classic ruler's), or 1, 2 and 5
// times a power of ten, which keeps the numbers between one and two and a half times their least
// distance apart at every zoom.
enum TRulerStepSeries : std::uint8_t { rsPowersOfTen, rsOneTwoFive };

inline bool IsHorizontalKind(TRulerKind kind) { return kind == rkTop || kind == rkBottom; }
inline bool IsVerticalKind(TRulerKind kind) { return kind == rkLeft || kind == rkRight; }

#pragma GCC visibility pop
