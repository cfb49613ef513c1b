// The same ruler picture drawn the way a GTK developer writes a ruler's draw handler: cairo on an
// RGB24 image surface, a linear gradient, the ticks as one path filled once, each number through
// one reused Pango layout, the caption, then the copy to the window's surface and a one-pixel
// inverting track line.
#pragma once

#include <cstdint>

// length is the ruler's extent along its scale; the other side is 21 pixels. Draws once.
void DrawCairoRuler(std::int32_t length, bool vertical);

// Seconds one DrawCairoRuler takes at that size, measured once per size as PeerSeconds is.
double CairoPeerSeconds(std::int32_t length, bool vertical);
