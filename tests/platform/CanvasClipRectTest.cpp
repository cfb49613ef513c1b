// ClipRect: the logical rectangle that drawing on a canvas can still reach, so that code drawing
// many lines can skip those that cannot show.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// One drawing context: an origin, an optional clip, and the logical rectangle expected from them
// on a 10 x 8 surface.
struct TClipCase {
    const char* Name;
    TPoint Origin;
    std::optional<TRect> Clip;  // in surface coordinates
    TRect Expected;
};

class CanvasClipRect : public ::testing::TestWithParam<TClipCase> {};

// The clip is first cut to the surface, then the origin is subtracted to get back to logical
// coordinates.
TEST_P(CanvasClipRect, IsTheReachableSurfaceInLogicalCoordinates) {
    TBitmap bitmap;
    bitmap.SetSize(10, 8);
    const HDC dc = bitmap.Canvas()->Handle();
    SetDCOrigin(dc, GetParam().Origin);
    if (GetParam().Clip) SetDCClip(dc, &*GetParam().Clip);
    EXPECT_EQ(bitmap.Canvas()->ClipRect(), GetParam().Expected);
}

// With origin (2, 2) the clip (2, 1, 5, 6) becomes (0, -1, 3, 4). With origin (3, -2) the
// unclipped surface becomes (-3, 2, 7, 10). A clip that misses the surface gives all zeros, not an
// inverted rectangle.
INSTANTIATE_TEST_SUITE_P(
    Contexts, CanvasClipRect,
    ::testing::Values(TClipCase{"WholeSurface", {0, 0}, std::nullopt, {0, 0, 10, 8}},
                      TClipCase{"MovedOrigin", {3, -2}, std::nullopt, {-3, 2, 7, 10}},
                      TClipCase{"ClipInside", {0, 0}, TRect{2, 1, 5, 6}, {2, 1, 5, 6}},
                      TClipCase{"ClipAndOrigin", {2, 2}, TRect{2, 1, 5, 6}, {0, -1, 3, 4}},
                      TClipCase{"ClipPastTheSurface", {0, 0}, TRect{-4, 5, 40, 40}, {0, 5, 10, 8}},
                      TClipCase{"ClipOutsideTheSurface", {0, 0}, TRect{20, 20, 30, 30}, {0, 0, 0, 0}}),
    zelk_test::RowName{});

// A canvas with no surface and one on a 0 x 0 bitmap both report the empty rectangle.
TEST(CanvasClipRectWithoutSurface, IsEmpty) {
    TCanvas detached;
    EXPECT_EQ(detached.ClipRect(), (TRect{0, 0, 0, 0}));
    TBitmap empty;
    EXPECT_EQ(empty.Canvas()->ClipRect(), (TRect{0, 0, 0, 0}));
}

}  // namespace
