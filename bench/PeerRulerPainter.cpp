#include "PeerRulerPainter.h"

#include <QColor>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QString>

namespace {

// The demo's colours (Qt takes red, green, blue).
const QColor kFrom(0xDE, 0xDE, 0xFF);
const QColor kTo(0x89, 0xB7, 0xF5);
const QColor kInk(0x3C, 0x64, 0xC8);

// Text a quarter turn counter-clockwise, reading upward from (x, y).
void DrawTurned(QPainter& p, int x, int y, const QString& text) {
    p.save();
    p.translate(x + 9, y);
    p.rotate(-90);
    p.drawText(0, 0, text);
    p.restore();
}

// A tick across the strip from depth `from` to depth `to`, at `at` along it.
void Tick(QPainter& p, const TPeerStrip& strip, int at, int from, int to) {
    if (strip.Opposite) {
        from = TPeerStrip::Thickness - 1 - from;
        to = TPeerStrip::Thickness - 1 - to;
    }
    if (strip.Vertical) {
        p.drawLine(from, at, to, at);
    } else {
        p.drawLine(at, from, at, to);
    }
}

// Numbers and caption sit beside the ticks, on the side away from them.
int TextDepth(const TPeerStrip& strip) { return strip.Opposite ? 10 : 0; }

// Centimetres at ScaleFactor 5 (the demo's zoom of 20 %): a tick every unit, a number every ten, as the demo shows them.
void DrawScale(QPainter& p, const TPeerStrip& strip) {
    constexpr double unitsPerPixel = 5.0 * 2.54 / 96.0;
    const int end = strip.Length - 10;
    QPen pen(kInk);
    pen.setWidth(0);
    p.setPen(pen);
    for (int tick = 0;; ++tick) {
        const int at = strip.IdentStart + static_cast<int>(tick / unitsPerPixel);
        if (at > end) break;
        const bool large = tick % 10 == 0;
        const bool middle = tick % 5 == 0;
        const int from = large ? 12 : middle ? 14 : 16;
        const int to = large ? 19 : middle ? 18 : 17;
        if (at > strip.IdentStart) Tick(p, strip, at, from, to);
        if (large && at > strip.IdentStart + 14 && at + 20 < end) {
            const QString text = QString::number(tick);
            if (strip.Vertical) {
                DrawTurned(p, 1 + TextDepth(strip), at + 5, text);
            } else {
                p.drawText(at - 5, 10 + TextDepth(strip), text);
            }
        }
    }
}

}  // namespace

TPeerRulerPainter::TPeerRulerPainter() {
    numbers_.setFamily("Sans");
    numbers_.setPixelSize(9);
    caption_.setFamily("Sans");
    caption_.setPixelSize(11);
}

void TPeerRulerPainter::Paint(QPainter& p, const TPeerStrip& strip) const {
    const int width = strip.Width();
    const int height = strip.Height();
    QLinearGradient blend(0, 0, strip.Vertical ? width : 0, strip.Vertical ? 0 : height);
    blend.setColorAt(0, kFrom);
    blend.setColorAt(1, kTo);
    p.fillRect(QRect(0, 0, width, height), blend);
    p.setFont(numbers_);
    DrawScale(p, strip);
    p.setFont(caption_);
    p.setPen(Qt::black);
    if (strip.Vertical) {
        DrawTurned(p, 1 + TextDepth(strip), height - 3, QStringLiteral("cm"));
    } else {
        p.drawText(width - p.fontMetrics().horizontalAdvance(QStringLiteral("cm")) - 3, 10 + TextDepth(strip),
                   QStringLiteral("cm"));
    }
    if (strip.IdentStart > 0) {
        QLinearGradient corner(0, 0, strip.IdentStart, strip.IdentStart);
        corner.setColorAt(0, kFrom);
        corner.setColorAt(1, kTo);
        p.fillRect(strip.Vertical ? QRect(0, 0, width, strip.IdentStart) : QRect(0, 0, strip.IdentStart, height),
                   corner);
    }
}
