// The background and corner blends: exact colours line by line, the rounding of halves, system
// colours, empty spans, and corners that stay inside their rectangle; then the blends as a ruler
// draws them into its Buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/core/Colors.h"
#include "ruler/Gradients_p.h"
#include "tests/ruler/RulerFixture.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// 0xFFDEDE to 0xF5B789 over 21: step k is the start plus k additions of (-85, -39, -10) / 21.
const std::vector<TColor> kDemoSteps = {
    0xFFDEDE, 0xFFDCDA, 0xFEDAD6, 0xFED8D2, 0xFDD7CE, 0xFDD5CA, 0xFCD3C6, 0xFCD1C2, 0xFBCFBE, 0xFBCDBA, 0xFACBB6,
    0xFACAB1, 0xF9C8AD, 0xF9C6A9, 0xF8C4A5, 0xF8C2A1, 0xF7C09D, 0xF7BE99, 0xF6BD95, 0xF6BB91, 0xF5B98D, 0xF5B789};

constexpr TColor kMarker = 0x010203;  // what a pixel holds when no blend touched it

// A bitmap filled with the marker colour and a solid brush, so a blend that clears the brush shows.
std::unique_ptr<TBitmap> MarkedBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(kMarker);
    canvas->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

using TBlendFill = void (*)(TCanvas*, TColor, TColor, TRect);

// ---- Straight blends -----------------------------------------------------------------------------

struct StraightRow {
    const char* Name;
    TBlendFill fill;
    bool columns;  // one line per column (AlongX) or per row (AlongY)
};

class StraightBlend : public ::testing::TestWithParam<StraightRow> {};

// span + 1 lines, the last one carrying the end colour; each line stops before its end point.
TEST_P(StraightBlend, StepsOfTheDemoColoursLineByLine) {
    const StraightRow& row = GetParam();
    const int across = 5;
    auto bitmap = row.columns ? MarkedBitmap(23, across + 1) : MarkedBitmap(across + 1, 23);
    const TRect rect = row.columns ? Rect(0, 0, 21, across) : Rect(0, 0, across, 21);
    row.fill(bitmap->Canvas(), 0xFFDEDE, 0xF5B789, rect);
    for (int k = 0; k <= 22; ++k) {
        for (int q = 0; q <= across; ++q) {
            const TColor expected = (k <= 21 && q < across) ? kDemoSteps[k] : kMarker;
            const TColor actual = row.columns ? bitmap->Canvas()->Pixels(k, q) : bitmap->Canvas()->Pixels(q, k);
            ASSERT_EQ(actual, expected) << "line " << k << ", pixel " << q << " across";
        }
    }
    EXPECT_EQ(bitmap->Canvas()->Brush()->Style(), bsClear);
}

INSTANTIATE_TEST_SUITE_P(Fills, StraightBlend,
                         ::testing::Values(StraightRow{"AlongX", GradientAlongX, true},
                                           StraightRow{"AlongY", GradientAlongY, false}),
                         zelk_test::RowName{});

struct LinesRow {
    const char* Name;
    TColor start, end;
    int span;
    std::vector<TColor> lines;
};

class BlendLines : public ::testing::TestWithParam<LinesRow> {};

TEST_P(BlendLines, ColourOfEachLine) {
    const LinesRow& row = GetParam();
    auto bitmap = MarkedBitmap(row.span + 2, 1);
    GradientAlongX(bitmap->Canvas(), row.start, row.end, Rect(0, 0, row.span, 1));
    std::vector<TColor> lines;
    for (int x = 0; x <= row.span; ++x) lines.push_back(bitmap->Canvas()->Pixels(x, 0));
    EXPECT_EQ(lines, row.lines);
    EXPECT_EQ(bitmap->Canvas()->Pixels(row.span + 1, 0), kMarker);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, BlendLines,
    ::testing::Values(LinesRow{"HalfGoesToEven", 0x000000, 0x000001, 2, {0, 0, 1}},
                      LinesRow{"ThirdsRound", 0x000000, 0x000002, 3, {0, 1, 1, 2}},
                      LinesRow{"EachComponentOnItsOwn", 0x0000FF, 0xFF0000, 2, {0x0000FF, 0x800080, 0xFF0000}},
                      LinesRow{"EqualColours", 0x336699, 0x336699, 3, {0x336699, 0x336699, 0x336699, 0x336699}},
                      LinesRow{"TopByteIgnored", 0x7F000010, 0x00000030, 2, {0x10, 0x20, 0x30}},
                      LinesRow{"OneLineOfEachEnd", 0x102030, 0x405060, 1, {0x102030, 0x405060}}),
    zelk_test::RowName{});

// A system colour is blended from the RGB the palette holds for it now.
TEST(SystemColourBlend, UsesTheCurrentPalette) {
    const int highlight = clHighlight & 0xFF;
    SetSystemColor(highlight, 0x000040);
    auto bitmap = MarkedBitmap(3, 1);
    GradientAlongX(bitmap->Canvas(), clHighlight, 0x000000, Rect(0, 0, 2, 1));
    const std::vector<TColor> lines = {bitmap->Canvas()->Pixels(0, 0), bitmap->Canvas()->Pixels(1, 0),
                                       bitmap->Canvas()->Pixels(2, 0)};
    ResetSystemColors();
    EXPECT_EQ(lines, (std::vector<TColor>{0x000040, 0x000020, 0x000000}));
}

// ---- Nothing to blend ----------------------------------------------------------------------------

struct EmptyRow {
    const char* Name;
    TBlendFill fill;
    TRect rect;
};

class EmptyBlend : public ::testing::TestWithParam<EmptyRow> {};

TEST_P(EmptyBlend, DrawsNothingRaisesNothingAndClearsTheBrush) {
    auto bitmap = MarkedBitmap(12, 12);
    EXPECT_NO_THROW(GetParam().fill(bitmap->Canvas(), 0x000000, 0xFFFFFF, GetParam().rect));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(bitmap->Canvas()->Pixels(x, y), kMarker) << x << "," << y;
    EXPECT_EQ(bitmap->Canvas()->Brush()->Style(), bsClear);
}

INSTANTIATE_TEST_SUITE_P(Spans, EmptyBlend,
                         ::testing::Values(EmptyRow{"AlongXZero", GradientAlongX, Rect(4, 2, 4, 9)},
                                           EmptyRow{"AlongXNegative", GradientAlongX, Rect(8, 2, 3, 9)},
                                           EmptyRow{"AlongYZero", GradientAlongY, Rect(2, 5, 9, 5)},
                                           EmptyRow{"AlongYNegative", GradientAlongY, Rect(2, 9, 9, 1)},
                                           EmptyRow{"CornerZeroWidth", GradientCorner, Rect(3, 3, 3, 9)},
                                           EmptyRow{"CornerZeroHeight", GradientCorner, Rect(3, 3, 9, 3)},
                                           EmptyRow{"CornerInverted", GradientCorner, Rect(9, 9, 3, 3)}),
                         zelk_test::RowName{});

// ---- Corners -------------------------------------------------------------------------------------

struct CornerRow {
    const char* Name;
    TRect rect;
    std::vector<TColor> steps;  // of a blend across the shorter side
};

class CornerBlend : public ::testing::TestWithParam<CornerRow> {};

// Pixel (Left + i, Top + j) gets step min(i, j); nothing outside the rectangle changes.
TEST_P(CornerBlend, EachPixelTakesTheStepOfItsNearerEdge) {
    const CornerRow& row = GetParam();
    auto bitmap = MarkedBitmap(12, 12);
    GradientCorner(bitmap->Canvas(), 0x000000, 0x5A3C1E, row.rect);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= row.rect.Left && x < row.rect.Right && y >= row.rect.Top && y < row.rect.Bottom;
            const TColor expected =
                inside ? row.steps[std::min(x - row.rect.Left, y - row.rect.Top)] : kMarker;
            ASSERT_EQ(bitmap->Canvas()->Pixels(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(bitmap->Canvas()->Brush()->Style(), bsClear);
}

// From black to (30, 60, 90): thirds of it, and halves of thirds for the 6-pixel side.
const std::vector<TColor> kThirds = {0x000000, 0x1E140A, 0x3C2814};
INSTANTIATE_TEST_SUITE_P(Rectangles, CornerBlend,
                         ::testing::Values(CornerRow{"SquareOfThree", Rect(1, 2, 4, 5), kThirds},
                                           CornerRow{"WiderThanTall", Rect(1, 2, 9, 5), kThirds},
                                           CornerRow{"TallerThanWide", Rect(2, 1, 5, 11), kThirds},
                                           CornerRow{"SquareOfSix", Rect(0, 0, 6, 6),
                                                     {0x000000, 0x0F0A05, 0x1E140A, 0x2D1E0F, 0x3C2814,
                                                      0x4B3219}},
                                           CornerRow{"OnePixel", Rect(5, 5, 6, 6), {0x000000}}),
                         zelk_test::RowName{});

// Wider than one band of columns the canvas takes at a time; a step of exactly one per channel.
TEST(CornerBlendWide, EachPixelTakesTheStepOfItsNearerEdge) {
    const TRect rect = Rect(2, 1, 90, 76);  // 75 high: steps 0 to 74 of a blend to 0x4B4B4B
    auto bitmap = MarkedBitmap(96, 80);
    GradientCorner(bitmap->Canvas(), 0x000000, 0x4B4B4B, rect);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 96; ++x) {
            const bool inside = x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
            const TColor expected = inside ? 0x010101 * std::min(x - rect.Left, y - rect.Top) : kMarker;
            ASSERT_EQ(bitmap->Canvas()->Pixels(x, y), expected) << x << "," << y;
        }
    }
}

// Columns run from the diagonal down and rows from it to the right, so an inverting pen changes
// every pixel once but the diagonal's twice, which puts them back.
TEST(CornerBlendInverting, ChangesEachPixelOnceButTheDiagonal) {
    const TRect rect = Rect(1, 2, 9, 5);
    auto bitmap = MarkedBitmap(12, 12);
    bitmap->Canvas()->Pen()->SetMode(pmXor);
    GradientCorner(bitmap->Canvas(), 0x000000, 0x5A3C1E, rect);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const int i = x - rect.Left, j = y - rect.Top;
            const bool inside = x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
            const TColor expected = inside && i != j ? kMarker ^ kThirds[std::min(i, j)] : kMarker;
            ASSERT_EQ(bitmap->Canvas()->Pixels(x, y), expected) << x << "," << y;
        }
    }
}

// ---- In the ruler --------------------------------------------------------------------------------

// The same blend over 9: an indent narrower than the ruler is thick blends across the indent.
const std::vector<TColor> kNarrowSteps = {0xFFDEDE, 0xFEDAD5, 0xFDD5CB, 0xFCD1C2, 0xFBCDB8,
                                          0xF9C8AF, 0xF8C4A5, 0xF7C09C, 0xF6BB92};

struct IndentRow {
    const char* Name;
    TRulerKind kind;
    std::int32_t identStart;
    const std::vector<TColor>* steps;  // of the corner's blend
};

class IndentCorner : public RulerOnForm, public ::testing::WithParamInterface<IndentRow> {};

// Each pixel of the corner takes the step of its nearer edge, blended across the corner's shorter
// side. When that is the ruler's thickness, the rows right of the diagonal (columns below it on a
// vertical ruler) are the background's and the corner joins it without a seam. The corner covers
// the caption and the ticks drawn before it.
TEST_P(IndentCorner, JoinsTheBackground) {
    const IndentRow& row = GetParam();
    ruler->SetKind(row.kind);
    const bool vertical = IsVerticalKind(row.kind);
    ruler->SetBounds(0, 0, vertical ? 21 : 300, vertical ? 300 : 21);
    ruler->SetIdentStart(row.identStart);
    for (int along = 0; along < std::min(row.identStart, 300); ++along) {
        for (int across = 0; across < 21; ++across) {
            const int x = vertical ? across : along, y = vertical ? along : across;
            ASSERT_EQ(BufferPixel(x, y), (*row.steps)[std::min(x, y)]) << x << "," << y;
        }
    }
    if (row.identStart + 3 >= 300) return;
    for (int across = 0; across < 21; ++across) {
        const int x = vertical ? across : row.identStart + 3, y = vertical ? row.identStart + 3 : across;
        EXPECT_EQ(BufferPixel(x, y), kDemoSteps[across]) << "background at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Indents, IndentCorner,
                         ::testing::Values(IndentRow{"TopSquare", rkTop, 21, &kDemoSteps},
                                           IndentRow{"TopWide", rkTop, 40, &kDemoSteps},
                                           IndentRow{"TopNarrow", rkTop, 9, &kNarrowSteps},
                                           IndentRow{"TopOverTheCaption", rkTop, 300, &kDemoSteps},
                                           IndentRow{"LeftSquare", rkLeft, 21, &kDemoSteps},
                                           IndentRow{"LeftTall", rkLeft, 40, &kDemoSteps},
                                           IndentRow{"RightNarrow", rkRight, 9, &kNarrowSteps}),
                         zelk_test::RowName{});

// Without an indent there is no corner: the background rows run from x = 0.
TEST_F(RulerOnForm, NoIndentNoCorner) {
    ruler->SetBounds(0, 0, 300, 21);
    for (const std::int32_t indent : {0, -5}) {
        ruler->SetIdentStart(indent);
        for (int y = 0; y < 21; ++y) EXPECT_EQ(BufferPixel(3, y), kDemoSteps[y]) << indent << ": " << y;
    }
}

}  // namespace
