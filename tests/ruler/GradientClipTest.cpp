// Blends over rectangles larger than the canvas: only the lines that can show are drawn, every line
// keeps the colour that its place in the whole blend gives it, and a rectangle 2^31 pixels long
// costs what the canvas shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Colors.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "ruler/Gradients_p.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

using TBlendFill = void (*)(TCanvas*, TColor, TColor, TRect);

constexpr TColor kMarker = 0x010203;
constexpr TColor kStart = 0x102030;
constexpr TColor kEnd = 0xF0E0D0;

std::unique_ptr<TBitmap> MarkedBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetStyle(bsSolid);
    bitmap->Canvas()->Brush()->SetColor(kMarker);
    bitmap->Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

struct TClipCase {
    const char* Name;
    TBlendFill Fill;
    TRect Area;
    int PenWidth;
};

class BlendBeyondTheCanvas : public ::testing::TestWithParam<TClipCase> {};

// The reference canvas holds the whole rectangle: its origin puts the rectangle's corner on pixel (0, 0).
TEST_P(BlendBeyondTheCanvas, ShowsWhatACanvasHoldingAllOfItShows) {
    const TClipCase& c = GetParam();
    auto small = MarkedBitmap(10, 8);
    auto whole = MarkedBitmap(c.Area.Right - c.Area.Left + 8, c.Area.Bottom - c.Area.Top + 8);
    SetDCOrigin(whole->Canvas()->Handle(), TPoint{-c.Area.Left, -c.Area.Top});
    for (TBitmap* b : {small.get(), whole.get()}) {
        b->Canvas()->Pen()->SetWidth(c.PenWidth);
        c.Fill(b->Canvas(), kStart, kEnd, c.Area);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(small->Canvas()->Pixels(x, y), whole->Canvas()->Pixels(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Blends, BlendBeyondTheCanvas,
    ::testing::Values(TClipCase{"AlongX", GradientAlongX, {-7, -5, 40, 30}, 1},
                      TClipCase{"AlongY", GradientAlongY, {-7, -5, 40, 30}, 1},
                      TClipCase{"AlongXWidePen", GradientAlongX, {-7, -5, 40, 30}, 3},
                      TClipCase{"AlongYWidePen", GradientAlongY, {-5, -7, 30, 40}, 3},
                      TClipCase{"Corner", GradientCorner, {-3, -2, 30, 28}, 1},
                      TClipCase{"CornerWidePen", GradientCorner, {-3, -2, 30, 28}, 3}),
    zelk_test::RowName{});

// Over 2^31 - 1 pixels a step is far below one unit of colour, so the canvas shows the start
// colour throughout; without skipping the lines it cannot show, the blend would walk all of them.
TEST(BlendOverTwoBillionPixels, ShowsTheStartColourOnTheCanvas) {
    constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* Name;
        TBlendFill Fill;
        TRect Area;
    } rows[] = {{"AlongX", GradientAlongX, {0, 0, kFar, 6}},
                {"AlongY", GradientAlongY, {0, 0, 8, kFar}},
                {"Corner", GradientCorner, {0, 0, kFar, kFar}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        auto bitmap = MarkedBitmap(8, 6);
        row.Fill(bitmap->Canvas(), kStart, kEnd, row.Area);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(bitmap->Canvas()->Pixels(x, y), kStart) << x << "," << y;
    }
}

}  // namespace
