// A top and a left ruler around a scroll area that shows a large picture; both follow the
// scroll position and the pointer. The README's section on Qt applications shows this program.
// With --screenshot FILE.png it scrolls a little, puts the pointer over the picture, saves the
// window and exits (on Qt's offscreen platform when there is no display).
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdlib>
#include <cstring>

#include <ruler/qt/ZelkRulerWidget.h>

namespace {

// Stands in for a photograph: a sky, a sun, hills and a faint grid every 100 pixels.
QPixmap LargePicture() {
    QPixmap picture(2400, 1600);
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

// What a user would do before a screenshot: scroll a little and rest the pointer on the sun.
int SaveScreenshot(QMainWindow& window, QScrollArea& area, const char* file) {
    window.show();
    QApplication::processEvents();
    area.horizontalScrollBar()->setValue(400);
    area.verticalScrollBar()->setValue(250);
    const QPoint pointer(340, 220);
    QMouseEvent move(QEvent::MouseMove, pointer, area.viewport()->mapToGlobal(pointer), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &move);
    QApplication::processEvents();
    return window.grab().save(file, "PNG") ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    const char* screenshot = argc == 3 && std::strcmp(argv[1], "--screenshot") == 0 ? argv[2] : nullptr;
    if (screenshot != nullptr && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    auto* picture = new QLabel;
    picture->setPixmap(LargePicture());
    auto* area = new QScrollArea;
    area->setWidget(picture);

    // Both rulers count the picture's pixels and follow the area's scroll bars and the pointer.
    auto* top = new ZelkRulerWidget;
    auto* left = new ZelkRulerWidget;
    left->setKind(ZelkRulerWidget::Left);
    for (ZelkRulerWidget* ruler : {top, left}) {
        ruler->setMeasure(ZelkRulerWidget::Pixel);
        ruler->setScaleFactor(1.0);
        ruler->setMeasureText("px");
        ruler->attachTo(area);
    }

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(top, 0, 1);
    grid->addWidget(left, 1, 0);
    grid->addWidget(area, 1, 1);
    auto* central = new QWidget;
    central->setLayout(grid);

    QMainWindow window;
    window.setWindowTitle("Rulers around a scroll area");
    window.setCentralWidget(central);
    window.resize(640, 420);

    if (screenshot != nullptr) return SaveScreenshot(window, *area, screenshot);
    window.show();
    return app.exec();
}
