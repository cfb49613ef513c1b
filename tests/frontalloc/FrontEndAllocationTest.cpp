// After their first frame, the front ends' own code touches no heap during a frame: a write (the
// view's rebuild marked, the values announced), the picture drawn once, converted for the scene
// graph or into the window's backing image. What Qt itself does around a frame is Qt's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "platform/qt/QtSurfacePaint.h"
#include "platform/raster/Surface.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "ruler/quick/ZelkRulerItem.h"
#include "ruler/view/RulerView.h"
#include "tests/alloc/CountingAllocator.h"

namespace {

// The item's frame without a window: its write and the picture it prepares for the scene graph.
class TItemFrames final : public ZelkRulerItem {
public:
    using ZelkRulerItem::updatePolish;
};

constexpr double kSteps[] = {1, 0, 37.5, 0, -250, 0};

TEST(FrontEndAllocation, ViewFrameAllocatesNothing) {
    TRulerView view([] {});
    view.SetLogicalSize(1920, 21);
    TZelkGraphicRuler& ruler = *view.Ruler();
    QImage image;
    for (double step : kSteps) {
        ruler.SetStartPos(step);
        view.SetTrackPosition(static_cast<int>(step) + 300);
        ConvertSurface(view.Picture(), image);
    }
    TAllocationCount count;
    for (double step : kSteps) {
        ruler.SetStartPos(step);
        view.SetTrackPosition(static_cast<int>(step) + 300);
        ConvertSurface(view.Picture(), image);
    }
    EXPECT_EQ(count.Count(), 0u);
}

TEST(FrontEndAllocation, WidgetWriteAndPaintAllocateNothing) {
    ZelkRulerWidget widget;
    widget.resize(1920, 21);
    TRulerView view([] {});
    view.SetLogicalSize(1920, 21);
    QImage backing(1920, 21, QImage::Format_RGB32);
    QPainter painter(&backing);
    const QRegion whole(0, 0, 1920, 21);
    const auto frame = [&](double step) {
        widget.setStartPos(step);
        widget.setTrackPosition(static_cast<int>(step) + 300);
        view.Ruler()->SetStartPos(step);
        ConvertIntoBackingImage(painter, view.Picture(), whole);
    };
    for (double step : kSteps) frame(step);
    TAllocationCount count;
    for (double step : kSteps) frame(step);
    EXPECT_EQ(count.Count(), 0u);
    // The writes were announced: the widget read every value back.
    EXPECT_EQ(widget.startPos(), 0);
}

TEST(FrontEndAllocation, ItemWriteAndPictureAllocateNothing) {
    TItemFrames item;
    item.setSize(QSizeF(1920, 21));
    const auto frame = [&](double step) {
        item.setStartPos(step);
        item.setTrackPosition(static_cast<int>(step) + 300);
        item.updatePolish();
    };
    for (double step : kSteps) frame(step);
    TAllocationCount count;
    for (double step : kSteps) frame(step);
    EXPECT_EQ(count.Count(), 0u);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
