// Indents before the ruler's first pixel: what shows is what the walk over the ticks shows when it
// starts at the first tick value and adds the small step once a tick all the way, ticks and
// numbers alike, also numbers whose text starts before the first pixel and reaches into the ruler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/SysUtils.h"
#include "ruler/RulerFont_p.h"
#include "ruler/ScaleArithmetic.h"
#include "tests/ruler/ScaleProbe.h"
#include "tests/ruler/TextOutRecorder.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct TWalkCase {
    const char* Name;
    TRulerKind Kind;
    int Length;
    int Thickness;
    TRulerMeasure Measure;
    double CustomFactor;  // rmCustom only
    double ScaleFactor;
    double StartPos;
    std::int32_t MinPixelsPerBigStep;
    bool Opposite;
    std::int32_t IdentStart;
    std::vector<std::string> Shows;  // ticks ("L23") and numbers ("254@-15") that must be among those found
};

// The stepwise walk written out from its definition, apart from the ruler's own walk: the running
// value starts on the first tick value (counting downward, on the large tick at or above StartPos)
// and gains one small step a tick; a tick lands on the pixel of its running value, every tenth is
// large, the fifth after it middle; ticks after the indent are drawn, later ones over earlier ones;
// a large tick far enough from the indent and the end gets its number, five pixels before it
// along a horizontal ruler and after it along a vertical one; the first tick past the end pixel
// ends the walk.
struct TStepwise {
    std::map<int, char> Ticks;                        // pixel along -> style letter, last drawn wins
    std::vector<std::pair<int, std::string>> Numbers;  // corner along, text
};

TStepwise WalkStepwise(TZelkCustomGraphicRuler* ruler) {
    const bool vertical = IsVerticalKind(ruler->Kind());
    const std::int32_t endPixel = (vertical ? ruler->ClientHeight() : ruler->ClientWidth()) - 10;
    const std::int32_t indent = ruler->IdentStart();
    const std::int32_t room = vertical ? 15 : 20;
    const TScaleSteps steps = ComputeScaleSteps(ruler->UnitsPerPixel(), ruler->MinPixelsPerBigStep(), ruler->Opposite());
    double value = ruler->FirstTickValue(steps.BigStep);
    for (int i = 0; i < 2 && ruler->Opposite() && value < ruler->StartPos(); ++i) value += steps.BigStep;
    TStepwise walk;
    for (std::int64_t tick = 0;; ++tick, value += steps.StepDelta) {
        const std::int32_t p = ruler->ValueToPixel(value);
        if (p > endPixel) break;
        if (p <= indent) continue;
        const char style = tick % 10 == 0 ? 'L' : tick % 10 == 5 ? 'M' : 'S';
        walk.Ticks[p] = style;
        if (style == 'L' && p + room < endPixel && p - indent - 14 > 0) {
            walk.Numbers.emplace_back(vertical ? p + 5 : p - 5,
                                      FloatToStr(RoundLabel(value, LabelDigits(steps.StepDelta))));
        }
    }
    return walk;
}

// "text@corner" for every number whose text reaches pixels 0 to length - 1 along the ruler: a
// horizontal number runs right from its corner, a turned one upward.
std::vector<std::string> Reaching(const std::vector<std::pair<int, std::string>>& numbers, const LOGFONT& font,
                                  bool vertical, int length) {
    std::vector<std::string> found;
    for (const auto& [corner, text] : numbers) {
        const std::int32_t advance = MeasuredExtent(font, text).cx;
        const std::int64_t first = vertical ? std::int64_t{corner} - advance + 1 : corner;
        const std::int64_t last = vertical ? corner : std::int64_t{corner} + advance - 1;
        if (last >= 0 && first < length) found.push_back(text + "@" + std::to_string(corner));
    }
    return found;
}

std::string Letters(const std::map<int, char>& ticks, int length) {
    std::string letters;
    for (const auto& [p, style] : ticks) {
        if (p < 0 || p >= length) continue;
        if (!letters.empty()) letters += ' ';
        letters += style + std::to_string(p);
    }
    return letters;
}

bool HasToken(const std::string& tokens, const std::string& token) {
    std::istringstream words(tokens);
    std::string word;
    while (words >> word)
        if (word == token) return true;
    return false;
}

class StepwiseWalk : public ScaleOnForm, public ::testing::WithParamInterface<TWalkCase> {};

TEST_P(StepwiseWalk, ShowsWhatAddingEveryStepShows) {
    const TWalkCase& c = GetParam();
    const bool vertical = IsVerticalKind(c.Kind);
    Place(c.Kind, c.Length);
    if (vertical) {
        ruler->SetBounds(0, 0, c.Thickness, c.Length);
    } else {
        ruler->SetBounds(0, 0, c.Length, c.Thickness);
    }
    ruler->SetMeasure(c.Measure);
    if (c.Measure == rmCustom) ruler->SetMeasureFactor(c.CustomFactor);
    ruler->SetScaleFactor(c.ScaleFactor);
    ruler->SetStartPos(c.StartPos);
    ruler->SetMinPixelsPerBigStep(c.MinPixelsPerBigStep);
    ruler->SetOpposite(c.Opposite);
    ruler->SetIdentStart(c.IdentStart);
    TTextOutRecorder texts;
    ruler->RebuildBuffer();

    const TStepwise expected = WalkStepwise(ruler);
    // The small ticks' line: no number's text crosses it.
    const int scanLine = c.Kind == rkTop || c.Kind == rkLeft ? c.Thickness - 5 : 4;
    const std::string ticks = TicksAlong(ruler, scanLine);
    EXPECT_EQ(ticks, Letters(expected.Ticks, c.Length));

    const LOGFONT numberFont = RulerLogFont(*ruler->NumFont(), vertical, PROOF_QUALITY);
    std::vector<std::pair<int, std::string>> written;
    for (const TTextOut* number : texts.WithQuality(PROOF_QUALITY)) {
        written.emplace_back(vertical ? number->Y : number->X, number->Text);
    }
    const std::vector<std::string> numbers = Reaching(written, numberFont, vertical, c.Length);
    EXPECT_EQ(numbers, Reaching(expected.Numbers, numberFont, vertical, c.Length));
    EXPECT_FALSE(numbers.empty());
    for (const std::string& shown : c.Shows) {
        EXPECT_TRUE(HasToken(ticks, shown) || std::find(numbers.begin(), numbers.end(), shown) != numbers.end())
            << shown << " among " << ::testing::PrintToString(numbers);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Indents, StepwiseWalk,
    ::testing::Values(
        TWalkCase{"TopInchMinus2", rkTop, 257, 21, rmInch, 0, 1, 0.35, 50, false, -2, {}},
        TWalkCase{"LeftCmMinus30", rkLeft, 257, 21, rmCm, 0, 0.3, -1.23, 20, false, -30, {}},
        // Ten ticks a big step of a tenth: the drift of the running value moves ticks by a pixel.
        TWalkCase{"BottomTenthsMinus3000", rkBottom, 257, 21, rmCustom, 3, 1.0 / 3, -52.7, 3, false, -3000,
                  {"L23", "M47", "L71", "M95"}},
        // A large tick every four pixels: the number of the tick at -10 starts at -15 and shows.
        TWalkCase{"TopPixelsMinus30", rkTop, 600, 30, rmPixel, 0, 0.25, 248.99, 3, false, -30, {"254@-15"}},
        TWalkCase{"RightOppositeMinus3000", rkRight, 300, 21, rmMm, 0, 0.7, 12.34, 10, true, -3000, {}},
        TWalkCase{"TopTenthsMinus100000", rkTop, 257, 21, rmCustom, 3, 1.0 / 3, -52.7, 3, false, -100000, {}},
        TWalkCase{"LeftOppositeMinus100000", rkLeft, 257, 21, rmInch, 0, 1, 0.05, 30, true, -100000, {}}),
    zelk_test::RowName{});

}  // namespace
