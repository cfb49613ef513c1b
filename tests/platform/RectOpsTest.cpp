/*
 * Checks the rectangle helpers on rectangles whose Right and Bottom lie just outside. The table
 * drives Intersect, IsEmpty and Collapsed together, one pair of areas per row. The plain tests
 * cover the step to 64-bit rectangles, which keeps sums of extreme coordinates exact, and the
 * reordering of mirrored corners.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/RectOps.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

constexpr std::int32_t kMin = INT32_MIN;
constexpr std::int32_t kMax = INT32_MAX;

struct TIntersectCase {
    std::string Name;
    TRect A, B;
    bool Empty;
    TRect Collapsed;  // of the intersection
};

class RectOpsIntersectTest : public ::testing::TestWithParam<TIntersectCase> {};

// A clip is cut from two areas: overlapping ones give their common pixels; ones that miss give
// an empty clip at the inner edges, never an inverted one.
TEST_P(RectOpsIntersectTest, GivesTheCommonPixelsOrAnEmptyClip) {
    const TIntersectCase& c = GetParam();
    const TRect r = Intersect(c.A, c.B);
    EXPECT_EQ(IsEmpty(r), c.Empty);
    // In the empty rows Left and Top stay and a far edge that falls short is pulled up to them:
    // Apart starts at 15, 12 and gives {15, 12, 15, 12}.
    EXPECT_EQ(Collapsed(r), c.Collapsed);
    EXPECT_EQ(Intersect(c.B, c.A), r);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectOpsIntersectTest,
    ::testing::Values(TIntersectCase{"Overlap", {0, 0, 10, 10}, {5, 3, 20, 8}, false, {5, 3, 10, 8}},
                      TIntersectCase{"Inside", {0, 0, 10, 10}, {2, 2, 4, 4}, false, {2, 2, 4, 4}},
                      TIntersectCase{"Touching", {0, 0, 10, 10}, {10, 0, 20, 10}, true, {10, 0, 10, 10}},
                      TIntersectCase{"Apart", {0, 0, 10, 10}, {15, 12, 20, 20}, true, {15, 12, 15, 12}},
                      TIntersectCase{"Inverted", {10, 10, 0, 0}, {0, 0, 10, 10}, true, {10, 10, 10, 10}},
                      TIntersectCase{"Extremes", {kMin, kMin, kMax, kMax}, {-5, -5, 5, 5}, false, {-5, -5, 5, 5}}),
    zelk_test::RowName{});

TEST(RectOpsTest, TranslationOfExtremeRectanglesKeepsEveryCoordinate) {
    const TRect64 moved = Translated(TRect{kMin, kMin, kMax, kMax}, TPoint{kMax, kMin});
    // kMax + kMax is 4294967294 and kMin + kMin is -4294967296, both beyond 32 bits, so one
    // operand is widened before each addition.
    EXPECT_EQ(moved, (TRect64{std::int64_t{kMin} + kMax, std::int64_t{kMin} + kMin, std::int64_t{kMax} + kMax,
                              std::int64_t{kMax} + kMin}));
    EXPECT_EQ(Widened(TRect{kMin, 0, kMax, 1}).Width(), std::int64_t{kMax} - kMin);
}

TEST(RectOpsTest, OrderingAMirroredRectangleKeepsItsPixels) {
    EXPECT_EQ(Ordered(TRect64{10, 0, 2, 5}), (TRect64{2, 0, 10, 5}));
    EXPECT_EQ(Ordered(TRect64{2, 5, 10, 0}), (TRect64{2, 0, 10, 5}));
    // A mirrored rectangle counts as empty until Ordered swaps its edges, here 10 to 2 into 2 to
    // 10.
    EXPECT_TRUE(IsEmpty(TRect64{10, 0, 2, 5}));
    EXPECT_FALSE(IsEmpty(Ordered(TRect64{10, 0, 2, 5})));
}

}  // namespace
