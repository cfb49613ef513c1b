// Rasterising lines and filled rectangles onto a surface, limited to a clip rectangle. Lines
// follow the device-context rule: the end point is not painted. Coordinates are surface
// coordinates in 64 bits, so lines from anywhere in the 32-bit range, moved by any origin, are
// clipped before a single pixel is visited.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Types.h"
#include "platform/raster/PenStyle.h"
#include "platform/raster/Surface.h"

struct TLineTool {
    TColor Rgb = 0;         // plain RGB
    TPenMode Mode = pmCopy;
    TPenStyle Style = psSolid;
    std::int32_t Width = 1;  // below 2: one pixel; wider pens are squares and always solid
};

struct TPoint64 {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

// clip must lie inside the surface (as a device context's effective clip does).
void RasterLine(TSurface& surface, const TRect& clip, TPoint64 from, TPoint64 to, const TLineTool& tool);

// The segments moved by origin, in order, each as RasterLine paints it: in rgb[i] (plain RGB) when
// rgb is given, else in tool.Rgb. One call for a batch keeps the per-line work to the line itself.
void RasterLines(TSurface& surface, const TRect& clip, TPoint64 origin, std::span<const TSegment> segments,
                 const TLineTool& tool, const TColor* rgb = nullptr);

// Combines every pixel of [left, right) x [top, bottom) that lies in clip with rgb under mode.
void RasterRect(TSurface& surface, const TRect& clip, std::int64_t left, std::int64_t top, std::int64_t right,
                std::int64_t bottom, TColor rgb, TPenMode mode);

// count one-pixel vertical lines side by side, the first in column left, each painting the rows
// [top, bottom) in its own colour (plain RGB) under mode: what count axis lines paint, but row by
// row, so a tall stretch of columns touches each row once instead of once per column.
void RasterColumns(TSurface& surface, const TRect& clip, std::int64_t left, std::int64_t top, std::int64_t bottom,
                   const TColor* rgb, std::size_t count, TPenMode mode);
