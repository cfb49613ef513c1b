// The widget box picture, drawn rather than shipped so that it follows the widget's own colours.
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "ZelkRulerDesignerPlugin.h"

QIcon rulerPluginIcon() {
    constexpr int kSide = 32;
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The ruler's default Color and ColorTo, and its tick colour.
    const QRect strip(0, 9, kSide, 14);
    QLinearGradient blend(strip.topLeft(), strip.bottomLeft());
    blend.setColorAt(0, QColor(0xDE, 0xDE, 0xFF));
    blend.setColorAt(1, QColor(0x89, 0xB7, 0xF5));
    painter.fillRect(strip, blend);
    painter.setPen(QColor(0x3C, 0x64, 0xC8));
    // A large tick every fifth, as the ruler draws them, rising from the lower edge.
    for (int i = 0, x = 3; x < kSide - 1; ++i, x += 3) {
        const int length = i % 5 == 0 ? 9 : 4;
        painter.drawLine(x, strip.bottom(), x, strip.bottom() - length + 1);
    }
    painter.drawRect(strip.adjusted(0, 0, -1, -1));
    painter.end();
    return QIcon(picture);
}
