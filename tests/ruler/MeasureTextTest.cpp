// The unit caption: where it is written for each kind, the font it is written with (the
// control's Font, antialiased, turned on vertical rulers), and that a hidden caption costs nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/raster/Surface.h"
#include "tests/ruler/RulerFixture.h"
#include "tests/ruler/TextOutRecorder.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

class CaptionOnForm : public RulerOnForm {
protected:
    void SetUp() override {
        RulerOnForm::SetUp();
        form->Font()->SetName("DejaVu Sans");
        form->Font()->SetHeight(-13);
        form->Font()->SetColor(clWindowText);
    }
    // The texts the last rebuild wrote with the caption's (antialiased) font.
    std::vector<const TTextOut*> Captions(const TTextOutRecorder& texts) { return texts.WithQuality(ANTIALIASED_QUALITY); }
};

struct PlaceRow {
    const char* Name;
    TRulerKind kind;
    int width, height;
    bool vertical;
};

class CaptionPlace : public CaptionOnForm, public ::testing::WithParamInterface<PlaceRow> {};

// Horizontal: top right, its cell one pixel above the top and ending 3 pixels before the right
// edge. Vertical: from 3 pixels above the bottom, running upward along x = 1. Far edges included.
TEST_P(CaptionPlace, WrittenNearTheFarEndInTheControlFont) {
    const PlaceRow& row = GetParam();
    ruler->SetKind(row.kind);
    ruler->SetBounds(0, 0, row.width, row.height);
    TTextOutRecorder texts;
    ruler->SetMeasureText("cm");

    const std::vector<const TTextOut*> captions = Captions(texts);
    ASSERT_EQ(captions.size(), 1u);
    const TTextOut& caption = *captions[0];
    EXPECT_EQ(caption.Text, "cm");
    EXPECT_EQ(caption.Dc, ruler->Buffer()->Canvas()->Handle());
    if (row.vertical) {
        EXPECT_EQ(caption.X, 1);
        EXPECT_EQ(caption.Y, row.height - 3);
    } else {
        const std::int32_t w = MeasuredExtent(caption.Font, "cm").cx;
        EXPECT_GT(w, 0);
        EXPECT_EQ(caption.X, row.width - w - 3);
        EXPECT_EQ(caption.Y, -1);
    }
    const LOGFONT& lf = caption.Font;
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfEscapement, row.vertical ? 900 : 0);
    EXPECT_EQ(lf.lfOrientation, lf.lfEscapement);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(lf.lfClipPrecision, CLIP_DEFAULT_PRECIS);
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(caption.Color, ColorToRGB(clWindowText));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CaptionPlace,
                         ::testing::Values(PlaceRow{"Top", rkTop, 257, 21, false},
                                           PlaceRow{"Bottom", rkBottom, 257, 21, false},
                                           PlaceRow{"Left", rkLeft, 21, 564, true},
                                           PlaceRow{"Right", rkRight, 21, 564, true}),
                         zelk_test::RowName{});

struct StyleRow {
    const char* Name;
    TFontStyles style;
    TFontPitch pitch;
    std::int32_t weight;
    std::uint8_t italic, underline, strikeOut, pitchAndFamily;
};

class CaptionStyle : public CaptionOnForm, public ::testing::WithParamInterface<StyleRow> {};

TEST_P(CaptionStyle, RecordFollowsTheFontStyle) {
    const StyleRow& row = GetParam();
    ruler->Font()->SetStyle(row.style);
    ruler->Font()->SetPitch(row.pitch);
    ruler->Font()->SetCharset(ANSI_CHARSET);
    TTextOutRecorder texts;
    ruler->RebuildBuffer();
    const std::vector<const TTextOut*> captions = Captions(texts);
    ASSERT_EQ(captions.size(), 1u);
    const LOGFONT& lf = captions[0]->Font;
    EXPECT_EQ(lf.lfWeight, row.weight);
    EXPECT_EQ(lf.lfItalic, row.italic);
    EXPECT_EQ(lf.lfUnderline, row.underline);
    EXPECT_EQ(lf.lfStrikeOut, row.strikeOut);
    EXPECT_EQ(lf.lfPitchAndFamily, row.pitchAndFamily);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, CaptionStyle,
    ::testing::Values(StyleRow{"Plain", {}, fpDefault, FW_NORMAL, 0, 0, 0, DEFAULT_PITCH},
                      StyleRow{"Bold", {fsBold}, fpVariable, FW_BOLD, 0, 0, 0, VARIABLE_PITCH},
                      StyleRow{"ItalicUnderlineStrikeOut", {fsItalic, fsUnderline, fsStrikeOut}, fpFixed, FW_NORMAL,
                               1, 1, 1, FIXED_PITCH}),
    zelk_test::RowName{});

// A hidden caption writes nothing and leaves the rest of the picture exactly as an empty caption does.
TEST_F(CaptionOnForm, HiddenCaptionWritesNothing) {
    ruler->SetBounds(0, 0, 257, 21);
    ruler->SetMeasureText("");
    TTextOutRecorder texts;
    ruler->RebuildBuffer();
    ASSERT_EQ(Captions(texts).size(), 1u);
    EXPECT_EQ(Captions(texts)[0]->X, 257 - 3);  // an empty caption has no width
    TBitmap withEmptyCaption;
    withEmptyCaption.Assign(ruler->Buffer());

    ruler->SetMeasureText("cm");
    texts.calls.clear();
    ruler->SetMeasureVisible(false);
    EXPECT_TRUE(Captions(texts).empty());
    EXPECT_FALSE(texts.calls.empty());  // the numbers are still written
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 257; ++x)
            ASSERT_EQ(BufferPixel(x, y), withEmptyCaption.Canvas()->Pixels(x, y)) << x << "," << y;
}

// The caption is in the Buffer, between its cell's left edge and 3 pixels before the right edge.
// Elsewhere only a number that the caption kept out of its way may differ.
TEST_F(CaptionOnForm, CaptionInksTheBufferWhereItIsWritten) {
    ruler->SetBounds(0, 0, 257, 21);
    ruler->SetMeasureText("WW");
    TTextOutRecorder withTexts;
    ruler->RebuildBuffer();
    ASSERT_EQ(Captions(withTexts).size(), 1u);
    const std::int32_t left = Captions(withTexts)[0]->X;
    const std::vector<TPlacedText> numbersWith = withTexts.Placed(PROOF_QUALITY);
    TBitmap withCaption;
    withCaption.Assign(ruler->Buffer());
    withTexts.calls.clear();
    ruler->SetMeasureVisible(false);
    std::vector<TRect> keptOut;
    for (const TTextOut* number : withTexts.WithQuality(PROOF_QUALITY)) {
        if (std::find(numbersWith.begin(), numbersWith.end(), TPlacedText{number->X, number->Y, number->Text}) ==
            numbersWith.end())
            keptOut.push_back(CellOf(*number));
    }
    const auto inKeptOutNumber = [&](int x, int y) {
        return std::any_of(keptOut.begin(), keptOut.end(),
                           [&](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; });
    };
    int inked = 0, strayed = 0;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 257; ++x) {
            if (BufferPixel(x, y) == withCaption.Canvas()->Pixels(x, y)) continue;
            ++inked;
            if ((x < left || x >= 257 - 3) && !inKeptOutNumber(x, y)) ++strayed;
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(strayed, 0);
    EXPECT_LE(keptOut.size(), 1u) << "only the number under the caption is kept out";
}

// A number whose text cell would overlap the caption's is left out while the caption shows, and
// only that one. Pixel unit at ScaleFactor 1: large ticks at 100 and 200, and the number at 200 is
// the last one the end leaves room for, right under a wide caption.
struct UnderRow {
    const char* Name;
    TRulerKind kind;
    int width, height;
};

class NumberUnderCaption : public CaptionOnForm, public ::testing::WithParamInterface<UnderRow> {
protected:
    std::vector<const TTextOut*> Numbers(const TTextOutRecorder& texts) { return texts.WithQuality(PROOF_QUALITY); }
};

TEST_P(NumberUnderCaption, IsLeftOutOnlyWhileTheCaptionShows) {
    const UnderRow& row = GetParam();
    ruler->SetKind(row.kind);
    ruler->SetBounds(0, 0, row.width, row.height);
    ruler->SetMeasure(rmPixel);
    ruler->SetScaleFactor(1);
    ruler->SetMeasureText("WW");

    TTextOutRecorder shown;
    ruler->RebuildBuffer();
    ASSERT_EQ(Captions(shown).size(), 1u);
    const TRect caption = CellOf(*Captions(shown)[0]);
    TTextOutRecorder hidden;
    ruler->SetMeasureVisible(false);

    std::vector<TPlacedText> kept;
    for (const TTextOut* number : Numbers(hidden)) {
        if (!Overlap(CellOf(*number), caption)) kept.push_back(TPlacedText{number->X, number->Y, number->Text});
    }
    ASSERT_EQ(Numbers(hidden).size(), 2u);
    EXPECT_EQ(Numbers(hidden)[1]->Text, "200");
    EXPECT_EQ(kept.size(), 1u);  // "200" lies under the caption, "100" does not
    EXPECT_EQ(shown.Placed(PROOF_QUALITY), kept);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NumberUnderCaption,
                         ::testing::Values(UnderRow{"Top", rkTop, 231, 21}, UnderRow{"Bottom", rkBottom, 231, 21},
                                           UnderRow{"Left", rkLeft, 21, 226}, UnderRow{"Right", rkRight, 21, 226}),
                         zelk_test::RowName{});

// The ruler has no handler for Font changes: a new Font shows at the next rebuild, and NumFont
// never reaches the caption.
TEST_F(CaptionOnForm, FontChangeShowsAtTheNextRebuild) {
    ruler->SetBounds(0, 0, 257, 21);
    TTextOutRecorder texts;
    rebuilds.count = 0;
    ruler->Font()->SetHeight(-16);
    EXPECT_EQ(rebuilds.count, 0);
    EXPECT_TRUE(Captions(texts).empty());
    TFont numbers;
    numbers.Assign(ruler->NumFont());
    numbers.SetName("DejaVu Serif");
    numbers.SetHeight(-20);
    ruler->SetNumFont(&numbers);
    ASSERT_EQ(Captions(texts).size(), 1u);
    EXPECT_EQ(Captions(texts)[0]->Font.lfHeight, -16);
    EXPECT_STREQ(Captions(texts)[0]->Font.lfFaceName, "DejaVu Sans");
}

TEST_F(CaptionOnForm, SystemColourIsResolved) {
    ruler->SetBounds(0, 0, 257, 21);
    ruler->Font()->SetColor(clHighlight);
    TTextOutRecorder texts;
    ruler->RebuildBuffer();
    ASSERT_EQ(Captions(texts).size(), 1u);
    EXPECT_EQ(Captions(texts)[0]->Color, ColorToRGB(clHighlight));
}

}  // namespace
