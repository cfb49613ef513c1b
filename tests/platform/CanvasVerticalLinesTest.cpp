/*
 * Compares drawing a band of adjacent vertical lines in one call with drawing the same lines one
 * at a time. Two bitmaps get the same pattern, pen, origin and clip; one is painted by a
 * MoveTo/LineTo loop, which serves as the reference, and the other by VerticalLines. Pixels, pen
 * colour and pen position must then agree, so a shortcut for bands may not change any visible
 * result. A separate test covers columns that run out of 32-bit coordinates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/raster/Surface.h"
#include "tests/TestSupport.h"
#include "tests/platform/PixelProbe.h"

namespace {

using zelk_test::PrintTo;

// A band of vertical lines drawn at once must leave exactly what drawing them one by one with
// MoveTo/LineTo leaves: the same pixels under every pen, the same pen colour and pen position.
struct BandCase {
    const char* Name;
    TPenMode Mode;
    std::int32_t Width;
    TPenStyle Style;
    // Line i is drawn at x = Left + i, so a negative value starts the band outside the bitmap.
    std::int32_t Left;
    std::int32_t Top;
    // May be less than Top, which draws upwards, or equal to it, which gives lines without length.
    // LineTo leaves out its end point, so swapping the two does not cover the same rows.
    std::int32_t Bottom;
    std::size_t Count;
    TPoint Origin;
    // Without a value no clip is set, whereas a rectangle without area, such as 10,4,10,20, is a
    // clip that lets nothing through.
    std::optional<TRect> Clip;
};

// Different in every channel from line to line, so a line painted in a neighbour's colour shows.
std::vector<TColor> BandColors(std::size_t count) {
    std::vector<TColor> colors;
    for (std::size_t i = 0; i < count; ++i) {
        const auto k = static_cast<TColor>(i);
        colors.push_back(((k * 37 + 11) & 0xFF) | (((k * 91 + 3) & 0xFF) << 8) | (((k * 53 + 200) & 0xFF) << 16));
    }
    return colors;
}

// A background with a different value in every pixel, so inverting and mixing modes show too.
void FillPattern(TSurface& surface) {
    // Pixel (1, 2) gets 43, 26 and 5, that is 0x051A2B. The second channel alone tells rows apart
    // and the third columns, as long as neither side exceeds 256.
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            surface.SetPixel(x, y, static_cast<TColor>((x * 29 + y * 7) & 0xFF) | (static_cast<TColor>(y * 13 & 0xFF) << 8) |
                                       (static_cast<TColor>(x * 5 & 0xFF) << 16));
}

// Row by row from the top, so a mismatch at index n lies at x = n % width, y = n / width.
std::vector<TColor> Pixels(const TSurface& surface) {
    std::vector<TColor> pixels;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

class VerticalLinesBand : public testing::TestWithParam<BandCase> {};

TEST_P(VerticalLinesBand, PaintsWhatOneLineToPerColumnPaints) {
    const BandCase& c = GetParam();
    const std::vector<TColor> colors = BandColors(c.Count);
    TBitmap single, band;
    // Both bitmaps go through the same setup, so a difference at the end can come only from the
    // way the lines are drawn.
    for (TBitmap* b : {&single, &band}) {
        b->SetSize(90, 30);
        FillPattern(*b->Surface());
        TCanvas* canvas = b->Canvas();
        canvas->Pen()->SetMode(c.Mode);
        canvas->Pen()->SetWidth(c.Width);
        canvas->Pen()->SetStyle(c.Style);
        SetDCOrigin(canvas->Handle(), c.Origin);
        if (c.Clip) SetDCClip(canvas->Handle(), &*c.Clip);
    }
    // The reference goes from left to right. With a pen three pixels wide neighbouring lines
    // overlap, so this order decides which colour stays on top in copy mode.
    for (std::size_t i = 0; i < colors.size(); ++i) {
        single.Canvas()->Pen()->SetColor(colors[i]);
        single.Canvas()->MoveTo(c.Left + static_cast<std::int32_t>(i), c.Top);
        single.Canvas()->LineTo(c.Left + static_cast<std::int32_t>(i), c.Bottom);
    }
    band.Canvas()->VerticalLines(c.Left, c.Top, c.Bottom, colors);

    EXPECT_EQ(Pixels(*band.Surface()), Pixels(*single.Surface()));
    // The band call takes its colours as an argument, yet it must leave the pen with the last one,
    // as the loop does.
    EXPECT_EQ(band.Canvas()->Pen()->Color(), single.Canvas()->Pen()->Color());
    // In the Copy case the last of 21 lines is at 3 + 20, so both pens end at (23, 27). Cases that
    // paint nothing must move the pen too.
    EXPECT_EQ(band.Canvas()->PenPos(), single.Canvas()->PenPos());
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, VerticalLinesBand,
    testing::Values(
        BandCase{"Copy", pmCopy, 1, psSolid, 3, 2, 27, 21, {}, {}},
        BandCase{"Upward", pmCopy, 1, psSolid, 3, 27, 2, 21, {}, {}},
        BandCase{"NoLength", pmCopy, 1, psSolid, 3, 9, 9, 21, {}, {}},
        BandCase{"WiderThanOneBatch", pmCopy, 1, psSolid, -5, 0, 30, 85, {}, {}},
        BandCase{"PastEveryEdge", pmCopy, 1, psSolid, -10, -4, 40, 120, {}, {}},
        BandCase{"Xor", pmXor, 1, psSolid, 3, 2, 27, 21, {}, {}},
        BandCase{"NotXorUpward", pmNotXor, 1, psSolid, 3, 27, 2, 70, {}, {}},
        BandCase{"Mask", pmMask, 1, psSolid, 0, 0, 30, 90, {}, {}},
        BandCase{"Nop", pmNop, 1, psSolid, 3, 2, 27, 21, {}, {}},
        BandCase{"InsideFrame", pmCopy, 1, psInsideFrame, 3, 2, 27, 21, {}, {}},
        BandCase{"WidePenOverlaps", pmCopy, 3, psSolid, 3, 2, 27, 21, {}, {}},
        BandCase{"WideXor", pmXor, 3, psSolid, 3, 2, 27, 21, {}, {}},
        BandCase{"Dashed", pmCopy, 1, psDash, 3, 0, 30, 21, {}, {}},
        BandCase{"Clear", pmCopy, 1, psClear, 3, 2, 27, 21, {}, {}},
        BandCase{"MovedOrigin", pmCopy, 1, psSolid, 3, 2, 27, 21, TPoint{40, 5}, {}},
        BandCase{"Clipped", pmXor, 1, psSolid, 0, 0, 30, 90, TPoint{-3, 1}, TRect{10, 4, 50, 20}},
        BandCase{"EmptyClip", pmCopy, 1, psSolid, 0, 0, 30, 90, {}, TRect{10, 4, 10, 20}}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.Name); });

TEST(VerticalLines, LinesNearTheEndOfTheCoordinateRangeStopThere) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    FillPattern(*bitmap.Surface());
    const std::vector<TColor> before = Pixels(*bitmap.Surface());
    const std::vector<TColor> colors = BandColors(10);
    // Ten colours are passed but only three columns exist, INT32_MAX - 2 to INT32_MAX; a fourth
    // would overflow. All three lie far right of the 4 pixel bitmap, so no pixel may change.
    bitmap.Canvas()->VerticalLines(INT32_MAX - 2, 0, 4, colors);
    EXPECT_EQ(Pixels(*bitmap.Surface()), before);
    // The last line that has a coordinate is the one at INT32_MAX, the third.
    EXPECT_EQ(bitmap.Canvas()->PenPos(), (TPoint{INT32_MAX, 4}));
    // The colour stops with the position: it belongs to the third line, not to the last of the ten
    // entries.
    EXPECT_EQ(bitmap.Canvas()->Pen()->Color(), colors[2]);
}

}  // namespace
