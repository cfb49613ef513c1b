/*
 * Paints a ruler strip with Qt from back to front: gradient, ticks and numbers, caption, then the
 * corner over the start of the gradient. WalkPeerScale supplies the positions along and across the
 * strip, and the callbacks here turn them into x and y. DrawScale leaves its own pen set on the
 * painter, so the caption has to set its pen again.
 */
#include "PeerRulerPainter.h"

#include <QColor>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QString>

namespace {

QColor ToQColor(const TPeerColor& c) { return QColor(c.Red, c.Green, c.Blue); }

// Text a quarter turn counter-clockwise, reading upward from (x, y).
void DrawTurned(QPainter& p, int x, int y, const QString& text) {
    // The origin moves to the start of the baseline before the turn, so the text runs up column x
    // + 9: for x = 1 that is column 10, the counterpart of baseline row 10 on horizontal strips.
    p.save();
    p.translate(x + 9, y);
    p.rotate(-90);
    p.drawText(0, 0, text);
    p.restore();
}

void DrawScale(QPainter& p, const TPeerStrip& strip) {
    QPen pen(ToQColor(kPeerInk));
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
    pen.setWidth(0);
    p.setPen(pen);
    WalkPeerScale(
        strip,
        [&](int at, int from, int to) {
            if (strip.Vertical) {
                p.drawLine(from, at, to, at);
            } else {
                p.drawLine(at, from, at, to);
            }
        },
        [&](int at, int value) {
            const QString text = QString::number(value);
            if (strip.Vertical) {
                DrawTurned(p, 1 + PeerTextDepth(strip), at + 5, text);
            } else {
                p.drawText(at - 5, 10 + PeerTextDepth(strip), text);
            }
        });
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
    // The blend runs across the thickness, so it looks the same at every point along the scale.
    QLinearGradient blend(0, 0, strip.Vertical ? width : 0, strip.Vertical ? 0 : height);
    blend.setColorAt(0, ToQColor(kPeerFrom));
    blend.setColorAt(1, ToQColor(kPeerTo));
    p.fillRect(QRect(0, 0, width, height), blend);
    p.setFont(numbers_);
    DrawScale(p, strip);
    p.setFont(caption_);
    p.setPen(Qt::black);
    if (strip.Vertical) {
        DrawTurned(p, 1 + PeerTextDepth(strip), height - 3, QStringLiteral("cm"));
    } else {
        p.drawText(width - p.fontMetrics().horizontalAdvance(QStringLiteral("cm")) - 3, 10 + PeerTextDepth(strip),
                   QStringLiteral("cm"));
    }
    if (strip.IdentStart > 0) {
        QLinearGradient corner(0, 0, strip.IdentStart, strip.IdentStart);
        corner.setColorAt(0, ToQColor(kPeerFrom));
        corner.setColorAt(1, ToQColor(kPeerTo));
        p.fillRect(strip.Vertical ? QRect(0, 0, width, strip.IdentStart) : QRect(0, 0, strip.IdentStart, height),
                   corner);
    }
}
