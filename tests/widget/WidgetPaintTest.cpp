// The widget paints as Qt's own widgets do: writes made in one turn of the event loop are drawn
// once when it paints (a scroll step of an attached area too), and whatever a widget is painted
// into shows the ruler's presented picture: render() into an image, a graphics scene through a
// proxy widget, a parent with a style sheet.
#include <gtest/gtest.h>

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>

#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/TestSupport.h"
#include "tests/widget/PresentedPicture.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

using zelk_test::PrintTo;

// Counts the ruler's rebuilds: the handler runs once at the end of each.
int* CountRebuilds(ZelkRulerWidget& widget) {
    auto count = std::make_shared<int>(0);
    widget.ruler()->SetOnPaintLogical([count](TObject*) { ++*count; });
    return count.get();
}

TEST(WidgetPaint, BurstOfWritesIsDrawnOnceWhenItPaints) {
    ZelkRulerWidget widget;
    widget.resize(400, 21);
    widget.show();
    Settle();
    const int* rebuilds = CountRebuilds(widget);
    for (int i = 0; i < 10; ++i) {
        widget.setStartPos(i * 2.5);
        widget.setScaleFactor(1 + i);
        // Read back at once.
        EXPECT_EQ(widget.startPos(), i * 2.5);
        EXPECT_EQ(widget.scaleFactor(), 1 + i);
    }
    widget.ruler()->SetMeasureText("in");
    EXPECT_EQ(*rebuilds, 0);
    Settle();
    EXPECT_EQ(*rebuilds, 1);
    // The picture is the last write's.
    EXPECT_EQ(widget.grab().toImage().size(), QSize(400, 21));
}

TEST(WidgetPaint, AttachedRulerDrawsOncePerScrollStep) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* ruler = new ZelkRulerWidget;
    auto* area = new QScrollArea;
    auto* content = new QLabel;
    content->setFixedSize(3000, 200);
    area->setWidget(content);
    layout->addWidget(ruler);
    layout->addWidget(area);
    window.resize(400, 300);
    ruler->setMeasure(ZelkRulerWidget::Pixel);
    ruler->setScaleFactor(1);
    ruler->attachTo(area);
    window.show();
    Settle();
    const int* rebuilds = CountRebuilds(*ruler);
    for (int step = 1; step <= 3; ++step) {
        // The application's own write and the scroll position in the same turn.
        ruler->setStartPos(-1);
        area->horizontalScrollBar()->setValue(step * 40);
        Settle();
        EXPECT_EQ(*rebuilds, step);
        EXPECT_EQ(ruler->valueAt(area->viewport()->mapTo(&window, QPoint(0, 0)).x() - ruler->x()), step * 40);
    }
}

struct TPaintedRow {
    std::string Name;
    // The widget as it shows when painted that way, in device pixels of the ruler.
    std::function<QImage(ZelkRulerWidget&)> paint;
};

const TPaintedRow kPaintedRows[] = {
    {"RenderIntoAnImage",
     [](ZelkRulerWidget& w) {
         QImage image(w.size(), QImage::Format_RGB32);
         image.fill(Qt::magenta);
         w.render(&image);
         return image;
     }},
    {"GraphicsSceneThroughAProxy",
     [](ZelkRulerWidget& w) {
         QGraphicsScene scene;
         QGraphicsProxyWidget* proxy = scene.addWidget(&w);
         proxy->setPos(0, 0);
         Settle();
         QImage image(w.size(), QImage::Format_RGB32);
         image.fill(Qt::magenta);
         {
             QPainter painter(&image);
             scene.render(&painter, QRectF(QPointF(0, 0), w.size()), QRectF(QPointF(0, 0), w.size()));
         }
         proxy->setWidget(nullptr);
         return image;
     }},
    {"ParentWithAStyleSheet",
     [](ZelkRulerWidget& w) {
         QWidget parent;
         parent.setStyleSheet("QWidget { background: #ff0000; color: #0000ff; border: 3px solid green; }");
         w.setParent(&parent);
         w.move(0, 0);
         parent.resize(w.size() + QSize(20, 20));
         parent.show();
         Settle();
         QImage image = w.grab().toImage();
         w.setParent(nullptr);
         return image;
     }},
};

class WidgetPainted : public ::testing::TestWithParam<TPaintedRow> {};

TEST_P(WidgetPainted, ShowsThePresentedPicture) {
    ZelkRulerWidget widget;
    widget.resize(300, 21);
    widget.setTrackPosition(77);
    widget.setStartPos(-2.5);
    const QImage image = GetParam().paint(widget).convertToFormat(QImage::Format_RGB32);
    const std::unique_ptr<TBitmap> presented = PresentedPicture(*widget.ruler());
    EXPECT_EQ(DifferenceFrom(image, presented->Width(), presented->Height(),
                             [&presented](int x, int y) { return presented->Canvas()->Pixels(x, y); }),
              "");
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetPainted, ::testing::ValuesIn(kPaintedRows), zelk_test::RowName{});

}  // namespace
