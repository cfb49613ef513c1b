/*
 * Checks how a canvas shares its device context with a caller who also selects fonts and colours
 * into it. Each test draws or measures through the canvas, changes something on the handle or on
 * the canvas's brush or font, then reads pixels, text widths or the selected object to see whose
 * setting is in force. A caller's setting must outlast a brush change and give way once the canvas
 * font changes. Two tests also compare the GDI object count before and after a scope, so whatever
 * is created inside it must be released there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"
#include "tests/TestSupport.h"
#include "tests/platform/PixelProbe.h"

namespace {

using zelk_test::PrintTo;

constexpr TColor White = 0xFFFFFF;

// Rows count downwards, so the largest Y is the lowest row that differs from white. With no
// changed pixel the result stays -1, which fails a greater-than check instead of passing as row 0.
int InkBottom(const TSurface& surface) {
    int bottom = -1;
    for (const TPoint& p : ChangedPixels(surface, White)) bottom = std::max(bottom, p.Y);
    return bottom;
}

bool HasPixel(const TSurface& surface, TColor rgb) {
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) == rgb) return true;
    return false;
}

TEST(CanvasText, AFontSelectedByTheCallerStaysInUseUntilTheCanvasFontChanges) {
    const std::size_t before = GdiObjectCount();
    {
        TBitmap bitmap;
        bitmap.SetSize(200, 60);
        FillSurface(*bitmap.Surface(), White);
        TCanvas* canvas = bitmap.Canvas();
        // Measured before the caller selects a font, so it is the baseline for the canvas's own
        // font, and that font is already in use when the caller replaces it.
        const std::int32_t small = canvas->TextWidth("MMMM");

        TFont large;
        large.SetName("DejaVu Sans");
        // A negative height asks for the character height, without internal leading, so this is a
        // 40 pixel font.
        large.SetHeight(-40);
        const LOGFONT record = ToLogFont(large);
        const HFONT callers = CreateFontIndirect(&record);
        const HDC dc = canvas->Handle();
        const HGDIOBJ previous = SelectObject(dc, callers);
        ASSERT_NE(previous, nullptr);

        const std::int32_t wide = canvas->TextWidth("MMMM");
        EXPECT_GT(wide, 2 * small);
        // Brush changes must not make the canvas select its own font again; the width, the written
        // text and the selected object each check that.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Brush()->SetColor(clBlue);
        EXPECT_EQ(canvas->TextWidth("MMMM"), wide);
        canvas->TextOut(0, 0, "M");
        EXPECT_GT(InkBottom(*bitmap.Surface()), 25) << "TextOut wrote with the small font";
        EXPECT_EQ(GetCurrentObject(canvas->Handle()), callers);

        // Only now may the canvas take the context back. The measurement that follows makes it
        // select its own font before the selected object is read.
        canvas->Font()->SetHeight(-12);
        EXPECT_LT(canvas->TextWidth("MMMM"), wide);
        EXPECT_NE(GetCurrentObject(dc), callers);
        // GDI refuses to delete a font that is still selected into a context, so success shows it
        // was released. The deletion is also needed for the object count to balance.
        EXPECT_TRUE(DeleteObject(callers)) << "the canvas should have selected the caller's font out";
    }
    EXPECT_EQ(GdiObjectCount(), before);
}

TEST(CanvasText, ATextColourSetByTheCallerSurvivesABrushChangeButNotAFontChange) {
    TBitmap bitmap;
    bitmap.SetSize(80, 60);
    FillSurface(*bitmap.Surface(), White);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetName("DejaVu Sans");
    canvas->Font()->SetHeight(-40);
    canvas->Font()->SetColor(clBlack);
    // Set after the font colour and directly on the context, so red and black now disagree and the
    // pixels show which one is used.
    SetTextColor(canvas->Handle(), clRed);

    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(2, 2, "M");
    EXPECT_TRUE(HasPixel(*bitmap.Surface(), clRed));
    EXPECT_FALSE(HasPixel(*bitmap.Surface(), clBlack));

    // The bitmap is not refilled, so red may remain from the first letter; the checks below look
    // only for green.
    canvas->Font()->SetColor(clGreen);
    canvas->TextOut(2, 2, "M");
    EXPECT_EQ(GetTextColor(canvas->Handle()), clGreen);
    EXPECT_TRUE(HasPixel(*bitmap.Surface(), clGreen));
}

struct BackgroundCase {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    TBrushStyle Style;
    TColor CellCorner;
};

class TextBackground : public testing::TestWithParam<BackgroundCase> {};

TEST_P(TextBackground, FollowsTheBrushStyle) {
    TBitmap bitmap;
    bitmap.SetSize(40, 30);
    FillSurface(*bitmap.Surface(), White);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetHeight(-16);
    canvas->TextOut(0, 0, "M");  // makes the font and background valid before the change
    // Wipes the first letter and its background; otherwise the clear brush case would read what
    // the first call left in the corner.
    FillSurface(*bitmap.Surface(), White);
    canvas->Brush()->SetColor(clBlue);
    canvas->Brush()->SetStyle(GetParam().Style);
    canvas->TextOut(0, 0, "M");
    EXPECT_EQ(canvas->Pixels(0, 0), GetParam().CellCorner);
}

INSTANTIATE_TEST_SUITE_P(Canvas, TextBackground,
                         testing::Values(BackgroundCase{"SolidBrushFillsTheCell", bsSolid, clBlue},
                                         BackgroundCase{"ClearBrushLeavesIt", bsClear, White}),
                         [](const testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.Name); });

TEST(CanvasText, MeasuresWithoutMovingThePen) {
    TBitmap bitmap;
    bitmap.SetSize(40, 30);
    TCanvas* canvas = bitmap.Canvas();
    canvas->MoveTo(7, 9);
    canvas->TextOut(0, 0, "Tg");
    EXPECT_EQ(canvas->PenPos(), (TPoint{7, 9}));
    EXPECT_EQ(canvas->TextWidth(""), 0);
    EXPECT_GT(canvas->TextWidth("MM"), canvas->TextWidth("M"));
    EXPECT_EQ(canvas->TextHeight("Tg"), canvas->TextExtent("Tg").cy);
    EXPECT_GT(canvas->TextHeight("Tg"), 0);
}

TEST(CanvasText, OwnsExactlyOneFontAndFreesIt) {
    const std::size_t before = GdiObjectCount();
    {
        // The surface is declared before the canvas that points to it, so the canvas is destroyed
        // first.
        TSurface surface(10, 10);
        TCanvas canvas(&surface);
        canvas.TextWidth("x");
        canvas.Font()->SetHeight(-20);
        canvas.TextWidth("x");
        canvas.Font()->SetStyle(TFontStyles{fsBold});
        // Three font states have been used by now, yet the count may be only one higher, so each
        // replaced font must already be freed.
        canvas.Handle();
        EXPECT_EQ(GdiObjectCount(), before + 1);
    }
    EXPECT_EQ(GdiObjectCount(), before);
}

}  // namespace
