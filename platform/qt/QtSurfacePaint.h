// Showing a 24-bit surface through Qt, one surface pixel per device pixel: into the 32-bit image a
// painter paints on, or as an image of its own.
#pragma once

#include <QRect>
#include <QRegion>

#pragma GCC visibility push(default)

class QImage;
class QPainter;
class TSurface;

// Converts area (device pixels of the surface) straight into the 32-bit image that the painter
// paints on, when it paints on one one to one (a window's backing store). False, having written
// nothing, when the painter's device is anything else.
bool ConvertIntoBackingImage(QPainter& painter, const TSurface& surface, const QRegion& area);
// Draws area (device pixels) of the surface through the painter, whose device has ratio device
// pixels per logical pixel, one surface pixel per device pixel, never smoothed.
void DrawSurface(QPainter& painter, const TSurface& surface, const QRect& area, double ratio);
// The whole surface as an opaque 32-bit image; image is reused when it has the surface's size.
void ConvertSurface(const TSurface& surface, QImage& image);

#pragma GCC visibility pop
