#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ruler/ScaleArithmetic.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kMaxPx = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinPx = std::numeric_limits<std::int32_t>::min();

TEST(UnitsPerPixel, PixelUnitAndFormula) {
    struct Row { double measureFactor, scaleFactor; std::int32_t ppi; double expected; };
    const Row rows[] = {
        {0.0, 5.0, 96, 5.0},                     // pixels: the zoom itself
        {0.0000005, 3.0, 96, 3.0},               // below the threshold counts as pixels
        {0.000001, 1.0, 96, static_cast<double>(1.0L / (96.0L / 0.000001))},  // at the threshold: formula
        {2.54, 5.0, 96, 0.13229166666666667},
        {2.54, 1.0, 96, 0.026458333333333334},
        {25.4, 1.0, 96, 0.26458333333333334},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(UnitsPerPixel(r.measureFactor, r.scaleFactor, r.ppi), r.expected) << r.measureFactor;
    }
}

TEST(UnitsPerPixel, ZeroPixelsPerInchGivesNoFiniteUnit) {
    EXPECT_FALSE(std::isfinite(UnitsPerPixel(2.54, 5.0, 0)));
}

struct PixelRow {
    const char* Name;
    double value;
    bool opposite;
    std::int32_t expected;
};

class ValueToPixelDefaults : public ::testing::TestWithParam<PixelRow> {};

// Defaults (cm, zoom 5, 96 ppi), IdentStart 21, StartPos 0.
TEST_P(ValueToPixelDefaults, LandsOnThePixel) {
    const PixelRow& r = GetParam();
    const double u = UnitsPerPixel(2.54, 5.0, 96);
    EXPECT_EQ(ValueToPixel(r.value, 0.0, u, 21, r.opposite), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueToPixelDefaults,
    ::testing::Values(PixelRow{"ten", 10, false, 96}, PixelRow{"minusTenOpposite", -10, true, 96},
                      PixelRow{"tenOpposite", 10, true, -54}, PixelRow{"tenthTruncatesToStart", 0.1, false, 21},
                      PixelRow{"minusTenthTruncatesToStart", -0.1, false, 21},
                      PixelRow{"hugeSaturates", 1e300, false, kMaxPx},
                      PixelRow{"hugeNegativeSaturates", -1e300, false, kMinPx},
                      PixelRow{"hugeOppositeSaturates", 1e300, true, kMinPx},
                      PixelRow{"infinity", kInf, false, kMaxPx},
                      PixelRow{"nanIsBeyondTheEnd", kNaN, false, kMaxPx},
                      PixelRow{"nanOppositeIsBeyondTheEnd", kNaN, true, kMaxPx}),
    zelk_test::RowName{});

TEST(ValueToPixel, SumWithIndentSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(ValueToPixel(100, 0, 1.0, kMaxPx, false), kMaxPx);
    EXPECT_EQ(ValueToPixel(100, 0, 1.0, kMinPx, true), kMinPx);
    EXPECT_EQ(ValueToPixel(-100, 0, 1.0, kMinPx, false), kMinPx);
}

TEST(ValueToPixel, ZeroOrNaNUnitsNeverReachAnIntegerConversion) {
    EXPECT_EQ(ValueToPixel(5, 0, 0.0, 0, false), kMaxPx);
    EXPECT_EQ(ValueToPixel(-5, 0, 0.0, 0, false), kMinPx);
    EXPECT_EQ(ValueToPixel(0, 0, 0.0, 7, false), kMaxPx);  // 0/0
    EXPECT_EQ(ValueToPixel(1, 0, kNaN, 7, false), kMaxPx);
    EXPECT_EQ(ValueToPixel(1, kInf, 1.0, 0, false), kMinPx);
    EXPECT_EQ(ValueToPixel(kInf, kInf, 1.0, 0, false), kMaxPx);
}

// The pixel as defined: the quotient in extended precision, truncated. Ticks are walked by adding
// steps, so their values land within an ulp or two of pixel boundaries all the time; on each such
// value the ruler must pick the pixel this definition picks.
std::int32_t DefinedPixel(double value, double startPos, double unitsPerPixel, std::int32_t identStart) {
    const long double q = (static_cast<long double>(value) - startPos) / unitsPerPixel;
    const long double clamped = std::clamp(std::trunc(q), -0x1p40L, 0x1p40L);
    return static_cast<std::int32_t>(std::clamp<long double>(identStart + clamped, kMinPx, kMaxPx));
}

TEST(ValueToPixel, AgreesWithTheExtendedQuotientNextToEveryPixelBoundary) {
    const double unitsPerPixel[] = {UnitsPerPixel(2.54, 5.0, 96), UnitsPerPixel(25.4, 1.0, 96), 0.1, 1.0 / 3,
                                    1e-9, 7.3e5, 1e-300, 1e308};
    const double starts[] = {0.0, 52.7, -1e6, 1e-3, 123456.789};
    for (const double u : unitsPerPixel) {
        for (const double start : starts) {
            for (std::int64_t k = -300; k <= 300; ++k) {
                // A boundary value and its neighbours one and two ulps either side.
                double value = start + static_cast<double>(k) * u;
                value = std::nextafter(std::nextafter(value, -kInf), -kInf);
                for (int step = 0; step < 5; ++step, value = std::nextafter(value, kInf)) {
                    ASSERT_EQ(ValueToPixel(value, start, u, 21, false), DefinedPixel(value, start, u, 21))
                        << value << " from " << start << " at " << u << " units per pixel";
                }
            }
        }
    }
}

TEST(PixelsToUnits, SignedDistance) {
    const double u = UnitsPerPixel(2.54, 1.0, 96);
    EXPECT_EQ(PixelsToUnits(u, 10), 0.26458333333333334);
    EXPECT_EQ(PixelsToUnits(u, -10), -0.26458333333333334);
    EXPECT_EQ(PixelsToUnits(u, 0), 0.0);
}

TEST(RoundUpToPowerOfTen, Table) {
    struct Row { double x, expected; };
    const Row rows[] = {
        {6.614583333333333, 10}, {10, 10}, {10.000000000000002, 100}, {1, 10}, {0.5, 1},
        {0.1, 1}, {0.05, 0.1}, {5, 10}, {11, 100}, {0, 0}, {-5, 0}, {-0.0, 0},
        {kInf, kInf},
    };
    for (const Row& r : rows) EXPECT_EQ(RoundUpToPowerOfTen(r.x), r.expected) << r.x;
    EXPECT_TRUE(std::isnan(RoundUpToPowerOfTen(kNaN)));
    // Huge and tiny arguments still end, and give a power of ten on the far side of the argument.
    EXPECT_GE(RoundUpToPowerOfTen(1e300), 1e300);
    // Below the smallest power the chain of divisions reaches, it runs out at 0: no big step.
    EXPECT_EQ(RoundUpToPowerOfTen(5e-324), 0.0);
    EXPECT_EQ(RoundUpToPowerOfTen(1.5e308), kInf);
}

TEST(FirstTickValue, Table) {
    struct Row { double startPos, bigStep, expected; };
    const Row rows[] = {
        {15, 10, 10}, {10, 10, 10}, {0, 10, 0}, {-15, 10, -20}, {-20, 10, -30},
        {52.7, 0.1, 52.6},  // the extended quotient lies just below 527
        {1e30, 10, 1e30},   // quotient beyond the 64-bit range: floored, not converted
        {-1e30, 10, -1e30 - 10},
    };
    for (const Row& r : rows) EXPECT_EQ(FirstTickValue(r.startPos, r.bigStep), r.expected) << r.startPos;
    EXPECT_EQ(FirstTickValue(kInf, 10), kInf);
    EXPECT_TRUE(std::isnan(FirstTickValue(kNaN, 10)));
    EXPECT_TRUE(std::isnan(FirstTickValue(5, 0)) || std::isinf(FirstTickValue(5, 0)));
}

TEST(LabelDigits, Table) {
    struct Row { double stepDelta; std::int32_t expected; };
    const Row rows[] = {{10, 0}, {1, 0}, {0.1, 0}, {0.01, -1}, {-0.01, -1}, {0.001, -2}, {0, 0},
                        {kNaN, 0}, {kInf, 0}, {5e-324, -323}};
    for (const Row& r : rows) EXPECT_EQ(LabelDigits(r.stepDelta), r.expected) << r.stepDelta;
}

TEST(RoundLabel, Table) {
    struct Row { double value; std::int32_t digits; double expected; };
    const Row rows[] = {
        {0.9999999999999999, 0, 1}, {2.0000000000000004, 0, 2}, {0.09999999999999999, -1, 0.1},
        {0.40000000000000013, -1, 0.4}, {-14.999999999999998, 0, -15}, {2.5, 0, 2}, {3.5, 0, 4},
        {1e300, 0, 1e300}, {-1e300, -2, -1e300}, {5e-324, -400, 5e-324},
        {0.49999999999999994, 0, 0}, {-2.5, 0, -2}, {4503599627370497.0, 0, 4503599627370497.0},
        {0x1p63 + 0x1p11, 0, 0x1p63 + 0x1p11}, {kInf, 0, kInf}, {-kInf, 0, -kInf},
    };
    for (const Row& r : rows) EXPECT_EQ(RoundLabel(r.value, r.digits), r.expected) << r.value;
    EXPECT_TRUE(std::isnan(RoundLabel(kNaN, 0)));
    EXPECT_TRUE(std::signbit(RoundLabel(-0.3, 0)));  // the sign survives, as in extended precision
}

TEST(ScaleSteps, DefaultsAndSettingsWithoutABigStep) {
    const TScaleSteps d = ComputeScaleSteps(UnitsPerPixel(2.54, 5.0, 96), 50, false);
    EXPECT_EQ(d.BigStep, 10);
    EXPECT_EQ(d.StepDelta, 1);
    EXPECT_TRUE(d.Valid());
    EXPECT_EQ(ComputeScaleSteps(UnitsPerPixel(2.54, 5.0, 96), 50, true).StepDelta, -1);
    EXPECT_EQ(ComputeScaleSteps(UnitsPerPixel(1.0, 1.0, 96), 50, false).StepDelta, 0.1);

    struct Row { const char* Name; double unitsPerPixel; std::int32_t minPixels; };
    const Row invalid[] = {{"zeroZoom", 0.0, 50}, {"negativeZoom", -5.0, 50}, {"zeroMinPixels", 1.0, 0},
                           {"negativeMinPixels", 1.0, -50}, {"nanZoom", kNaN, 50}, {"infiniteZoom", kInf, 50}};
    for (const Row& r : invalid) {
        EXPECT_FALSE(ComputeScaleSteps(r.unitsPerPixel, r.minPixels, false).Valid()) << r.Name;
    }
}

// One unit a pixel and a big step of 10: a small step a pixel, so the ticks before firstPixel
// (0 here) are as many as the pixels between the walk's first value and it. Up to kSteppedTicks
// of them the walk keeps its start; beyond, it starts on the large tick a big step or more before
// the value at firstPixel, counting either way.
TEST(WalkStart, StepsThroughAMillionTicksAndStartsAfreshBeyond) {
    struct Row { const char* Name; double first; std::int32_t identStart; bool opposite; double expected; };
    const std::int32_t most = static_cast<std::int32_t>(kSteppedTicks);
    const Row rows[] = {
        {"indentOnTheRuler", 0, 0, false, 0},
        {"aMillionTicksBefore", 0, -most, false, 0},
        {"oneMore", 0, -most - 1, false, 1048560},  // a big step below 1048570, the large tick before 1048577
        {"oneMoreCountingDown", 0, -most - 1, true, -1048560},
        {"startBeyondFirstPixel", most + 5.0, -most - 1, false, most + 5.0},  // never moves the start back
        {"indentMin", 0, kMinPx, false, 2147483630.0},
        {"indentMinCountingDown", 0, kMinPx, true, -2147483630.0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(WalkStart(r.first, 0.0, 1.0, r.identStart, r.opposite, 10.0, 0), r.expected) << r.Name;
    }
    // Settings that give no number of ticks keep the start.
    EXPECT_EQ(WalkStart(0, 0.0, kNaN, kMinPx, false, 10.0, 0), 0);
    EXPECT_EQ(WalkStart(0, 0.0, kInf, kMinPx, false, 10.0, 0), 0);
}

}  // namespace
