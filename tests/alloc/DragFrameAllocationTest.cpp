// A drag on the demonstration window, once its size is set and it has drawn: each pointer move
// scrolls the four rulers (four rebuilds) and moves their track lines (four presents) without
// touching the heap, whichever way the scale runs.
#include <gtest/gtest.h>

#include <memory>

#include "Demo/MainForm.h"
#include "tests/alloc/CountingAllocator.h"
#include "platform/Forms.h"
#include "platform/controls/HostInput.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct TDragCase {
    const char* Name;
    int Width;
    int Height;
    bool Opposite;
};

class DragFrameAllocationTest : public ::testing::TestWithParam<TDragCase> {
protected:
    void SetUp() override {
        Screen->SetPixelsPerInch(96);
        form = std::make_unique<TForm1>(nullptr);
        form->SetClientWidth(GetParam().Width);
        form->SetClientHeight(GetParam().Height);
        form->CheckBox1->SetChecked(GetParam().Opposite);
        x = form->Panel2->Width() / 2;
        y = form->Panel2->Height() / 2;
        DeliverMouseDown(form->Panel2, mbLeft, {}, x, y);
        // Warm-up: the positions the measured moves pass through, so every number's glyphs exist.
        for (int step : kSteps) DeliverMouseMove(form->Panel2, {ssLeft}, x + step, y + step);
        for (int step : kSteps) DeliverMouseMove(form->Panel2, {ssLeft}, x - step, y - step);
    }
    void TearDown() override { DeliverMouseUp(form->Panel2, mbLeft, {}, x, y); }

    static constexpr int kSteps[] = {1, 0, 37, 0, -250, 0};
    std::unique_ptr<TForm1> form;
    int x = 0;
    int y = 0;
};

TEST_P(DragFrameAllocationTest, PointerMovesAllocateNothing) {
    const double before = form->ZelkGraphicRuler1->StartPos();
    TAllocationCount count;
    for (int step : kSteps) DeliverMouseMove(form->Panel2, {ssLeft}, x + step, y + step);
    const std::size_t allocations = count.Count();
    EXPECT_EQ(allocations, 0u);
    // The moves really scrolled the rulers: 250 pixels back leave the scale elsewhere.
    DeliverMouseMove(form->Panel2, {ssLeft}, x - 250, y - 250);
    EXPECT_NE(form->ZelkGraphicRuler1->StartPos(), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, DragFrameAllocationTest,
                         ::testing::Values(TDragCase{"Demo963x606", 963, 606, false},
                                           TDragCase{"Screen1920x1080", 1920, 1080, false},
                                           TDragCase{"Opposite1920x1080", 1920, 1080, true}),
                         [](const ::testing::TestParamInfo<TDragCase>& info) { return info.param.Name; });

}  // namespace
