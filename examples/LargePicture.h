// The picture that the examples show between their rulers.
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

// Stands in for a photograph: a sky, a sun, hills and a faint grid every 100 pixels.
inline QImage largePicture() {
    QImage picture(2400, 1600, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 900);
    sky.setColorAt(0, QColor(0x2b, 0x5d, 0x9c));
    sky.setColorAt(1, QColor(0xf2, 0xc1, 0x7d));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xe0, 0x8a));
    painter.drawEllipse(QPoint(740, 470), 80, 80);
    painter.setBrush(QColor(0x3d, 0x6b, 0x3a));
    painter.drawEllipse(QPoint(500, 1400), 1000, 800);
    painter.setBrush(QColor(0x2e, 0x55, 0x2c));
    painter.drawEllipse(QPoint(1900, 1450), 1000, 750);
    painter.setPen(QColor(255, 255, 255, 50));
    for (int x = 0; x < picture.width(); x += 100) painter.drawLine(x, 0, x, picture.height());
    for (int y = 0; y < picture.height(); y += 100) painter.drawLine(0, y, picture.width(), y);
    return picture;
}

