// Reading whole images back in pixel tests: fill a surface, list the pixels that changed, print
// a point so that a failing comparison says where.
#pragma once

#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/core/Types.h"
#include "platform/raster/Surface.h"
#include "tests/TestSupport.h"

inline void FillSurface(TSurface& surface, TColor rgb) {
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) surface.SetPixel(x, y, rgb);
}

// Pixels that no longer hold the background, row by row.
inline std::vector<TPoint> ChangedPixels(const TSurface& surface, TColor background) {
    std::vector<TPoint> changed;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) != background) changed.push_back(TPoint{x, y});
    return changed;
}

inline std::vector<TPoint> SortedByRow(std::vector<TPoint> points) {
    std::sort(points.begin(), points.end(), [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    return points;
}
