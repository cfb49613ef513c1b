/*
 * Checks filled and outlined rectangles and single-pixel access on a canvas. Each test paints a
 * bitmap white, draws, and compares the list of pixels that are no longer white, so both missing
 * and stray pixels fail. Rectangles leave out their right and bottom edges. Origins shift logical
 * coordinates to the surface, while clips are given in surface coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "tests/TestSupport.h"
#include "tests/platform/PixelProbe.h"

namespace {

using zelk_test::PrintTo;

constexpr TColor White = 0xFFFFFF;

// Lists the pixels of a half-open rectangle row by row from the left, the order the direct
// comparisons with ChangedPixels rely on. An empty or inverted rectangle gives an empty list.
std::vector<TPoint> Block(int left, int top, int right, int bottom) {
    std::vector<TPoint> points;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) points.push_back(TPoint{x, y});
    return points;
}

struct FillCase {
    const char* Name;
    TRect Rect;
    TBrushStyle Style;
    // Compared without sorting, so the points must be listed by row and then by column.
    std::vector<TPoint> Painted;
};

class FillRects : public testing::TestWithParam<FillCase> {};

TEST_P(FillRects, PaintTheRectangleWithoutItsRightAndBottomEdges) {
    const FillCase& c = GetParam();
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    FillSurface(*bitmap.Surface(), White);
    bitmap.Canvas()->Brush()->SetColor(clNavy);
    bitmap.Canvas()->Brush()->SetStyle(c.Style);
    bitmap.Canvas()->FillRect(c.Rect);
    EXPECT_EQ(ChangedPixels(*bitmap.Surface(), White), c.Painted);
}

// The horizontal hatch paints rows 0 and 8, a period of eight. The falling diagonal paints where x
// - y is a multiple of eight: (0, 0) and (8, 0), then (1, 1) and (9, 1). Huge is cut to rows 8 and
// 9 of the surface, and an inverted rectangle is not swapped into a valid one but paints nothing.
INSTANTIATE_TEST_SUITE_P(
    Canvas, FillRects,
    testing::Values(FillCase{"Solid", {2, 3, 5, 5}, bsSolid, Block(2, 3, 5, 5)},
                    FillCase{"Clear", {2, 3, 5, 5}, bsClear, {}},
                    FillCase{"Inverted", {5, 5, 2, 3}, bsSolid, {}},
                    FillCase{"Huge", {INT32_MIN, 8, INT32_MAX, INT32_MAX}, bsSolid, Block(0, 8, 10, 10)},
                    FillCase{"HorizontalHatch", {0, 0, 3, 10}, bsHorizontal, {{0, 0}, {1, 0}, {2, 0}, {0, 8}, {1, 8}, {2, 8}}},
                    FillCase{"DiagonalHatch", {0, 0, 10, 2}, bsFDiagonal, {{0, 0}, {8, 0}, {1, 1}, {9, 1}}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.Name); });

TEST(Canvas, FillRectHonoursOriginAndClip) {
    TBitmap bitmap;
    bitmap.SetSize(6, 6);
    FillSurface(*bitmap.Surface(), White);
    SetDCOrigin(bitmap.Canvas()->Handle(), TPoint{2, 1});
    const TRect clip{0, 0, 4, 3};
    SetDCClip(bitmap.Canvas()->Handle(), &clip);
    bitmap.Canvas()->Brush()->SetColor(clGreen);
    bitmap.Canvas()->FillRect(TRect{0, 0, 3, 3});  // surface (2, 1) to (5, 4), clipped to x < 4, y < 3
    EXPECT_EQ(ChangedPixels(*bitmap.Surface(), White), Block(2, 1, 4, 3));
}

TEST(Canvas, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    TBitmap bitmap;
    bitmap.SetSize(6, 6);
    FillSurface(*bitmap.Surface(), White);
    bitmap.Canvas()->Pen()->SetColor(clRed);
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    // Covers columns 1 to 4 and rows 1 to 3; the pen takes the outermost of these and the brush
    // only the two pixels inside.
    bitmap.Canvas()->Rectangle(1, 1, 5, 4);
    const char* expected[] = {
        "......",
        ".RRRR.",
        ".RBBR.",
        ".RRRR.",
        "......",
        "......",
    };
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Rows are strings, so y is the first index.
            const char c = expected[y][x];
            const TColor want = c == 'R' ? clRed : c == 'B' ? clBlue : White;
            EXPECT_EQ(bitmap.Canvas()->Pixels(x, y), want) << x << "," << y;
        }
    }
}

// An inverting pen turns a pixel painted twice back to white, so a corner drawn by two sides would
// be missing from the list. The one-column and one-row rectangles matter most, as their opposite
// sides fall on the same pixels.
TEST(Canvas, RectangleWithAnInvertingPenTouchesEachBorderPixelOnce) {
    for (const TRect r : {TRect{1, 1, 5, 4}, TRect{1, 1, 2, 5}, TRect{0, 2, 6, 3}}) {
        TBitmap bitmap;
        bitmap.SetSize(6, 6);
        FillSurface(*bitmap.Surface(), White);
        bitmap.Canvas()->Pen()->SetMode(pmNot);
        bitmap.Canvas()->Brush()->SetStyle(bsClear);
        bitmap.Canvas()->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        std::vector<TPoint> border;
        for (const TPoint& p : Block(r.Left, r.Top, r.Right, r.Bottom)) {
            if (p.X == r.Left || p.X == r.Right - 1 || p.Y == r.Top || p.Y == r.Bottom - 1) border.push_back(p);
        }
        EXPECT_EQ(ChangedPixels(*bitmap.Surface(), White), border);
    }
}

// With a clear pen the fill loses one more column and row on the right and bottom: the rectangle
// (1, 1, 5, 4) fills only columns 1 to 3 and rows 1 to 2.
TEST(Canvas, RectangleWithoutAPenFillsOnePixelShort) {
    TBitmap bitmap;
    bitmap.SetSize(6, 6);
    FillSurface(*bitmap.Surface(), White);
    bitmap.Canvas()->Pen()->SetStyle(psClear);
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.Canvas()->Rectangle(1, 1, 5, 4);
    EXPECT_EQ(ChangedPixels(*bitmap.Surface(), White), Block(1, 1, 4, 3));
}

TEST(Canvas, PixelsFollowOriginAndClipAndResolveSystemColours) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    FillSurface(*bitmap.Surface(), White);
    SetDCOrigin(bitmap.Canvas()->Handle(), TPoint{1, 1});
    const TRect clip{0, 0, 3, 3};
    SetDCClip(bitmap.Canvas()->Handle(), &clip);

    bitmap.Canvas()->SetPixels(0, 0, clWindowText);  // surface (1, 1)
    bitmap.Canvas()->SetPixels(2, 2, clRed);         // surface (3, 3): outside the clip
    // Adding the origin to INT32_MAX would overflow and could wrap round to a pixel on the
    // surface.
    bitmap.Canvas()->SetPixels(INT32_MAX, INT32_MIN, clRed);
    EXPECT_EQ(bitmap.Surface()->Pixel(1, 1), ColorToRGB(clWindowText));
    EXPECT_EQ(ChangedPixels(*bitmap.Surface(), White), (std::vector<TPoint>{{1, 1}}));
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), ColorToRGB(clWindowText));
    // Surface (3, 3) exists but lies outside the clip, so reading obeys the clip as writing does.
    EXPECT_EQ(bitmap.Canvas()->Pixels(2, 2), clNone);
    // Surface x is -2 + 1 = -1, just left of the first column.
    EXPECT_EQ(bitmap.Canvas()->Pixels(-2, 0), clNone);
    EXPECT_EQ(bitmap.Canvas()->Pixels(INT32_MIN, INT32_MAX), clNone);
}

}  // namespace
