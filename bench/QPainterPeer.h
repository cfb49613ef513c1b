// The same ruler picture drawn the way a plain Qt paint handler would draw it: a QPainter on a
// QImage, a gradient fill, a drawLine per tick and a drawText per number, then the copy to the
// window's image and the inverting track line. It is the yardstick the ruler is compared with.
#pragma once

#include <cstdint>

// length is the ruler's extent along its scale; the other side is 21 pixels. Draws once.
void DrawPeerRuler(std::int32_t length, bool vertical);

// Seconds one DrawPeerRuler takes at that size: the best of several timed batches, measured once
// per size and remembered, so any benchmark can relate itself to the peer in the same run.
double PeerSeconds(std::int32_t length, bool vertical);
