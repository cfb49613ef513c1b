// Choosing installed font files for logical fonts, among the DejaVu fonts the tests are pinned to.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/FontMatch_p.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// One request with the expected answer: a file, and the styles that file lacks and the renderer
// has to imitate.
struct MatchCase {
    const char* Name;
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
    // Compares the end of the path, so the directory the fonts sit in does not matter.
    EXPECT_TRUE(match->File.ends_with(c.fileEnding)) << match->File;
    EXPECT_EQ(match->SyntheticBold, c.syntheticBold);
    EXPECT_EQ(match->SyntheticItalic, c.syntheticItalic);
    // Asks a second time and compares the whole result, so an answer that varied between calls
    // would show.
    EXPECT_EQ(MatchFont(c.request), match) << "the same request gets the same answer";
}

// The rows come in pairs of behaviour: DejaVu Sans has files of its own for bold and oblique, so
// nothing is synthesised, while the Math face resolves to the same file for each style and sets
// the matching flag instead.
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
    zelk_test::RowName{});

}  // namespace

// Every test program pins fontconfig to the project's own configuration, so the fonts a machine
// happens to have beyond the bootstrap's never reach a test.
TEST(TestFonts, FontconfigOffersOnlyTheBootstrapFonts) {
    // Null stands for the current configuration; the call takes a reference, which FcConfigDestroy
    // below gives back.
    FcConfig* config = FcConfigReference(nullptr);
    ASSERT_NE(config, nullptr);
    std::vector<std::string> files;
    // The set belongs to the configuration and is not freed here. The file strings belong to its
    // patterns, so they are copied before the reference is released.
    if (FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.emplace_back(reinterpret_cast<const char*>(file));
        }
    }
    FcConfigDestroy(config);
    // With no fonts at all the loop below would check nothing and pass.
    ASSERT_FALSE(files.empty());
    const std::filesystem::path pinnedDir = ZELK_TEST_FONT_DIR;
    for (const std::string& file : files) EXPECT_EQ(std::filesystem::path(file).parent_path(), pinnedDir) << file;
}
