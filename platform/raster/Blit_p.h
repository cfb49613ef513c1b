// Copying a rectangle of one surface onto a rectangle of another, stretching to the nearest
// source pixel when the sizes differ and mirroring when exactly one rectangle is inverted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/core/RectOps.h"
#include "platform/core/Types.h"
#include "platform/raster/Surface.h"

// How a run of count source pixels lands on count destination pixels (both packed BGR).
using TBlitRule = std::function<void(std::uint8_t* dst, const std::uint8_t* src, std::size_t count)>;

// Destination pixels outside clip, or whose source pixel lies outside the source surface, are
// left alone. target and source may be the same surface.
void StretchBlit(TSurface& target, const TRect& clip, TRect64 dest, const TSurface& source, TRect64 src,
                 const TBlitRule& rule);
