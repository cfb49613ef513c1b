/*
 * Checks which pixels lines paint: direction, rounding, clipping, pen styles, widths and modes,
 * and the calls that draw several segments at once. Tables give exact pixel lists for single
 * lines. Other tests draw the same segments in two or more ways, such as plainly and through a
 * clip, or one by one and as a batch, and require the images to agree. A line leaves out its end
 * point, so joined segments do not paint their shared corner twice. The pen position and pen
 * colour left behind by a call are part of what is checked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/raster/Surface.h"
#include "tests/TestSupport.h"
#include "tests/platform/PixelProbe.h"

namespace {

using zelk_test::PrintTo;

constexpr TColor White = 0xFFFFFF;

struct LineCase {
    const char* Name;
    TPoint From;
    TPoint To;
    // May be listed in drawing order; the test sorts it before comparing.
    std::vector<TPoint> Painted;
};

// Both ends are included, unlike a line, which omits its end: the line from (1, 2) to (5, 2) is
// Row(2, 1, 4).
std::vector<TPoint> Row(int y, int from, int to) {
    std::vector<TPoint> points;
    for (int x = from; x <= to; ++x) points.push_back(TPoint{x, y});
    return points;
}

// Like Row, includes both ends.
std::vector<TPoint> Column(int x, int from, int to) {
    std::vector<TPoint> points;
    for (int y = from; y <= to; ++y) points.push_back(TPoint{x, y});
    return points;
}

class LinePixels : public testing::TestWithParam<LineCase> {};

// Draws each line once with MoveTo and LineTo and once as a two-point polyline, which must paint
// the same pixels.
TEST_P(LinePixels, PaintsExactlyTheseAndNotTheEndPoint) {
    const LineCase& c = GetParam();
    TBitmap moved, polyline;
    for (TBitmap* b : {&moved, &polyline}) {
        b->SetSize(8, 8);
        FillSurface(*b->Surface(), White);
        b->Canvas()->Pen()->SetColor(clBlack);
    }
    moved.Canvas()->MoveTo(c.From.X, c.From.Y);
    moved.Canvas()->LineTo(c.To.X, c.To.Y);
    const TPoint both[] = {c.From, c.To};
    polyline.Canvas()->Polyline(both);

    EXPECT_EQ(ChangedPixels(*moved.Surface(), White), SortedByRow(c.Painted));
    EXPECT_EQ(ChangedPixels(*polyline.Surface(), White), SortedByRow(c.Painted));
    // The pen moves to the end point although that pixel is not painted, also when it lies far off
    // the surface.
    EXPECT_EQ(moved.Canvas()->PenPos(), c.To);
}

// Each step along the longer axis rounds the other coordinate. For (0, 0) to (6, 2), x = 1 gives
// 1/3 and stays in row 0, x = 2 gives 2/3 and goes to row 1, and x = 5 gives 5/3 and goes to row
// 2. Steep does the same with the axes exchanged. The clipped rows must keep the slope of the
// whole line, and the huge ones have extents of 2^32 - 1, which do not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Canvas, LinePixels,
    testing::Values(
        LineCase{"Rightward", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        LineCase{"Leftward", {5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        LineCase{"Downward", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
        LineCase{"Upward", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
        LineCase{"Diagonal", {0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        LineCase{"AntiDiagonal", {4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
        LineCase{"Shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        LineCase{"ShallowReversed", {6, 2}, {0, 0}, {{6, 2}, {5, 2}, {4, 1}, {3, 1}, {2, 1}, {1, 0}}},
        // Exactly halfway between two rows the step goes to the farther one.
        LineCase{"ShallowHalfway", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        LineCase{"Steep", {1, 0}, {3, 5}, {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {3, 4}}},
        LineCase{"SinglePoint", {3, 3}, {3, 3}, {}},
        LineCase{"ClippedBothEnds", {-3, 5}, {12, 5}, Row(5, 0, 7)},
        LineCase{"ColumnClippedBothEnds", {2, -3}, {2, 12}, Column(2, 0, 7)},
        LineCase{"ColumnUpwardFromBelow", {6, 12}, {6, 3}, Column(6, 4, 7)},
        LineCase{"ColumnLeftOfTheSurface", {-1, 0}, {-1, 6}, {}},
        LineCase{"ColumnRightOfTheSurface", {8, 0}, {8, 6}, {}},
        LineCase{"EndsOffSurface", {5, 6}, {9, 10}, {{5, 6}, {6, 7}}},
        LineCase{"EntirelyOutside", {-5, -5}, {-1, 20}, {}},
        LineCase{"HugeHorizontal", {INT_MIN, 1}, {INT_MAX, 1}, Row(1, 0, 7)},
        LineCase{"HugeReversed", {INT_MAX, 3}, {INT_MIN, 3}, Row(3, 0, 7)},
        LineCase{"HugeDiagonal", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
                 {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        // 2^32 - 1 rows for 8 columns: the surface sits in the middle, at column 4.
        LineCase{"HugeSteep", {0, INT_MIN}, {8, INT_MAX},
                 {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------

struct PenCase {
    // A pen whose lines must look the same whether they are clipped, moved or neither.
    const char* Name;
    TPenStyle Style;
    std::int32_t Width;
};

// Clipping and moving the origin must not change which pixels a line paints: every segment
// between a set of points on and off a 24 x 24 surface is drawn plainly, through a clip
// rectangle and through a moved origin, and the three images must agree.
class ClipAgreement : public testing::TestWithParam<PenCase> {};

TEST_P(ClipAgreement, ClippedAndMovedLinesPaintTheSamePixels) {
    const PenCase& pen = GetParam();
    const TPoint points[] = {{-7, 3}, {2, 2}, {20, 5}, {11, -9}, {30, 30}, {5, 17}, {23, 0}, {12, 12}, {-40, 61}};
    const TRect clip{5, 4, 17, 19};
    const TPoint origin{3, -2};
    // Takes every ordered pair of the nine points, 81 lines, which includes both directions and
    // lines of no length.
    for (const TPoint& a : points) {
        for (const TPoint& b : points) {
            TBitmap plain, clipped, moved;
            for (TBitmap* bitmap : {&plain, &clipped, &moved}) {
                bitmap->SetSize(24, 24);
                FillSurface(*bitmap->Surface(), White);
                bitmap->Canvas()->Pen()->SetColor(clBlack);
                bitmap->Canvas()->Pen()->SetStyle(pen.Style);
                bitmap->Canvas()->Pen()->SetWidth(pen.Width);
            }
            SetDCClip(clipped.Canvas()->Handle(), &clip);
            SetDCOrigin(moved.Canvas()->Handle(), origin);

            plain.Canvas()->MoveTo(a.X, a.Y);
            plain.Canvas()->LineTo(b.X, b.Y);
            clipped.Canvas()->MoveTo(a.X, a.Y);
            clipped.Canvas()->LineTo(b.X, b.Y);
            // Subtracting the origin here cancels its addition by the canvas. Point (2, 2) with
            // origin (3, -2) is passed as (-1, 4) and lands on (2, 2) again.
            moved.Canvas()->MoveTo(a.X - origin.X, a.Y - origin.Y);
            moved.Canvas()->LineTo(b.X - origin.X, b.Y - origin.Y);

            // Adds the end points to any failure below, as the pixel lists alone do not tell which
            // of the 81 lines failed.
            SCOPED_TRACE(testing::Message() << "from (" << a.X << "," << a.Y << ") to (" << b.X << "," << b.Y << ")");
            std::vector<TPoint> insideClip;
            // The expected clipped image is the plain one with the outside pixels dropped. A line
            // restarted at the clip edge would round differently or shift its dashes, and would
            // fail here.
            for (const TPoint& p : ChangedPixels(*plain.Surface(), White)) {
                if (p.X >= clip.Left && p.X < clip.Right && p.Y >= clip.Top && p.Y < clip.Bottom) insideClip.push_back(p);
            }
            EXPECT_EQ(ChangedPixels(*clipped.Surface(), White), insideClip);
            EXPECT_EQ(ChangedPixels(*moved.Surface(), White), ChangedPixels(*plain.Surface(), White));
        }
    }
}

// The dashed pens show whether the pattern keeps its phase across a clip, and the wide pen whether
// pixels survive when the line's centre is outside the clip but its edge is inside.
INSTANTIATE_TEST_SUITE_P(Canvas, ClipAgreement,
                         testing::Values(PenCase{"Solid", psSolid, 1}, PenCase{"Dash", psDash, 1},
                                         PenCase{"Dot", psDot, 1}, PenCase{"DashDotDot", psDashDotDot, 1},
                                         PenCase{"Wide", psSolid, 3}),
                         [](const testing::TestParamInfo<PenCase>& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------

struct StyleCase {
    // One line drawn with a given style and width on a 16 x 8 surface, with the pixels it should
    // leave.
    const char* Name;
    TPenStyle Style;
    std::int32_t Width;
    TPoint From;
    TPoint To;
    std::vector<TPoint> Painted;
};

class PenShapes : public testing::TestWithParam<StyleCase> {};

TEST_P(PenShapes, PaintTheirPattern) {
    const StyleCase& c = GetParam();
    TBitmap bitmap;
    bitmap.SetSize(16, 8);
    FillSurface(*bitmap.Surface(), White);
    bitmap.Canvas()->Pen()->SetColor(clBlack);
    bitmap.Canvas()->Pen()->SetStyle(c.Style);
    bitmap.Canvas()->Pen()->SetWidth(c.Width);
    bitmap.Canvas()->MoveTo(c.From.X, c.From.Y);
    bitmap.Canvas()->LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(ChangedPixels(*bitmap.Surface(), White), SortedByRow(c.Painted));
}

// Right and bottom are left out here, unlike the inclusive ends of Row and Column.
std::vector<TPoint> Block(int left, int top, int right, int bottom) {
    std::vector<TPoint> points;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) points.push_back(TPoint{x, y});
    return points;
}

// Dots are three pixels on and three off. A start at x = -4 paints steps 0 to 2, 6 to 8 and 12 to
// 14; the first group is off the surface and the others land on x = 2 to 4 and 8 to 10. A wide pen
// stamps a square at each step but not at the end point. Width 3 reaches one pixel to each side,
// so steps x = 1 to 4 cover columns 0 to 5. Width 2 extends right and down only, so steps 0 to 7
// cover columns 0 to 8.
INSTANTIATE_TEST_SUITE_P(
    Canvas, PenShapes,
    testing::Values(
        StyleCase{"ClearPenPaintsNothing", psClear, 1, {0, 1}, {12, 1}, {}},
        StyleCase{"DotsOfThree", psDot, 1, {0, 1}, {12, 1}, {{0, 1}, {1, 1}, {2, 1}, {6, 1}, {7, 1}, {8, 1}}},
        // The pattern counts from the line's start, also where that start is clipped away.
        StyleCase{"DotsFromAClippedStart", psDot, 1, {-4, 1}, {12, 1}, {{2, 1}, {3, 1}, {4, 1}, {8, 1}, {9, 1}, {10, 1}}},
        StyleCase{"DotsOnAReversedLine", psDot, 1, {12, 1}, {0, 1}, {{12, 1}, {11, 1}, {10, 1}, {6, 1}, {5, 1}, {4, 1}}},
        StyleCase{"DashDot", psDashDot, 1, {0, 2}, {16, 2}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {15, 2}}},
        StyleCase{"InsideFrameIsSolid", psInsideFrame, 1, {0, 1}, {4, 1}, Row(1, 0, 3)},
        StyleCase{"WideHorizontalIsASquareSwept", psSolid, 3, {1, 3}, {5, 3}, Block(0, 2, 6, 5)},
        StyleCase{"WideDiagonal", psSolid, 2, {1, 1}, {4, 4},
                  {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}, {4, 4}}},
        StyleCase{"WidePensAreSolid", psDot, 2, {0, 0}, {8, 0}, Block(0, 0, 9, 2)}),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------

struct ModeCase {
    // A pen mode with the colour it gives for the fixed pen and destination colours of the test.
    TPenMode Mode;
    const char* Name;
    TColor Expected;
};

// Pen 0x33CCF0 on destination 0x55AA0F: distinct bytes per channel catch channel mix-ups.
class PenModes : public testing::TestWithParam<ModeCase> {};

TEST_P(PenModes, CombinePenAndDestinationOnEveryKindOfLine) {
    const ModeCase& c = GetParam();
    constexpr TColor Destination = 0x55AA0F;
    // Eleven pixels in a row: whole blocks of eight and a remainder take different paths.
    const struct {
        TPoint From, To;
        std::vector<TPoint> Painted;
    } lines[] = {{{1, 1}, {12, 1}, Row(1, 1, 11)},
                 {{1, 1}, {1, 4}, {{1, 1}, {1, 2}, {1, 3}}},
                 {{1, 1}, {4, 3}, {{1, 1}, {2, 2}, {3, 2}}}};
    for (const auto& line : lines) {
        TBitmap bitmap;
        bitmap.SetSize(14, 6);
        FillSurface(*bitmap.Surface(), Destination);
        bitmap.Canvas()->Pen()->SetColor(0x33CCF0);
        bitmap.Canvas()->Pen()->SetMode(c.Mode);
        bitmap.Canvas()->MoveTo(line.From.X, line.From.Y);
        bitmap.Canvas()->LineTo(line.To.X, line.To.Y);
        for (const TPoint& p : line.Painted) {
            EXPECT_EQ(bitmap.Canvas()->Pixels(p.X, p.Y), c.Expected) << "at (" << p.X << "," << p.Y << ")";
        }
        // The omitted end point catches a horizontal block that writes one pixel too many.
        EXPECT_EQ(bitmap.Canvas()->Pixels(line.To.X, line.To.Y), Destination);
        // No line passes through this corner, so it must keep the background in each mode.
        EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), Destination);
    }
}

// The names tell which operand is inverted. MergePenNot is pen OR NOT destination: 0x33 | 0xAA =
// 0xBB, 0xCC | 0x55 = 0xDD, 0xF0 | 0xF0 = 0xF0. MaskNotPen is NOT pen AND destination: 0xCC & 0x55
// = 0x44, 0x33 & 0xAA = 0x22, 0x0F & 0x0F = 0x0F. Nop keeps the destination.
INSTANTIATE_TEST_SUITE_P(Canvas, PenModes,
                         testing::Values(ModeCase{pmBlack, "Black", 0x000000}, ModeCase{pmWhite, "White", 0xFFFFFF},
                                         ModeCase{pmNop, "Nop", 0x55AA0F}, ModeCase{pmNot, "Not", 0xAA55F0},
                                         ModeCase{pmCopy, "Copy", 0x33CCF0}, ModeCase{pmNotCopy, "NotCopy", 0xCC330F},
                                         ModeCase{pmMergePenNot, "MergePenNot", 0xBBDDF0},
                                         ModeCase{pmMaskPenNot, "MaskPenNot", 0x2244F0},
                                         ModeCase{pmMergeNotPen, "MergeNotPen", 0xDDBB0F},
                                         ModeCase{pmMaskNotPen, "MaskNotPen", 0x44220F},
                                         ModeCase{pmMerge, "Merge", 0x77EEFF}, ModeCase{pmNotMerge, "NotMerge", 0x881100},
                                         ModeCase{pmMask, "Mask", 0x118800}, ModeCase{pmNotMask, "NotMask", 0xEE77FF},
                                         ModeCase{pmXor, "Xor", 0x6666FF}, ModeCase{pmNotXor, "NotXor", 0x999900}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------

TEST(Canvas, PolylinePaintsEveryInnerPointOnce) {
    // With an inverting pen, a corner painted twice would come back to the background.
    TBitmap bitmap;
    bitmap.SetSize(6, 6);
    FillSurface(*bitmap.Surface(), White);
    bitmap.Canvas()->Pen()->SetMode(pmNotXor);  // black pen: inverts
    // Puts the pen at a point off the path, so the last check can show that Polyline neither
    // starts from the pen position nor moves it.
    bitmap.Canvas()->MoveTo(5, 5);
    const TPoint path[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
    bitmap.Canvas()->Polyline(path);
    // The corners (3, 0) and (3, 3) appear, so each was inverted an odd number of times. The final
    // point (0, 3) is missing, as at the end of a single line.
    EXPECT_EQ(ChangedPixels(*bitmap.Surface(), White),
              SortedByRow({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}}));
    EXPECT_EQ(bitmap.Canvas()->PenPos(), (TPoint{5, 5}));
}

TEST(Canvas, LineSegmentsPaintWhatAMoveToLineToPerSegmentPaints) {
    // An inverting pen shows every segment, one painted twice included; some run off the surface.
    const TSegment segments[] = {{{1, 1}, {1, 6}}, {{0, 3}, {7, 3}}, {{1, 1}, {1, 6}}, {{6, 0}, {2, 7}},
                                 {{-4, 5}, {12, 5}}, {{5, -9}, {5, 2}}, {{3, 3}, {3, 3}}};
    TBitmap single, together;
    for (TBitmap* b : {&single, &together}) {
        b->SetSize(8, 8);
        FillSurface(*b->Surface(), White);
        // XOR makes overlaps visible: the first and third segments are the same and cancel out, so
        // a batch that merged duplicates would give a different image.
        b->Canvas()->Pen()->SetMode(pmXor);
        b->Canvas()->Pen()->SetColor(0x3366CC);
    }
    for (const TSegment& s : segments) {
        single.Canvas()->MoveTo(s.From.X, s.From.Y);
        single.Canvas()->LineTo(s.To.X, s.To.Y);
    }
    together.Canvas()->LineSegments(segments);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(together.Surface()->Pixel(x, y), single.Surface()->Pixel(x, y)) << x << "," << y;
    // The batch call has to leave the pen at the end of its last segment, as the separate LineTo
    // calls do, even though that segment has no length.
    EXPECT_EQ(together.Canvas()->PenPos(), single.Canvas()->PenPos());
}

// The pen settings shared by both drawings; the colour comes from each segment instead.
struct ColoredCase {
    std::string Name;
    TPenMode Mode;
    TPenStyle Style;
    std::int32_t Width;
};

class ColoredSegments : public testing::TestWithParam<ColoredCase> {};

TEST_P(ColoredSegments, PaintWhatAColorWriteAndMoveToLineToPerSegmentPaint) {
    // More segments than one batch of the canvas, overlapping, some off the surface or of no length;
    // the colours include a system colour, which must be resolved like the pen's own.
    std::vector<TSegment> segments;
    std::vector<TColor> colors;
    // The remainders spread the points over and beyond the left edge of the 14 x 12 surface in a
    // repeatable way. The largest computed colour, for i = 69, still fits in 24 bits, so clBtnFace
    // is the only system colour among them.
    for (int i = 0; i < 70; ++i) {
        segments.push_back(TSegment{{i % 13 - 2, i % 7}, {(i * 5) % 17 - 3, (i * 3) % 11}});
        colors.push_back(i % 9 == 4 ? clBtnFace : static_cast<TColor>(0x10204 * i + 0x30));
    }
    // Paints nothing, but still decides the final pen position and the final pen colour, 0x123456,
    // which the checks at the end compare.
    segments.push_back(TSegment{{4, 4}, {4, 4}});
    colors.push_back(0x123456);
    TBitmap single, together;
    for (TBitmap* b : {&single, &together}) {
        b->SetSize(14, 12);
        FillSurface(*b->Surface(), White);
        b->Canvas()->Pen()->SetMode(GetParam().Mode);
        b->Canvas()->Pen()->SetStyle(GetParam().Style);
        b->Canvas()->Pen()->SetWidth(GetParam().Width);
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // The reference drawing sets the pen colour before each segment, so order matters wherever
        // segments overlap.
        single.Canvas()->Pen()->SetColor(colors[i]);
        single.Canvas()->MoveTo(segments[i].From.X, segments[i].From.Y);
        single.Canvas()->LineTo(segments[i].To.X, segments[i].To.Y);
    }
    // The two lists run in parallel: colors[i] belongs to segments[i], and both hold 71 entries.
    together.Canvas()->ColoredSegments(segments, colors);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x)
            ASSERT_EQ(together.Surface()->Pixel(x, y), single.Surface()->Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(together.Canvas()->PenPos(), single.Canvas()->PenPos());
    // The call must leave the last segment's colour in the pen, just as the separate colour writes
    // do.
    EXPECT_EQ(together.Canvas()->Pen()->Color(), single.Canvas()->Pen()->Color());
}

// Copy shows the drawing order, the XOR modes show repeated painting, the dashed pen shows whether
// the pattern restarts with each segment, and the wide pen covers lines more than one pixel thick.
INSTANTIATE_TEST_SUITE_P(Pens, ColoredSegments,
                         testing::Values(ColoredCase{"Copy", pmCopy, psSolid, 1},
                                         ColoredCase{"Xor", pmXor, psSolid, 1},
                                         ColoredCase{"DashedNotXor", pmNotXor, psDashDot, 1},
                                         ColoredCase{"WideMask", pmMask, psSolid, 3}),
                         zelk_test::RowName{});

// A canvas may be used before it has a surface: drawing is ignored and reading gives clNone. The
// same canvas starts to work once a surface is set.
TEST(Canvas, WithoutASurfaceDrawsNothingAndReadsClNone) {
    TCanvas canvas;
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 5);
    canvas.FillRect(TRect{0, 0, 5, 5});
    canvas.SetPixels(1, 1, clRed);
    EXPECT_EQ(canvas.Pixels(1, 1), clNone);

    TSurface surface(3, 3);
    canvas.SetSurface(&surface);
    canvas.SetPixels(1, 1, clRed);
    EXPECT_EQ(canvas.Pixels(1, 1), clRed);
    // Reads the surface directly, to show that the canvas wrote to the surface it was given.
    EXPECT_EQ(surface.Pixel(1, 1), clRed);
}

}  // namespace
