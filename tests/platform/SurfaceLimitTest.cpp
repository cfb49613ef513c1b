// The side limit of window surfaces can be lowered, as a harness does to bound the work of every
// window: windows take it at their next resize, messages still carry the whole size, and the limit
// stays within 1..MaxSurfaceSide.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "tests/platform/ControlSpy.h"
#include "platform/Forms.h"
#include "platform/raster/Surface.h"

namespace {

class SurfaceLimit : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        spy = new TSpyControl(form.get());
        spy->SetParent(form.get());
    }
    void TearDown() override {
        form.reset();
        TWinControl::SetSurfaceSideLimit(TWinControl::MaxSurfaceSide);
    }

    std::unique_ptr<TForm> form;
    TSpyControl* spy = nullptr;
};

TEST_F(SurfaceLimit, ALoweredLimitBoundsTheNextSurfaceButNotTheMessage) {
    TWinControl::SetSurfaceSideLimit(64);
    spy->SetBounds(0, 0, 100000, 40);
    EXPECT_EQ(spy->Surface()->Width(), 64);
    EXPECT_EQ(spy->Surface()->Height(), 40);
    EXPECT_EQ(spy->sizes.back(), (TSize{65535, 40}));

    TWinControl::SetSurfaceSideLimit(TWinControl::MaxSurfaceSide);
    spy->SetBounds(0, 0, 100000, 41);
    EXPECT_EQ(spy->Surface()->Width(), TWinControl::MaxSurfaceSide);
}

TEST(SurfaceSideLimit, StaysBetweenOneAndTheLargestSide) {
    const struct {
        std::int32_t Asked;
        std::int32_t Kept;
    } rows[] = {{0, 1},
                {-5, 1},
                {std::numeric_limits<std::int32_t>::min(), 1},
                {300, 300},
                {std::numeric_limits<std::int32_t>::max(), TWinControl::MaxSurfaceSide}};
    for (const auto& row : rows) {
        TWinControl::SetSurfaceSideLimit(row.Asked);
        EXPECT_EQ(TWinControl::SurfaceSideLimit(), row.Kept) << row.Asked;
    }
    TWinControl::SetSurfaceSideLimit(TWinControl::MaxSurfaceSide);
}

}  // namespace
