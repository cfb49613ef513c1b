// Choosing installed font files for logical fonts (DejaVu is what the build machines carry).
#include <gtest/gtest.h>

#include <string>

#include "platform/FontMatch.h"

namespace {

struct MatchCase {
    const char* name;
    TFontRequest request;
    const char* fileEnding;   // the file fontconfig should settle on
    bool syntheticBold;
    bool syntheticItalic;
};

class FontMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FontMatching, PicksAFileAndSaysWhatMustBeSynthesised) {
    const MatchCase& c = GetParam();
    const std::optional<TFontMatch> match = MatchFont(c.request);
    ASSERT_TRUE(match.has_value());
    EXPECT_TRUE(match->File.ends_with(c.fileEnding)) << match->File;
    EXPECT_EQ(match->SyntheticBold, c.syntheticBold);
    EXPECT_EQ(match->SyntheticItalic, c.syntheticItalic);
    EXPECT_EQ(MatchFont(c.request), match) << "the same request gets the same answer";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FontMatching,
    ::testing::Values(
        MatchCase{"Regular", {"DejaVu Sans", false, false, false}, "DejaVuSans.ttf", false, false},
        MatchCase{"RealBold", {"DejaVu Sans", true, false, false}, "DejaVuSans-Bold.ttf", false, false},
        MatchCase{"RealOblique", {"DejaVu Sans", false, true, false}, "DejaVuSans-Oblique.ttf", false, false},
        MatchCase{"RealBoldOblique", {"DejaVu Sans", true, true, false}, "DejaVuSans-BoldOblique.ttf", false, false},
        MatchCase{"SyntheticBold", {"DejaVu Math TeX Gyre", true, false, false}, "DejaVuMathTeXGyre.ttf", true, false},
        MatchCase{"SyntheticItalic", {"DejaVu Math TeX Gyre", false, true, false}, "DejaVuMathTeXGyre.ttf", false,
                  true},
        MatchCase{"MissingFaceFallsBackToSans", {"MS Sans Serif", false, false, false}, "DejaVuSans.ttf", false, false},
        MatchCase{"NoNameIsTheDefaultSans", {"", false, false, false}, "DejaVuSans.ttf", false, false},
        MatchCase{"FixedPitchWithoutName", {"", false, false, true}, "DejaVuSansMono.ttf", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
