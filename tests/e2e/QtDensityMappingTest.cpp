// How the Qt host maps the platform's device pixels to Qt's logical ones: window geometry to the
// nearest logical edge (so that windows that touch still touch, and Qt's own lists and check boxes
// keep their logical size), repaint areas to the pixels that cover them, the pointer to the device
// pixel under it, font heights to logical pixel sizes; the identity at ratio 1.
#include <gtest/gtest.h>

#include <vector>

#include "platform/qt/QtConvert.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct TGeometryRow {
    const char* Name;
    TRect Device;
    double Ratio;
    QRect Logical;
};

class GeometryMapping : public ::testing::TestWithParam<TGeometryRow> {};

TEST_P(GeometryMapping, TakesEachEdgeToTheNearestLogicalPixel) {
    EXPECT_EQ(ToLogicalGeometry(GetParam().Device, GetParam().Ratio), GetParam().Logical);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GeometryMapping,
    ::testing::Values(TGeometryRow{"AtOneAsItIs", TRect{3, 4, 24, 25}, 1.0, QRect(3, 4, 21, 21)},
                      TGeometryRow{"Double", TRect{42, 42, 84, 126}, 2.0, QRect(21, 21, 21, 42)},
                      // A list laid out at 1x (310, 48, 113 x 21) and scaled to 1.5 keeps its size.
                      TGeometryRow{"ScaledListKeepsItsLogicalSize", TRect{465, 72, 635, 104}, 1.5, QRect(310, 48, 113, 21)},
                      TGeometryRow{"ThirdsRoundToTheNearest", TRect{10, 10, 20, 20}, 3.0, QRect(3, 3, 4, 4)},
                      TGeometryRow{"InvertedIsEmpty", TRect{40, 40, 20, 20}, 2.0, QRect(20, 20, 0, 0)},
                      TGeometryRow{"NoRatioCountsAsOne", TRect{1, 2, 3, 4}, 0.0, QRect(1, 2, 2, 2)}),
    [](const ::testing::TestParamInfo<TGeometryRow>& info) { return info.param.Name; });

// Windows side by side in device pixels, of every width up to 12, stay side by side in Qt at
// every ratio: no gap and no overlap between neighbours.
TEST(GeometryMapping, NeighboursStayNeighboursAtEveryRatio) {
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        std::int32_t left = 7;
        QRect previous;
        for (std::int32_t width = 1; width <= 12; ++width) {
            const QRect logical = ToLogicalGeometry(TRect{left, 0, left + width, 10}, ratio);
            if (!previous.isNull()) {
                EXPECT_EQ(previous.x() + previous.width(), logical.x()) << ratio << " " << left;
            }
            previous = logical;
            left += width;
        }
    }
}

TEST(AreaMapping, RepaintAreasCoverEveryPixelTheyTouch) {
    EXPECT_EQ(ToLogicalArea(TRect{1, 1, 2, 2}, 2.0), QRect(0, 0, 1, 1));
    EXPECT_EQ(ToLogicalArea(TRect{3, 0, 7, 3}, 1.5), QRect(2, 0, 3, 2));
    const TRect device = ToDeviceArea(QRect(2, 0, 3, 2), 1.5);
    EXPECT_EQ(device.Left, 3);
    EXPECT_EQ(device.Top, 0);
    EXPECT_EQ(device.Right, 8);
    EXPECT_EQ(device.Bottom, 3);
    // At ratio 1 both ways are the identity.
    EXPECT_EQ(ToLogicalArea(TRect{3, 4, 10, 12}, 1.0), QRect(3, 4, 7, 8));
    const TRect same = ToDeviceArea(QRect(3, 4, 7, 8), 1.0);
    EXPECT_EQ(same.Right, 10);
    EXPECT_EQ(same.Bottom, 12);
}

TEST(PointerMapping, IsTheDevicePixelUnderThePointer) {
    EXPECT_EQ(ToDevicePixel(100.5, 2.0), 201);
    EXPECT_EQ(ToDevicePixel(100.25, 1.5), 150);
    EXPECT_EQ(ToDevicePixel(-0.25, 2.0), -1);
    EXPECT_EQ(ToDevicePixel(7.9, 1.0), 7);
    EXPECT_EQ(ToDeviceLength(963, 1.5), 1445);
}

TEST(FontMapping, HeightsBecomeLogicalPixelSizes) {
    TFont font;
    font.SetHeight(-22);
    EXPECT_EQ(ToQFont(font, 2.0).pixelSize(), 11);
    EXPECT_EQ(ToQFont(font, 1.0).pixelSize(), 22);
    font.SetHeight(-17);
    EXPECT_EQ(ToQFont(font, 1.5).pixelSize(), 11);
}

}  // namespace
