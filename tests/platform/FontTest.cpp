/*
 * Checks TFont, a set of font properties with a change handler, and ToLogFont, which turns such a
 * font into a LOGFONT record. Height in pixels and size in points describe one setting, tied
 * together by the font's own pixels per inch, so both table-driven size suites set the resolution
 * before the value under test. They share one table type and swap which column is input and which
 * is expected. The other tests cover limits on names and resolution, when the handler runs, and
 * how style and pitch map to record fields.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/graphics/Font.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

TEST(Font, Defaults) {
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Height(), -11);
    // Follows from the height above: 11 * 72 / 96 = 8.25, which rounds to 8 points.
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.PixelsPerInch(), 96);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_TRUE(font.Style().Empty());
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Pitch(), fpDefault);
}

struct SizeCase {
    const char* Name;
    std::int32_t PixelsPerInch;
    std::int32_t Height;
    std::int32_t Size;
};

class HeightToSize : public testing::TestWithParam<SizeCase> {};

// Size is -Height * 72 / PixelsPerInch. Nine gives 9 * 72 / 96 = 6.75, so 7; HalfUp gives exactly
// 1.5 and must become 2. A positive height yields a negative size, 16 to -12. Extreme comes to
// 2^31 * 72, far past 32 bits, so the result has to stop at INT_MAX.
TEST_P(HeightToSize, RoundsHalfAwayFromZero) {
    TFont font;
    font.SetPixelsPerInch(GetParam().PixelsPerInch);
    font.SetHeight(GetParam().Height);
    EXPECT_EQ(font.Size(), GetParam().Size);
}

INSTANTIATE_TEST_SUITE_P(Font, HeightToSize,
                         testing::Values(SizeCase{"Default", 96, -11, 8}, SizeCase{"Nine", 96, -9, 7},
                                         SizeCase{"Twelve", 96, -16, 12}, SizeCase{"HalfUp", 96, -2, 2},
                                         SizeCase{"CellHeight", 96, 16, -12}, SizeCase{"LargeFonts", 120, -11, 7},
                                         SizeCase{"Extreme", 1, INT_MIN, INT_MAX}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.Name); });

class SizeToHeight : public testing::TestWithParam<SizeCase> {};

// The reverse, -Size * PixelsPerInch / 72, rounded to nearest. Size 8 is -10.67, so -11, at 96
// pixels per inch, but -13.33, so -13, at 120. Because the sign flips, a huge positive size
// saturates at INT_MIN and a huge negative one at INT_MAX.
TEST_P(SizeToHeight, SetsTheCharacterHeight) {
    TFont font;
    font.SetPixelsPerInch(GetParam().PixelsPerInch);
    font.SetSize(GetParam().Size);
    EXPECT_EQ(font.Height(), GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(Font, SizeToHeight,
                         testing::Values(SizeCase{"Eight", 96, -11, 8}, SizeCase{"Ten", 96, -13, 10},
                                         SizeCase{"LargeFonts", 120, -13, 8}, SizeCase{"Negative", 96, 11, -8},
                                         SizeCase{"SaturatesHigh", INT_MAX, INT_MIN, INT_MAX},
                                         SizeCase{"SaturatesLow", INT_MAX, INT_MAX, INT_MIN}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.Name); });

// The resolution is a divisor when the size is worked out, so the setter drops zero and negative
// values without an exception and the old 96 stays in force.
TEST(Font, PixelsPerInchBelowOneIsIgnored) {
    TFont font;
    font.SetPixelsPerInch(0);
    font.SetPixelsPerInch(-96);
    EXPECT_EQ(font.PixelsPerInch(), 96);
    EXPECT_EQ(font.Size(), 8);
}

TEST(Font, NamesAreCutTo31BytesWithoutSplittingACharacter) {
    TFont font;
    font.SetName(std::string(40, 'a'));
    EXPECT_EQ(font.Name(), std::string(31, 'a'));
    // 30 ASCII letters and a two-byte character that would straddle the limit.
    font.SetName(std::string(30, 'b') + "\xC3\xA9" + "z");
    // A plain cut at 31 bytes would keep the lead byte C3 without its A9 and leave invalid UTF-8,
    // so the name ends after the 30 letters.
    EXPECT_EQ(font.Name(), std::string(30, 'b'));
}

TEST(Font, WritersAndAssignNotifyOnlyOnChange) {
    TFont font;
    int changes = 0;
    font.SetOnChange([&](TObject*) { ++changes; });
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    // Size 8 at 96 pixels per inch converts to -11, the height the font already has, so this
    // counts as no change.
    font.SetSize(8);
    font.SetColor(clWindowText);
    font.SetStyle(TFontStyles{});
    font.SetCharset(DEFAULT_CHARSET);
    font.SetPitch(fpDefault);
    // A new resolution does not call the handler, but it does affect the later SetSize(12): 12 *
    // 120 / 72 = 20, so the height becomes -20.
    font.SetPixelsPerInch(120);
    EXPECT_EQ(changes, 0);
    font.SetStyle(TFontStyles{fsBold});
    font.SetName("DejaVu Sans");
    font.SetSize(12);
    EXPECT_EQ(changes, 3);

    TFont source;
    source.SetName("Courier");
    source.SetHeight(-20);
    source.SetColor(clRed);
    source.SetStyle(TFontStyles{fsItalic, fsUnderline});
    source.SetCharset(ANSI_CHARSET);
    source.SetPitch(fpFixed);
    changes = 0;
    // Several fields differ here, yet the handler runs once for the whole copy; the second Assign
    // finds everything equal and stays silent.
    font.Assign(&source);
    font.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(font.Name(), "Courier");
    EXPECT_EQ(font.Height(), -20);
    EXPECT_EQ(font.Color(), clRed);
    // The parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(font.Style(), (TFontStyles{fsItalic, fsUnderline}));
    EXPECT_EQ(font.Charset(), ANSI_CHARSET);
    EXPECT_EQ(font.Pitch(), fpFixed);
    // The source is still at 96, so Assign leaves the target's own resolution alone.
    EXPECT_EQ(font.PixelsPerInch(), 120);
}

struct LogFontCase {
    const char* Name;
    TFontStyles Style;
    TFontPitch Pitch;
    std::int32_t Weight;
    std::uint8_t Italic, Underline, StrikeOut, PitchAndFamily;
};

class LogFontFields : public testing::TestWithParam<LogFontCase> {};

// The height passes into the record unconverted, and italic, underline and strikeout become 0 or
// 1. Bold shows up as the weight, FW_BOLD instead of FW_NORMAL. The last byte carries the pitch
// with no family bits added.
TEST_P(LogFontFields, FollowTheFont) {
    const LogFontCase& c = GetParam();
    TFont font;
    font.SetName("DejaVu Sans");
    font.SetHeight(-9);
    font.SetCharset(ANSI_CHARSET);
    font.SetStyle(c.Style);
    font.SetPitch(c.Pitch);
    const LOGFONT record = ToLogFont(font);
    EXPECT_EQ(record.lfHeight, -9);
    EXPECT_EQ(record.lfWidth, 0);
    EXPECT_EQ(record.lfEscapement, 0);
    EXPECT_EQ(record.lfOrientation, 0);
    EXPECT_EQ(record.lfWeight, c.Weight);
    EXPECT_EQ(record.lfItalic, c.Italic);
    EXPECT_EQ(record.lfUnderline, c.Underline);
    EXPECT_EQ(record.lfStrikeOut, c.StrikeOut);
    EXPECT_EQ(record.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(record.lfOutPrecision, OUT_DEFAULT_PRECIS);
    EXPECT_EQ(record.lfClipPrecision, CLIP_DEFAULT_PRECIS);
    EXPECT_EQ(record.lfQuality, DEFAULT_QUALITY);
    EXPECT_EQ(record.lfPitchAndFamily, c.PitchAndFamily);
    EXPECT_STREQ(record.lfFaceName, "DejaVu Sans");
}

INSTANTIATE_TEST_SUITE_P(
    Font, LogFontFields,
    testing::Values(LogFontCase{"Plain", {}, fpDefault, FW_NORMAL, 0, 0, 0, DEFAULT_PITCH},
                    LogFontCase{"Bold", {fsBold}, fpVariable, FW_BOLD, 0, 0, 0, VARIABLE_PITCH},
                    LogFontCase{"ItalicFixed", {fsItalic}, fpFixed, FW_NORMAL, 1, 0, 0, FIXED_PITCH},
                    LogFontCase{"Lines", {fsUnderline, fsStrikeOut}, fpDefault, FW_NORMAL, 0, 1, 1, DEFAULT_PITCH}),
    [](const testing::TestParamInfo<LogFontCase>& info) { return std::string(info.param.Name); });

// lfFaceName has room for 32 bytes, so 31 letters leave one for the terminator; without it strlen
// would run past the array.
TEST(Font, LogFontHoldsALongNameWithItsTerminator) {
    TFont font;
    font.SetName(std::string(40, 'x'));
    const LOGFONT record = ToLogFont(font);
    EXPECT_EQ(std::strlen(record.lfFaceName), 31u);
}

}  // namespace
