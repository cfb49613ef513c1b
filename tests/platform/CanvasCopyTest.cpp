/*
 * Checks copying between canvases: scaling, mirroring, clipping, overlapping copies, copy modes,
 * and copies that treat one colour as transparent. Most sources are painted by Coordinates, so
 * each pixel's colour names its own position and a wrong sample shows up as a wrong colour.
 * Targets start in Grey, which no coordinate colour equals, so an untouched pixel is told apart
 * from a copied one. Table rows drive the column mapping and the copy modes, and the remaining
 * tests cover rows, origins, system colours and copies within one bitmap.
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

// A bitmap whose every pixel tells where it is: red = 16 * x + 1, green = 16 * y + 1, blue 0x80.
void Coordinates(TBitmap& bitmap, int width, int height) {
    // Both dimensions must stay at 16 or below, as 16 * 15 + 1 = 241 is the last value that fits
    // in a channel.
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.Surface()->SetPixel(x, y, 0x800000 | ((16 * y + 1) << 8) | (16 * x + 1));
}

// The colour Coordinates gives to (x, y). At(2, 1) has red 33 and green 17, so it is 0x801121.
TColor At(int x, int y) { return 0x800000 | ((16 * y + 1) << 8) | (16 * x + 1); }

// Its blue byte is 0x50 where coordinate colours have 0x80, so the two cannot be confused.
constexpr TColor Grey = 0x505050;

// Resizes and fills the caller's bitmap, and returns the same object.
TBitmap& Blank(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    FillSurface(*bitmap.Surface(), Grey);
    return bitmap;
}

// Each expected row lists source coordinates (or -1 for "left alone") for the destination
// pixels x = 0.. of a 6 x 1 strip.
struct CopyCase {
    const char* Name;
    TRect Dest;
    TRect Src;
    // Needs six entries, because the test reads one for each target pixel.
    std::vector<int> SourceColumns;
};

class CopyRectColumns : public testing::TestWithParam<CopyCase> {};

// Copies from a 4 x 1 source of coordinate colours onto a grey 6 x 1 target, then looks up the
// expected colour of each column.
TEST_P(CopyRectColumns, TakeTheNearestSourcePixel) {
    const CopyCase& c = GetParam();
    TBitmap source, target;
    Coordinates(source, 4, 1);
    Blank(target, 6, 1);
    target.Canvas()->CopyRect(c.Dest, source.Canvas(), c.Src);
    for (int x = 0; x < 6; ++x) {
        const int column = c.SourceColumns[static_cast<std::size_t>(x)];
        EXPECT_EQ(target.Canvas()->Pixels(x, 0), column < 0 ? Grey : At(column, 0)) << "x = " << x;
    }
}

// The expected columns follow the centre of each destination pixel. In Halved, centre 0.5 scales
// by 4 / 2 to 1.0 and takes column 1, and centre 1.5 scales to 3.0 and takes column 3. In Mirrored
// the destination runs from 4 down to 0, so x = 0 takes column 3. The widths in HugeRectangles are
// 2^32 - 1, too large for 32-bit arithmetic, yet the mapping stays one to one.
INSTANTIATE_TEST_SUITE_P(
    Canvas, CopyRectColumns,
    testing::Values(CopyCase{"SameSize", {1, 0, 4, 1}, {1, 0, 4, 1}, {-1, 1, 2, 3, -1, -1}},
                    CopyCase{"Shifted", {0, 0, 2, 1}, {2, 0, 4, 1}, {2, 3, -1, -1, -1, -1}},
                    CopyCase{"Doubled", {0, 0, 6, 1}, {0, 0, 3, 1}, {0, 0, 1, 1, 2, 2}},
                    CopyCase{"Halved", {0, 0, 2, 1}, {0, 0, 4, 1}, {1, 3, -1, -1, -1, -1}},
                    CopyCase{"Mirrored", {4, 0, 0, 1}, {0, 0, 4, 1}, {3, 2, 1, 0, -1, -1}},
                    // Source pixels left of the surface do not exist: their destination stays.
                    CopyCase{"SourcePartlyOutside", {0, 0, 4, 1}, {-2, 0, 2, 1}, {-1, -1, 0, 1, -1, -1}},
                    CopyCase{"DestinationPartlyOutside", {4, 0, 8, 1}, {0, 0, 4, 1}, {-1, -1, -1, -1, 0, 1}},
                    CopyCase{"EmptyDestination", {2, 0, 2, 1}, {0, 0, 4, 1}, {-1, -1, -1, -1, -1, -1}},
                    CopyCase{"HugeRectangles", {INT32_MIN, 0, INT32_MAX, 1}, {INT32_MIN, 0, INT32_MAX, 1},
                             {0, 1, 2, 3, -1, -1}}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.Name); });

// Doubling in both directions turns each source pixel into a 2 x 2 block, hence the halved
// coordinates in the expectation.
TEST(Canvas, CopyRectStretchesRowsLikeColumns) {
    TBitmap source, target;
    Coordinates(source, 2, 2);
    Blank(target, 4, 4);
    target.Canvas()->CopyRect(TRect{0, 0, 4, 4}, source.Canvas(), TRect{0, 0, 2, 2});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(target.Canvas()->Pixels(x, y), At(x / 2, y / 2)) << x << "," << y;
}

TEST(Canvas, CopyRectFollowsBothOriginsAndTheTargetClip) {
    TBitmap source, target;
    Coordinates(source, 4, 4);
    Blank(target, 4, 4);
    SetDCOrigin(source.Canvas()->Handle(), TPoint{1, 1});   // logical (0, 0) is source pixel (1, 1)
    SetDCOrigin(target.Canvas()->Handle(), TPoint{0, 2});   // logical (0, 0) is target pixel (0, 2)
    const TRect clip{0, 0, 4, 3};
    SetDCClip(target.Canvas()->Handle(), &clip);
    // Reads source pixels (1, 1) to (2, 2) and aims at target rows 2 and 3. The clip ends before
    // row 3, so only the first source row arrives.
    target.Canvas()->CopyRect(TRect{0, 0, 2, 2}, source.Canvas(), TRect{0, 0, 2, 2});
    EXPECT_EQ(target.Surface()->Pixel(0, 2), At(1, 1));
    EXPECT_EQ(target.Surface()->Pixel(1, 2), At(2, 1));
    EXPECT_EQ(target.Surface()->Pixel(0, 3), Grey);  // clipped away
}

TEST(Canvas, CopyRectWithinOneCanvasReadsTheOldPixels) {
    TBitmap bitmap;
    Coordinates(bitmap, 5, 1);
    // Source and destination overlap by three pixels. Copying from left to right in place would
    // repeat pixel 0 across the whole row.
    bitmap.Canvas()->CopyRect(TRect{1, 0, 5, 1}, bitmap.Canvas(), TRect{0, 0, 4, 1});
    for (int x = 1; x < 5; ++x) EXPECT_EQ(bitmap.Canvas()->Pixels(x, 0), At(x - 1, 0)) << x;
}

// Whole rows of equal width lie end to end in both surfaces, where a copy may take them as one
// run: each row must still land on its own row, rows outside the source stay as they were, and
// the copy mode still applies pixel by pixel.
TEST(Canvas, CopyRectOfWholeRowsPutsEachRowInItsPlace) {
    // One copy of full-width rows from a 4 x 5 source to a 4 x 6 target.
    struct Case {
        const char* Name;
        TRect Dest;
        TRect Src;
        std::int32_t Mode;
        int RowShift;  // target row y shows source row y - RowShift
    };
    // The second and third rows ask for one source row too many, above or below the surface. The
    // matching target row, 0 or 5, has to stay grey.
    const Case cases[] = {
        {"down one row", TRect{0, 1, 4, 6}, TRect{0, 0, 4, 5}, cmSrcCopy, 1},
        {"source starts above its top", TRect{0, 0, 4, 6}, TRect{0, -1, 4, 5}, cmSrcCopy, 1},
        {"source ends below its bottom", TRect{0, 0, 4, 6}, TRect{0, 0, 4, 6}, cmSrcCopy, 0},
        {"inverting", TRect{0, 1, 4, 6}, TRect{0, 0, 4, 5}, cmSrcInvert, 1},
    };
    for (const Case& c : cases) {
        TBitmap source, target;
        Coordinates(source, 4, 5);
        Blank(target, 4, 6);
        target.Canvas()->SetCopyMode(c.Mode);
        target.Canvas()->CopyRect(c.Dest, source.Canvas(), c.Src);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 4; ++x) {
                // With a shift of 1, target row 3 comes from source row 2, and row 0 from row -1,
                // which does not exist.
                const int from = y - c.RowShift;
                TColor expected = Grey;
                // The target was grey before the copy, so the inverting mode gives the source
                // colour XOR Grey. Rows without a source keep plain Grey.
                if (from >= 0 && from < 5 && y >= c.Dest.Top) expected = c.Mode == cmSrcInvert ? At(x, from) ^ Grey : At(x, from);
                EXPECT_EQ(target.Canvas()->Pixels(x, y), expected) << c.Name << " at " << x << "," << y;
            }
        }
    }
}

TEST(Canvas, CopyRectOfWholeRowsWithinOneCanvasReadsTheOldRows) {
    TBitmap bitmap;
    Coordinates(bitmap, 3, 4);
    // Rows 0 to 2 move down onto rows 1 to 3. Row 0 keeps its content, and each later row must
    // show the old row above it, not one already overwritten.
    bitmap.Canvas()->CopyRect(TRect{0, 1, 3, 4}, bitmap.Canvas(), TRect{0, 0, 3, 3});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap.Canvas()->Pixels(x, y), At(x, y == 0 ? 0 : y - 1)) << x << "," << y;
}

// ---------------------------------------------------------------------------------------------

struct ModeCase {
    // A copy mode with the colour it gives for the fixed source, destination and brush colours
    // used by the test.
    const char* Name;
    std::int32_t Mode;
    TColor Expected;
};

// Source 0x33CCF0 onto destination 0x55AA0F with a brush of 0x0000FF.
class CopyModes : public testing::TestWithParam<ModeCase> {};

TEST_P(CopyModes, CombineSourceAndDestination) {
    const ModeCase& c = GetParam();
    // Eleven source pixels, copied as they are and stretched to twice their width: whole blocks
    // of eight pixels and a remainder take different paths.
    for (const int width : {11, 22}) {
        TBitmap source, target;
        source.SetSize(11, 1);
        FillSurface(*source.Surface(), 0x33CCF0);
        target.SetSize(24, 1);
        FillSurface(*target.Surface(), 0x55AA0F);
        target.Canvas()->Brush()->SetColor(0x0000FF);
        target.Canvas()->SetCopyMode(c.Mode);
        // Starts at x = 1 so that a pixel is left on either side. For width 22 the copy ends at x
        // = 22, and x = 23 is the last pixel of the target.
        target.Canvas()->CopyRect(TRect{1, 0, 1 + width, 1}, source.Canvas(), TRect{0, 0, 11, 1});
        for (int x = 1; x <= width; ++x) EXPECT_EQ(target.Canvas()->Pixels(x, 0), c.Expected) << "x = " << x;
        // These two neighbours catch a block of eight that writes past either end of the span.
        EXPECT_EQ(target.Canvas()->Pixels(0, 0), 0x55AA0F);
        EXPECT_EQ(target.Canvas()->Pixels(width + 1, 0), 0x55AA0F);
    }
}

// The results are bitwise and can be checked byte by byte. SrcErase is source AND NOT destination:
// 0x33 & 0xAA = 0x22, 0xCC & 0x55 = 0x44, 0xF0 & 0xF0 = 0xF0. MergePaint is NOT source OR
// destination: 0xCC | 0x55 = 0xDD, 0x33 | 0xAA = 0xBB, 0x0F | 0x0F = 0x0F. PatCopy takes the brush
// colour and ignores the source.
INSTANTIATE_TEST_SUITE_P(Canvas, CopyModes,
                         testing::Values(ModeCase{"SrcCopy", cmSrcCopy, 0x33CCF0},
                                         ModeCase{"NotSrcCopy", cmNotSrcCopy, 0xCC330F},
                                         ModeCase{"SrcInvert", cmSrcInvert, 0x6666FF},
                                         ModeCase{"SrcAnd", cmSrcAnd, 0x118800},
                                         ModeCase{"SrcPaint", cmSrcPaint, 0x77EEFF},
                                         ModeCase{"SrcErase", cmSrcErase, 0x2244F0},
                                         ModeCase{"MergePaint", cmMergePaint, 0xDDBB0F},
                                         ModeCase{"DstInvert", cmDstInvert, 0xAA55F0},
                                         ModeCase{"Blackness", cmBlackness, 0x000000},
                                         ModeCase{"Whiteness", cmWhiteness, 0xFFFFFF},
                                         ModeCase{"PatCopy", cmPatCopy, 0x0000FF}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.Name); });

TEST(Canvas, DrawCopiesTheWholeBitmapAtItsPlace) {
    TBitmap picture, target;
    Coordinates(picture, 2, 2);
    Blank(target, 4, 4);
    target.Canvas()->Draw(1, 2, &picture);
    // Lists the changed pixels row by row, which proves both the place and that nothing else was
    // painted.
    EXPECT_EQ(ChangedPixels(*target.Surface(), Grey), (std::vector<TPoint>{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(target.Canvas()->Pixels(2, 3), At(1, 1));
    // Adding the picture's size to this position would overflow 32 bits.
    target.Canvas()->Draw(INT32_MAX, INT32_MAX, &picture);  // nowhere on the target, harmlessly
    // A null picture draws nothing, which the unchanged count of four below confirms.
    target.Canvas()->Draw(0, 0, nullptr);
    EXPECT_EQ(ChangedPixels(*target.Surface(), Grey).size(), 4u);
}

// ---------------------------------------------------------------------------------------------

TEST(Canvas, BrushCopyPaintsTheTransparentColourWithTheBrushOrLeavesItOut) {
    constexpr TColor Key = clFuchsia;
    TBitmap picture;
    picture.SetSize(3, 1);
    picture.Surface()->SetPixel(0, 0, 0x123456);
    picture.Surface()->SetPixel(1, 0, Key);
    picture.Surface()->SetPixel(2, 0, 0x654321);
    // A solid brush replaces the key colour, while a clear brush leaves the target showing
    // through.
    for (TBrushStyle style : {bsSolid, bsClear}) {
        TBitmap target;
        Blank(target, 6, 1);
        target.Canvas()->Brush()->SetColor(clLime);
        target.Canvas()->Brush()->SetStyle(style);
        target.Canvas()->SetCopyMode(cmSrcInvert);  // BrushCopy is a plain copy whatever the mode
        // Six target columns from three source columns: the key test has to apply to both copies
        // of the middle pixel.
        target.Canvas()->BrushCopy(TRect{0, 0, 6, 1}, &picture, TRect{0, 0, 3, 1}, Key);
        const TColor keyed = style == bsClear ? Grey : clLime;
        const std::vector<TColor> expected = {0x123456, 0x123456, keyed, keyed, 0x654321, 0x654321};
        for (int x = 0; x < 6; ++x) EXPECT_EQ(target.Canvas()->Pixels(x, 0), expected[x]) << "x = " << x << ", style " << int(style);
    }
}

TEST(Canvas, BrushCopyResolvesASystemTransparentColour) {
    // The low byte of the system colour constant is the index whose value is overridden here.
    SetSystemColor(clBtnFace & 0xFF, 0x0A0B0C);
    TBitmap picture, target;
    picture.SetSize(1, 1);
    picture.Surface()->SetPixel(0, 0, 0x0A0B0C);
    Blank(target, 1, 1);
    target.Canvas()->Brush()->SetColor(clRed);
    // The picture holds the resolved value 0x0A0B0C while the key is passed as clBtnFace, so the
    // two match only once the key has been resolved.
    target.Canvas()->BrushCopy(TRect{0, 0, 1, 1}, &picture, TRect{0, 0, 1, 1}, clBtnFace);
    // The override does not belong to these bitmaps, so it has to be taken back before other tests
    // use system colours.
    ResetSystemColors();
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clRed);
}

}  // namespace
