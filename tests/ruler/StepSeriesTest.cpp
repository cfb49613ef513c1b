// Big steps of 1, 2 and 5: the step chosen for a least distance, the next step of each series,
// the cadence and decimals of a scale with such steps, and a sweep over zooms, units, kinds,
// densities and start values in which no number comes within three pixels of the next one or of
// the caption, while numbered ticks stay within two and a half times their least distance where
// the numbers fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Forms.h"
#include "platform/core/SysUtils.h"
#include "ruler/RulerFont_p.h"
#include "ruler/ScaleArithmetic.h"
#include "tests/TestSupport.h"
#include "tests/ruler/RulerFixture.h"
#include "tests/ruler/TextOutRecorder.h"
#include "ruler/ZelkGraphicRuler.h"

namespace {

using zelk_test::PrintTo;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RoundUpToStep, OneTwoFiveTakesTheSmallestStepAtLeastTheDistance) {
    struct Row {
        double x, expected;
    };
    const Row rows[] = {{0.03, 0.05}, {0.05, 0.05}, {0.1, 0.1},  {0.11, 0.2}, {0.2, 0.2}, {0.21, 0.5},
                        {1, 1},       {1.5, 2},     {2, 2},      {2.1, 5},    {3, 5},     {5, 5},
                        {6, 10},      {10, 10},     {37.8, 50},  {378, 500},  {501, 1000}, {0, 0},
                        {-4, 0},      {kInf, kInf}};
    for (const Row& r : rows) EXPECT_EQ(RoundUpToStep(r.x, rsOneTwoFive), r.expected) << r.x;
    EXPECT_TRUE(std::isnan(RoundUpToStep(kNaN, rsOneTwoFive)));
}

TEST(RoundUpToStep, PowersOfTenAreTheClassicSteps) {
    for (const double x : {0.0, 0.003, 0.1, 0.11, 1.0, 1.5, 9.9, 10.0, 37.8, 378.0, 1e300, -1.0, kInf}) {
        EXPECT_EQ(RoundUpToStep(x, rsPowersOfTen), RoundUpToPowerOfTen(x)) << x;
    }
}

TEST(NextStep, FollowsEachSeries) {
    EXPECT_EQ(NextStep(0.1, rsOneTwoFive), 0.2);
    EXPECT_EQ(NextStep(0.2, rsOneTwoFive), 0.5);
    EXPECT_EQ(NextStep(0.5, rsOneTwoFive), 1.0);
    EXPECT_EQ(NextStep(5, rsOneTwoFive), 10);
    EXPECT_EQ(NextStep(50, rsOneTwoFive), 100);
    EXPECT_EQ(NextStep(1, rsPowersOfTen), 10);
    EXPECT_EQ(NextStep(0.1, rsPowersOfTen), 1);
    EXPECT_TRUE(std::isinf(NextStep(kInf, rsOneTwoFive)));
    EXPECT_TRUE(std::isnan(NextStep(kNaN, rsOneTwoFive)));
}

// ---------------------------------------------------------------------------------------------
// A ruler on a form

class StepSeriesRuler : public RulerOnForm {
protected:
    void SetUp() override {
        RulerOnForm::SetUp();
        ruler->SetBounds(0, 0, 400, 21);
        ruler->SetStepSeries(rsOneTwoFive);
    }

    // The numbers written, in the order the walk wrote them.
    std::vector<std::string> Numbers() {
        TTextOutRecorder recorder;
        ruler->RebuildBuffer();
        std::vector<std::string> texts;
        for (const TTextOut* call : recorder.WithQuality(PROOF_QUALITY)) texts.push_back(call->Text);
        return texts;
    }
};

// At scale factor 1 in centimetres on a 96 DPI screen a centimetre is 37.8 pixels: a big step of 2
// centimetres is the first at least 50 pixels long, where powers of ten take 10.
TEST_F(StepSeriesRuler, CentimetresAtTrueSizeAreNumberedEveryTwo) {
    ruler->SetMeasure(rmCm);
    ruler->SetScaleFactor(1);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "4", "6", "8"}));
    ruler->SetStepSeries(rsPowersOfTen);
    EXPECT_TRUE(Numbers().empty()) << "powers of ten number only 10 and beyond";
}

TEST_F(StepSeriesRuler, StepsBelowOneGetTheirDecimals) {
    ruler->SetMeasure(rmCm);
    ruler->SetScaleFactor(0.25);  // 151 pixels a centimetre: 0.5 is the first step of 50 pixels
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"0.5", "1", "1.5", "2"}));
    ruler->SetScaleFactor(0.1);  // 378 pixels a centimetre: 0.2
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"0.2", "0.4", "0.6", "0.8"}));
}

// Ten ticks to a big step whatever it is: a step of 5 has its middle tick at 2.5.
TEST_F(StepSeriesRuler, BigStepOfFiveHasItsMiddleTickHalfWay) {
    ruler->SetMeasure(rmPixel);
    ruler->SetScaleFactor(0.1);  // ten pixels a unit: 5 units are 50 pixels
    const TScaleSteps steps = ComputeScaleSteps(ruler->UnitsPerPixel(), ruler->MinPixelsPerBigStep(), false, rsOneTwoFive);
    EXPECT_EQ(steps.BigStep, 5);
    EXPECT_EQ(steps.StepDelta, 0.5);
    ruler->RebuildBuffer();
    // Between the large ticks at 0 and 5 (pixel 50), one tick reaches the middle ticks' first row:
    // 2.5, on its pixel 25 (or the one before, where the walk's running sum falls just short).
    const TLineStep& style = *ruler->Steps()->MiddleStep();
    const std::int32_t row = ruler->Height() - style.Offset() - style.Length();
    std::vector<std::int32_t> reaching;
    for (std::int32_t x = 1; x < 48; ++x) {
        if (ruler->Buffer()->Canvas()->Pixels(x, row) == style.Color()) reaching.push_back(x);
    }
    ASSERT_EQ(reaching.size(), 1u);
    EXPECT_NEAR(reaching[0], 25, 1);
}

// Numbers far from zero are wide: the pass takes a larger step of the series rather than let them
// run into each other, and the stored least distance stays as written.
TEST_F(StepSeriesRuler, WideNumbersTakeTheNextStep) {
    ruler->SetMeasure(rmPixel);
    ruler->SetScaleFactor(1);
    ruler->SetStartPos(123456789);
    const std::vector<std::string> numbers = Numbers();
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_EQ(StrToInt(numbers[1]) - StrToInt(numbers[0]), 100);
    EXPECT_EQ(ruler->MinPixelsPerBigStep(), 50);
}

// ---------------------------------------------------------------------------------------------
// The sweep

struct TSweepCase {
    const char* Name;
    TRulerKind Kind;
};

class StepSeriesSweep : public ::testing::TestWithParam<TSweepCase> {};

// Ink columns (or rows) of a number along the ruler: the first and last ones in its cell that hold
// the number's colour.
std::pair<std::int64_t, std::int64_t> InkAlong(const TSurface& surface, const TRect& cell, bool vertical, TColor ink) {
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    std::int64_t last = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t y = std::max(cell.Top, 0); y < std::min(cell.Bottom, surface.Height()); ++y) {
        for (std::int64_t x = std::max(cell.Left, 0); x < std::min(cell.Right, surface.Width()); ++x) {
            if (surface.Pixel(x, y) != ink) continue;
            const std::int64_t along = vertical ? y : x;
            first = std::min(first, along);
            last = std::max(last, along);
        }
    }
    return {first, last};
}

TEST_P(StepSeriesSweep, NumbersNeverTouchAndStayNearTheirLeastDistance) {
    const TRulerKind kind = GetParam().Kind;
    const bool vertical = IsVerticalKind(kind);
    const TRulerMeasure units[] = {rmMm, rmCm, rmInch, rmPixel};
    const double ratios[] = {1.0, 1.5, 2.0};
    const double starts[] = {0.0, -37.25, 98765.4321, -1234567.0};
    constexpr TColor kNumbers = 0x000000;
    constexpr TColor kTicks = 0x0000FF;
    constexpr int kZooms = 2000;
    int checkedPairs = 0;
    for (int ratioIndex = 0; ratioIndex < 3; ++ratioIndex) {
        const double ratio = ratios[ratioIndex];
        Screen->SetPixelsPerInch(static_cast<std::int32_t>(std::lround(96 * ratio)));
        TForm form(nullptr);
        form.SetBounds(0, 0, 1200, 1200);
        auto* ruler = new TZelkGraphicRuler(&form);
        ruler->SetParent(&form);
        ruler->SetKind(kind);
        ruler->ChangeScale(static_cast<std::int32_t>(std::lround(96 * ratio)), 96);
        ruler->SetBounds(0, 0, vertical ? ruler->Width() : static_cast<std::int32_t>(std::lround(400 * ratio)),
                         vertical ? static_cast<std::int32_t>(std::lround(400 * ratio)) : ruler->Height());
        ruler->SetStepSeries(rsOneTwoFive);
        ruler->SetMeasureText("unit");
        ruler->SetMeasureVisible(true);
        ruler->NumFont()->SetColor(kNumbers);
        for (TLineStep* style : {ruler->Steps()->LargeStep(), ruler->Steps()->MiddleStep(), ruler->Steps()->SmallStep()})
            style->SetColor(kTicks);
        ruler->SetColor(0xFFFFFF);
        ruler->SetColorTo(0xFFFFFF);
        const std::int32_t gap = ruler->Scaled(3);
        const std::int32_t least = ruler->MinPixelsPerBigStep();
        std::map<std::pair<std::string, std::int32_t>, TSize> extents;
        for (int zoom = ratioIndex; zoom < kZooms; zoom += 3) {
            // 0.001 to 100,000, evenly in the logarithm; the other settings turn with the zoom.
            const double scale = std::pow(10.0, -3.0 + 8.0 * zoom / (kZooms - 1));
            ruler->SetMeasure(units[zoom % 4]);
            ruler->SetStartPos(starts[(zoom / 4) % 4]);
            ruler->SetScaleFactor(scale);
            TTextOutRecorder recorder;
            ruler->RebuildBuffer();
            const TSurface& pixels = *ruler->Buffer()->Surface();
            struct TNumber {
                TRect Cell;
                std::int64_t InkFirst, InkLast;
                double Value;
            };
            std::vector<TNumber> numbers;
            TRect caption{};
            for (const TTextOut& call : recorder.calls) {
                const auto key = std::make_pair(call.Text, call.Font.lfHeight);
                if (!extents.count(key)) extents[key] = MeasuredExtent(call.Font, call.Text);
                const TSize extent = extents[key];
                const TRect cell = vertical ? Rect(call.X, call.Y - extent.cx + 1, call.X + extent.cy, call.Y + 1)
                                            : Rect(call.X, call.Y, call.X + extent.cx, call.Y + extent.cy);
                if (call.Font.lfQuality != PROOF_QUALITY) {
                    caption = cell;
                    continue;
                }
                const auto [first, last] = InkAlong(pixels, cell, vertical, kNumbers);
                numbers.push_back(TNumber{cell, first, last, std::atof(call.Text.c_str())});
            }
            std::sort(numbers.begin(), numbers.end(), [vertical](const TNumber& a, const TNumber& b) {
                return vertical ? a.Cell.Top < b.Cell.Top : a.Cell.Left < b.Cell.Left;
            });
            const std::string where = std::string("ratio ") + FloatToStr(ratio) + ", zoom " + FloatToStr(scale) +
                                      ", start " + FloatToStr(ruler->StartPos()) + ", unit " +
                                      std::to_string(ruler->Measure());
            for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
                const TNumber& a = numbers[i];
                const TNumber& b = numbers[i + 1];
                if (a.InkLast < a.InkFirst || b.InkLast < b.InkFirst) continue;  // cut off by the edge
                ASSERT_GE(b.InkFirst - a.InkLast - 1, gap) << where;
                ++checkedPairs;
            }
            for (const TNumber& n : numbers) {
                if (IsEmptyCell(caption)) break;
                const std::int64_t apart =
                    vertical ? std::max(caption.Top - n.Cell.Bottom, n.Cell.Top - caption.Bottom)
                             : std::max(caption.Left - n.Cell.Right, n.Cell.Left - caption.Right);
                const std::int64_t across =
                    vertical ? std::max(caption.Left - n.Cell.Right, n.Cell.Left - caption.Right)
                             : std::max(caption.Top - n.Cell.Bottom, n.Cell.Top - caption.Bottom);
                ASSERT_TRUE(apart >= gap || across >= gap) << "a number beside the caption, " << where;
            }
            // Neighbouring numbered ticks (the cells' corners lie a fixed distance from their ticks)
            // are at most 2.5 times the least distance apart, unless the numbers are too wide for
            // the step before in the series, which is half as long, or 0.4 times before a 5.
            for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
                const std::int64_t distance = vertical ? numbers[i + 1].Cell.Bottom - numbers[i].Cell.Bottom
                                                       : numbers[i + 1].Cell.Left - numbers[i].Cell.Left;
                if (distance <= 2.5 * least + 1) continue;
                std::int64_t widest = 0;
                for (const TNumber& n : numbers) widest = std::max<std::int64_t>(widest, vertical ? n.Cell.Height() : n.Cell.Width());
                ASSERT_GT(widest + gap, distance * 2 / 5 - 1) << "numbered ticks " << distance << " apart, " << where;
            }
        }
        Screen->SetPixelsPerInch(96);
    }
    EXPECT_GT(checkedPairs, 1000) << "the sweep must see many neighbouring numbers";
}

INSTANTIATE_TEST_SUITE_P(Kinds, StepSeriesSweep,
                         ::testing::Values(TSweepCase{"Top", rkTop}, TSweepCase{"Bottom", rkBottom},
                                           TSweepCase{"Left", rkLeft}, TSweepCase{"Right", rkRight}),
                         zelk_test::RowName{});

}  // namespace
