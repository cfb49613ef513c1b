// The font the numbers are written with, and what a drawing pass leaves behind: no GDI object, the
// device context's own font back in place, no glyph rasterised twice, nothing after a bad Kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text/FontFace_p.h"
#include "platform/core/SysUtils.h"
#include "tests/ruler/ScaleProbe.h"
#include "tests/ruler/TextOutRecorder.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct NumFontRow {
    const char* Name;
    TFontStyles style;
    TFontPitch pitch;
    std::int32_t height;
    std::uint8_t charset;
    std::int32_t weight;
    std::uint8_t italic, underline, strikeOut, pitchAndFamily;
};

class NumberFont : public ScaleOnForm, public ::testing::WithParamInterface<NumFontRow> {};

TEST_P(NumberFont, RecordFollowsNumFontWithProofQuality) {
    const NumFontRow& row = GetParam();
    Place(rkTop, 257);
    TFont font;
    font.Assign(ruler->NumFont());
    font.SetName("DejaVu Sans");
    font.SetStyle(row.style);
    font.SetPitch(row.pitch);
    font.SetHeight(row.height);
    font.SetCharset(row.charset);
    TTextOutRecorder texts;
    ruler->SetNumFont(&font);

    const std::vector<const TTextOut*> numbers = texts.WithQuality(PROOF_QUALITY);
    ASSERT_FALSE(numbers.empty());
    for (const TTextOut* number : numbers) {
        const LOGFONT& lf = number->Font;
        EXPECT_EQ(lf.lfHeight, row.height);
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfEscapement, 0);
        EXPECT_EQ(lf.lfWeight, row.weight);
        EXPECT_EQ(lf.lfItalic, row.italic);
        EXPECT_EQ(lf.lfUnderline, row.underline);
        EXPECT_EQ(lf.lfStrikeOut, row.strikeOut);
        EXPECT_EQ(lf.lfCharSet, row.charset);
        EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
        EXPECT_EQ(lf.lfClipPrecision, CLIP_DEFAULT_PRECIS);
        EXPECT_EQ(lf.lfPitchAndFamily, row.pitchAndFamily);
        EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, NumberFont,
    ::testing::Values(NumFontRow{"Plain", {}, fpDefault, -9, DEFAULT_CHARSET, FW_NORMAL, 0, 0, 0, DEFAULT_PITCH},
                      NumFontRow{"Bold", {fsBold}, fpDefault, -9, DEFAULT_CHARSET, FW_BOLD, 0, 0, 0, DEFAULT_PITCH},
                      NumFontRow{"ItalicUnderlineStrikeOut", {fsItalic, fsUnderline, fsStrikeOut}, fpVariable, -12,
                                 ANSI_CHARSET, FW_NORMAL, 1, 1, 1, VARIABLE_PITCH},
                      NumFontRow{"FixedPitchCellHeight", {}, fpFixed, 14, 238, FW_NORMAL, 0, 0, 0, FIXED_PITCH}),
    zelk_test::RowName{});

// The numbers' font comes from NumFont, not from the control's Font.
TEST_F(ScaleOnForm, NumbersIgnoreTheControlFont) {
    Place(rkBottom, 257);
    ruler->Font()->SetName("DejaVu Serif");
    ruler->Font()->SetHeight(-20);
    TTextOutRecorder texts;
    ruler->RebuildBuffer();
    const std::vector<const TTextOut*> numbers = texts.WithQuality(PROOF_QUALITY);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0]->Font.lfHeight, -9);
    EXPECT_STREQ(numbers[0]->Font.lfFaceName, ruler->NumFont()->Name().c_str());
}

// A system colour for the numbers is written in its current RGB.
TEST_F(ScaleOnForm, NumberColourIsResolved) {
    Place(rkTop, 257);
    ruler->NumFont()->SetColor(clHighlight);
    TTextOutRecorder texts;
    ruler->RebuildBuffer();
    const std::vector<const TTextOut*> numbers = texts.WithQuality(PROOF_QUALITY);
    ASSERT_FALSE(numbers.empty());
    for (const TTextOut* number : numbers) EXPECT_EQ(number->Color, ColorToRGB(clHighlight));
}

// ---- What a pass leaves behind ------------------------------------------------------------------

struct PassRow {
    const char* Name;
    TRulerKind kind;
    bool caption;
};

class DrawingPass : public ScaleOnForm, public ::testing::WithParamInterface<PassRow> {};

TEST_P(DrawingPass, LeavesNoFontAndPutsTheContextFontBack) {
    const PassRow& row = GetParam();
    Place(row.kind, 300);
    ruler->SetMeasureVisible(row.caption);
    const HDC dc = ruler->Buffer()->Canvas()->Handle();  // the canvas makes its own font once
    const HGDIOBJ contextFont = GetCurrentObject(dc);
    const std::size_t live = GdiObjectCount();
    TTextOutRecorder texts;
    ruler->RebuildBuffer();
    ASSERT_FALSE(texts.calls.empty());  // the pass did select and write with its fonts
    EXPECT_EQ(GdiObjectCount(), live);
    EXPECT_EQ(GetCurrentObject(dc), contextFont);
    for (const TTextOut& call : texts.calls) EXPECT_NE(call.Font.lfQuality, DEFAULT_QUALITY) << call.Text;
}

// Glyphs are kept per face, size, turn and quality: the second pass only blits.
TEST_P(DrawingPass, SecondRebuildRasterisesNoGlyph) {
    const PassRow& row = GetParam();
    Place(row.kind, 300);
    ruler->SetMeasureVisible(row.caption);
    ruler->SetStartPos(-3.25);  // other digits and a minus sign on the first pass
    const std::size_t rasterised = GlyphRasterisationCount();
    ruler->RebuildBuffer();
    EXPECT_EQ(GlyphRasterisationCount(), rasterised);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawingPass,
                         ::testing::Values(PassRow{"Top", rkTop, true}, PassRow{"BottomNoCaption", rkBottom, false},
                                           PassRow{"Left", rkLeft, true}, PassRow{"RightNoCaption", rkRight, false}),
                         zelk_test::RowName{});

// A Kind outside the four: the pass raises before any tick, deletes its font, and the rebuild
// stops there: no notification, nothing presented.
TEST_F(ScaleOnForm, KindOutsideTheFourRaisesAndLeavesNothing) {
    Place(rkTop, 257);
    ruler->Track()->SetVisible(false);
    ruler->Refresh();
    std::vector<TColor> shown;
    for (int x = 0; x < 257; ++x) shown.push_back(ScreenPixel(x, 16));
    const std::size_t live = GdiObjectCount();
    rebuilds.count = 0;
    TTextOutRecorder texts;

    try {
        ruler->SetKind(static_cast<TRulerKind>(4));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid ruler kind!");
    }
    EXPECT_EQ(GdiObjectCount(), live);
    EXPECT_EQ(rebuilds.count, 0);
    EXPECT_TRUE(texts.calls.empty());
    EXPECT_EQ(InkedPixels(ruler), 0);  // the background, and not one tick
    for (int x = 0; x < 257; ++x) EXPECT_EQ(ScreenPixel(x, 16), shown[x]) << x;
}

}  // namespace
