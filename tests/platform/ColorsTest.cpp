/*
 * Checks how colour values turn into RGB and how they map to and from their identifiers. A value
 * is either plain RGB, one of two special markers, or a system colour whose index is looked up in
 * a palette that the host can change. That palette is shared by the whole program, so tests that
 * depend on it reset it first or afterwards. Lookups by name or by colour report failure through
 * their return value and must then leave the output argument alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Colors.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct RgbCase {
    const char* Name;
    TColor Color;
    TColor Rgb;
};

class ColorToRgb : public testing::TestWithParam<RgbCase> {};

TEST_P(ColorToRgb, ResolvesWithTheBuiltInPalette) {
    // Another test may have replaced entries, and the expected values hold only for the built-in
    // palette.
    ResetSystemColors();
    EXPECT_EQ(ColorToRGB(GetParam().Color), GetParam().Rgb);
}

// 0x02C8643C loses its high byte and becomes 0xC8643C, but clNone and clDefault have high bits too
// and must come back whole. Index 25 is one past the last named system colour and gives black.
// With only the top bit set the result is 0xC8C8C8, so the value is looked up in the palette
// rather than cut down to 0.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorToRgb,
    testing::Values(RgbCase{"PlainColour", 0xC8643C, 0xC8643C}, RgbCase{"HighByteDropped", 0x02C8643C, 0xC8643C},
                    RgbCase{"NoneUnchanged", clNone, clNone}, RgbCase{"DefaultUnchanged", clDefault, clDefault},
                    RgbCase{"BtnFace", clBtnFace, 0xF0F0F0}, RgbCase{"WindowText", clWindowText, 0x000000},
                    RgbCase{"Window", clWindow, 0xFFFFFF}, RgbCase{"Highlight", clHighlight, 0xD77800},
                    RgbCase{"InfoBk", clInfoBk, 0xE1FFFF}, RgbCase{"UnknownSystemIndex", SystemColor(25), clBlack},
                    RgbCase{"MostNegative", static_cast<TColor>(0x80000000u), 0xC8C8C8},
                    RgbCase{"AllBitsSet", -1, clBlack}),
    [](const testing::TestParamInfo<RgbCase>& info) { return std::string(info.param.Name); });

TEST(Colors, AHostReplacesSystemColoursOneByOne) {
    // The high byte is dropped for host colours as well, so 0x7F123456 must resolve to 0x123456.
    SetSystemColor(15, 0x7F123456);
    // Valid indexes run from 0 to SystemColorCount - 1. This call and the next lie just outside
    // either end and must be ignored.
    SetSystemColor(SystemColorCount, 0x111111);
    SetSystemColor(-1, 0x111111);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x123456);
    // The entry right after the replaced one keeps its built-in value.
    EXPECT_EQ(ColorToRGB(clBtnShadow), 0xA0A0A0);
    // Besides being tested here, the reset keeps the replaced colour from reaching later tests.
    ResetSystemColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
}

struct NameCase {
    // Serves both as the identifier to look up and as the suffix of the test name.
    const char* Name;
    TColor Color;
};

class ColorNames : public testing::TestWithParam<NameCase> {};

TEST_P(ColorNames, MapBothWays) {
    std::string ident;
    // Fatal on failure, because the text compared next means nothing unless the lookup succeeded.
    ASSERT_TRUE(ColorToIdent(GetParam().Color, ident));
    EXPECT_EQ(ident, GetParam().Name);
    TColor color = 0;
    ASSERT_TRUE(IdentToColor(GetParam().Name, color));
    EXPECT_EQ(color, GetParam().Color);
}

// The lowest byte is red: clRed is 0x0000FF and clBlue 0xFF0000. Every row is checked in both
// directions, so a name and its value must each be unique; a second name for the same colour would
// fail on the way back. The system colours cover indexes 0 to 24 without a gap.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorNames,
    testing::Values(NameCase{"clBlack", 0x000000}, NameCase{"clMaroon", 0x000080}, NameCase{"clGreen", 0x008000},
                    NameCase{"clOlive", 0x008080}, NameCase{"clNavy", 0x800000}, NameCase{"clPurple", 0x800080},
                    NameCase{"clTeal", 0x808000}, NameCase{"clGray", 0x808080}, NameCase{"clSilver", 0xC0C0C0},
                    NameCase{"clRed", 0x0000FF}, NameCase{"clLime", 0x00FF00}, NameCase{"clYellow", 0x00FFFF},
                    NameCase{"clBlue", 0xFF0000}, NameCase{"clFuchsia", 0xFF00FF}, NameCase{"clAqua", 0xFFFF00},
                    NameCase{"clWhite", 0xFFFFFF}, NameCase{"clNone", 0x1FFFFFFF}, NameCase{"clDefault", 0x20000000},
                    NameCase{"clScrollBar", SystemColor(0)}, NameCase{"clBackground", SystemColor(1)},
                    NameCase{"clActiveCaption", SystemColor(2)}, NameCase{"clInactiveCaption", SystemColor(3)},
                    NameCase{"clMenu", SystemColor(4)}, NameCase{"clWindow", SystemColor(5)},
                    NameCase{"clWindowFrame", SystemColor(6)}, NameCase{"clMenuText", SystemColor(7)},
                    NameCase{"clWindowText", SystemColor(8)}, NameCase{"clCaptionText", SystemColor(9)},
                    NameCase{"clActiveBorder", SystemColor(10)}, NameCase{"clInactiveBorder", SystemColor(11)},
                    NameCase{"clAppWorkSpace", SystemColor(12)}, NameCase{"clHighlight", SystemColor(13)},
                    NameCase{"clHighlightText", SystemColor(14)}, NameCase{"clBtnFace", SystemColor(15)},
                    NameCase{"clBtnShadow", SystemColor(16)}, NameCase{"clGrayText", SystemColor(17)},
                    NameCase{"clBtnText", SystemColor(18)}, NameCase{"clInactiveCaptionText", SystemColor(19)},
                    NameCase{"clBtnHighlight", SystemColor(20)}, NameCase{"cl3DDkShadow", SystemColor(21)},
                    NameCase{"cl3DLight", SystemColor(22)}, NameCase{"clInfoText", SystemColor(23)},
                    NameCase{"clInfoBk", SystemColor(24)}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.Name); });

TEST(Colors, NamesIgnoreCaseAndUnknownsAreRefused) {
    // A value that no lookup here should produce, so a write to the output shows.
    TColor color = 0x42;
    EXPECT_TRUE(IdentToColor("CLBTNFACE", color));
    EXPECT_EQ(color, clBtnFace);
    // Set again because the successful lookup above overwrote it; both refused names must leave it
    // as it is.
    color = 0x42;
    EXPECT_FALSE(IdentToColor("clBtnFac", color));
    EXPECT_FALSE(IdentToColor("", color));
    EXPECT_EQ(color, 0x42);
    std::string ident = "unchanged";
    // A plain RGB value without a name is refused, with no numeric text written in its place.
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    EXPECT_EQ(ident, "unchanged");
}

}  // namespace
