// The demo's ruler picture as a plain Qt paint handler draws it: a gradient fill, a drawLine per
// tick, a drawText per number (turned on vertical rulers), the unit caption and the corner. Both
// yardsticks use it: the drawing benchmark's peer and the start-up comparison's peer program.
#pragma once

#include <QFont>

class QPainter;

struct TPeerStrip {
    int Length = 0;         // along the scale; the other side is Thickness
    bool Vertical = false;
    bool Opposite = false;  // ticks hang from the far edge, as on the right and bottom rulers
    int IdentStart = 21;    // the blank corner before the scale starts
    int Scroll = 0;         // pixels the scale has moved back, as a drag moves it

    static constexpr int Thickness = 21;
    int Width() const { return Vertical ? Thickness : Length; }
    int Height() const { return Vertical ? Length : Thickness; }
};

// The demo's colours.
struct TPeerColor {
    int Red, Green, Blue;
};
inline constexpr TPeerColor kPeerFrom{0xDE, 0xDE, 0xFF};
inline constexpr TPeerColor kPeerTo{0x89, 0xB7, 0xF5};
inline constexpr TPeerColor kPeerInk{0x3C, 0x64, 0xC8};

// Numbers and caption sit beside the ticks, on the side away from them; this is the text's depth.
inline int PeerTextDepth(const TPeerStrip& strip) { return strip.Opposite ? 10 : 0; }

// Centimetres at ScaleFactor 5 (the demo's zoom of 20 %): a tick every unit, a number every ten, as
// the demo shows them. Calls tick(at, from, to) for a tick across the strip from depth `from` to
// depth `to` (both drawn), at `at` along it, and number(at, value) for each number that shows.
// Every peer walks the same scale, so they all draw the same picture.
template <class Tick, class Number>
void WalkPeerScale(const TPeerStrip& strip, Tick&& tick, Number&& number) {
    constexpr double unitsPerPixel = 5.0 * 2.54 / 96.0;
    const int end = strip.Length - 10;
    for (int value = 0;; ++value) {
        const int at = strip.IdentStart - strip.Scroll + static_cast<int>(value / unitsPerPixel);
        if (at > end) break;
        const bool large = value % 10 == 0;
        const bool middle = value % 5 == 0;
        int from = large ? 12 : middle ? 14 : 16;
        int to = large ? 19 : middle ? 18 : 17;
        if (strip.Opposite) {
            from = TPeerStrip::Thickness - 1 - from;
            to = TPeerStrip::Thickness - 1 - to;
        }
        if (at > strip.IdentStart) tick(at, from, to);
        if (large && at > strip.IdentStart + 14 && at + 20 < end) number(at, value);
    }
}

class TPeerRulerPainter {
public:
    TPeerRulerPainter();
    // Paints the whole strip, from (0, 0) of the painter's device.
    void Paint(QPainter& p, const TPeerStrip& strip) const;

private:
    QFont numbers_;
    QFont caption_;
};
