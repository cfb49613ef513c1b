// The order of a rebuild as a caller sees it: OnPaintLogical runs on the finished Buffer, before it
// is presented, so what a handler adds to the Buffer shows on screen.
#include <gtest/gtest.h>

#include "tests/ruler/RulerFixture.h"

namespace {

TEST_F(RulerOnForm, PaintLogicalDrawsIntoTheBufferBeforeItIsPresented) {
    ruler->Track()->SetVisible(false);
    TColor bufferBefore = clNone, screenBefore = clNone;
    ruler->SetOnPaintLogical([&](TObject*) {
        bufferBefore = BufferPixel(100, 3);
        screenBefore = ScreenPixel(100, 3);
        ruler->Buffer()->Canvas()->SetPixels(100, 3, 0x00FF00);
    });
    ruler->SetColorTo(0x000000);  // a new background: the handler sees it in the Buffer only
    EXPECT_NE(bufferBefore, screenBefore);
    EXPECT_EQ(ScreenPixel(100, 3), 0x00FF00);
    EXPECT_EQ(ScreenPixel(101, 3), BufferPixel(101, 3));
}

}  // namespace
