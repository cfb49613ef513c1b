// The widget box picture, drawn rather than shipped so that it follows the widget's own colours.
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "ZelkRulerDesignerPlugin.h"

QIcon RulerPluginIcon() {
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
    for (int x = 1; x < kSide; x += 3) {
        const int length = (x - 1) % 15 == 0 ? 9 : (x - 1) % 3 == 0 && (x - 1) % 6 == 0 ? 5 : 3;
        painter.drawLine(x, strip.bottom(), x, strip.bottom() - length + 1);
    }
    painter.drawRect(strip.adjusted(0, 0, -1, -1));
    painter.end();
    return QIcon(picture);
}
