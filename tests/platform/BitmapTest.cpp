/*
 * Covers a bitmap's size, pixel and format handling together with the canvas it owns. Pixels are
 * mostly written and read through the canvas, which has to stay attached to the bitmap's surface
 * across resizing and assignment. Reading outside the surface gives clNone, which is how the tests
 * tell a removed pixel from a black one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/raster/Surface.h"

namespace {

TEST(Bitmap, StartsEmptyWithACanvasOnItsSurface) {
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(bitmap.PixelFormat(), pfDevice);
    ASSERT_NE(bitmap.Canvas(), nullptr);
    EXPECT_EQ(bitmap.Canvas()->Surface(), bitmap.Surface());
}

TEST(Bitmap, ResizingKeepsThePixelsThatStillFit) {
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    bitmap.Canvas()->SetPixels(0, 0, 0x112233);
    bitmap.Canvas()->SetPixels(2, 1, 0x445566);
    bitmap.SetWidth(4);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), 0x112233);
    EXPECT_EQ(bitmap.Canvas()->Pixels(2, 1), 0x445566);
    // The column added by widening starts black.
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 1), 0x000000);
    bitmap.SetHeight(1);
    // Row 1 was cut off, so the read falls outside the surface.
    EXPECT_EQ(bitmap.Canvas()->Pixels(2, 1), clNone);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), 0x112233);
    // The canvas keeps drawing on the resized pixels.
    bitmap.SetSize(5, 5);
    bitmap.Canvas()->SetPixels(4, 4, 0x778899);
    // Read from the surface itself, to show that the canvas did not keep drawing on older pixels.
    EXPECT_EQ(bitmap.Surface()->Pixel(4, 4), 0x778899);
}

TEST(Bitmap, NegativeSizesCountAsZero) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    bitmap.SetWidth(-3);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 4);
    // The height was still 4, so this shows SetSize also clamps it.
    bitmap.SetSize(INT_MIN, -1);
    EXPECT_EQ(bitmap.Height(), 0);
    bitmap.Canvas()->SetPixels(0, 0, clRed);  // nothing to draw on, harmlessly
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clNone);
}

TEST(Bitmap, AssignCopiesSizePixelsAndFormat) {
    TBitmap source, target;
    source.SetSize(2, 3);
    source.SetPixelFormat(pf24bit);
    source.Canvas()->SetPixels(1, 2, 0xABCDEF);
    target.SetSize(7, 7);
    target.Assign(&source);
    EXPECT_EQ(target.Width(), 2);
    EXPECT_EQ(target.Height(), 3);
    EXPECT_EQ(target.PixelFormat(), pf24bit);
    EXPECT_EQ(target.Canvas()->Pixels(1, 2), 0xABCDEF);
    // Changing the source afterwards would show through if both bitmaps used one pixel buffer.
    source.Canvas()->SetPixels(1, 2, 0);
    EXPECT_EQ(target.Canvas()->Pixels(1, 2), 0xABCDEF) << "the copy shares no pixels";
    // Self-assignment must not release or clear the pixels before copying them.
    target.Assign(&target);
    EXPECT_EQ(target.Canvas()->Pixels(1, 2), 0xABCDEF);
    EXPECT_THROW(target.Assign(nullptr), EConvertError);
}

}  // namespace
