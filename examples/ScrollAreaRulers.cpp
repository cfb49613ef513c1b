// A top and a left ruler around a scroll area that shows a large picture; both follow the
// scroll position and the pointer. The README's section on Qt applications shows this program.
// It takes the automation options of ExampleAutomation.h (--screenshot, --script ...); its
// scroll action sets the scroll bars.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <map>
#include <string>

#include <ruler/qt/ZelkRulerWidget.h>

#include "ExampleAutomation.h"
#include "LargePicture.h"

namespace {

// The window as the automation drives it.
class ScrollAreaWindow final : public ExampleWindow {
public:
    ScrollAreaWindow(QMainWindow& window, QScrollArea& area) : window_(window), area_(area) {}
    void show() override { window_.show(); }
    void sendPointer(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) override {
        QMouseEvent event(type, at, area_.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(area_.viewport(), &event);
    }
    void scrollTo(int x, int y) override {
        area_.horizontalScrollBar()->setValue(x);
        area_.verticalScrollBar()->setValue(y);
    }
    void resizeTo(int width, int height) override { window_.resize(width, height); }
    QImage screenshot() override { return window_.grab().toImage(); }

private:
    QMainWindow& window_;
    QScrollArea& area_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::string> options = exampleOptions(argc, argv);
    QApplication app(argc, argv);

    auto* picture = new QLabel;
    picture->setPixmap(QPixmap::fromImage(largePicture()));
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

    if (!options.empty()) {
        ScrollAreaWindow automated(window, *area);
        return automateExample(options, automated);
    }
    window.show();
    return app.exec();
}
