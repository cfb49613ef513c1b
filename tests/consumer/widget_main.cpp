// Built against the installed package as a Qt application would be: its own QApplication, a
// window with a ruler widget that follows a scroll area. Exits 0 when the widget shows the
// ruler's own picture and follows the area.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include <ruler/ZelkGraphicRuler.h>
#include <ruler/qt/ZelkRulerWidget.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first; it takes the ruler and the area
    // with it, since the layout makes them its children.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* ruler = new ZelkRulerWidget;
    ruler->setTrackVisible(false);
    auto* area = new QScrollArea;
    auto* content = new QWidget;
    content->setFixedSize(2000, 300);
    area->setWidget(content);
    layout->addWidget(ruler);
    layout->addWidget(area);
    ruler->attachTo(area);
    window.resize(400, 200);
    window.show();
    // The area learns its scroll range when it is laid out; before that, the bar would clamp 500
    // to a smaller maximum.
    QApplication::processEvents();
    area->horizontalScrollBar()->setValue(500);
    QApplication::processEvents();

    const QImage shot = ruler->grab().toImage();
    TBitmap* buffer = ruler->ruler()->Buffer();
    // Equal sizes also keep the loops below inside both pictures.
    if (shot.width() != buffer->Width() || shot.height() != buffer->Height() || shot.height() != 21) {
        std::fprintf(stderr, "widget_consumer: the widget is %dx%d, the ruler %dx%d\n", shot.width(), shot.height(),
                     buffer->Width(), buffer->Height());
        return 1;
    }
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const TColor c = buffer->Canvas()->Pixels(x, y);
            // TColor holds red in its low byte and QRgb holds blue there, so 0x00C8643C must match
            // 0x3C64C8. The masks leave alpha out.
            if ((shot.pixel(x, y) & 0xFFFFFF) != (qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF)) {
                std::fprintf(stderr, "widget_consumer: pixel (%d, %d) differs from the ruler's\n", x, y);
                return 1;
            }
        }
    }
    // The viewport's left edge in the ruler's coordinates, found through the window because the
    // two are siblings; the area's frame can shift it.
    const QPoint first = area->viewport()->mapTo(&window, QPoint()) - ruler->mapTo(&window, QPoint());
    // Scrolled by 500, the viewport's first pixel shows content pixel 500; at 0.25 units per pixel
    // that is 125.
    const double expected = 500 * ruler->ruler()->UnitsPerPixel();
    if (std::fabs(ruler->valueAt(first.x()) - expected) > 1e-9 * expected) {
        std::fprintf(stderr, "widget_consumer: the ruler does not follow the scroll area\n");
        return 1;
    }
    return 0;
}
