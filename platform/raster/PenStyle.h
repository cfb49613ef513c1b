// How a line is laid down on the pixels: its dash style and the raster operation that combines
// the pen colour with what is underneath. The canvas's pen and the line rasteriser share them.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)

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

#pragma GCC visibility pop
