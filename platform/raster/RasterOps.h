// Raster operations on 24-bit pixels: how a pen colour (binary operations) or a source pixel and
// a brush colour (ternary operations, the canvas's copy modes) combine with the pixels underneath.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Types.h"
#include "platform/raster/PenStyle.h"

#pragma GCC visibility push(default)

// Copy modes: ternary raster operation codes over pattern (brush), source and destination.
constexpr std::int32_t cmBlackness = 0x00000042;
constexpr std::int32_t cmDstInvert = 0x00550009;
constexpr std::int32_t cmMergeCopy = 0x00C000CA;
constexpr std::int32_t cmMergePaint = 0x00BB0226;
constexpr std::int32_t cmNotSrcCopy = 0x00330008;
constexpr std::int32_t cmNotSrcErase = 0x001100A6;
constexpr std::int32_t cmPatCopy = 0x00F00021;
constexpr std::int32_t cmPatInvert = 0x005A0049;
constexpr std::int32_t cmPatPaint = 0x00FB0A09;
constexpr std::int32_t cmSrcAnd = 0x008800C6;
constexpr std::int32_t cmSrcCopy = 0x00CC0020;
constexpr std::int32_t cmSrcErase = 0x00440328;
constexpr std::int32_t cmSrcInvert = 0x00660046;
constexpr std::int32_t cmSrcPaint = 0x00EE0086;
constexpr std::int32_t cmWhiteness = 0x00FF0062;

// Combines count pixels, the first at p and each next one step bytes further, with rgb under
// mode. Callers clip: every pixel must lie inside its surface.
void PenSpanUnclipped(std::uint8_t* p, std::size_t count, std::ptrdiff_t step, TColor rgb, TPenMode mode);

// Combines count packed source pixels with count packed destination pixels under a copy mode;
// pattern is the brush's plain RGB.
void CopySpanUnclipped(std::uint8_t* dst, const std::uint8_t* src, std::size_t count, std::int32_t copyMode,
                       TColor pattern);

#pragma GCC visibility pop
