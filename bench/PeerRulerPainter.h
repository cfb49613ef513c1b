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

    static constexpr int Thickness = 21;
    int Width() const { return Vertical ? Thickness : Length; }
    int Height() const { return Vertical ? Length : Thickness; }
};

class TPeerRulerPainter {
public:
    TPeerRulerPainter();
    // Paints the whole strip, from (0, 0) of the painter's device.
    void Paint(QPainter& p, const TPeerStrip& strip) const;

private:
    QFont numbers_;
    QFont caption_;
};
