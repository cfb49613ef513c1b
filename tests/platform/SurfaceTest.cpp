#include <gtest/gtest.h>

#include "platform/Surface.h"

TEST(Surface, ResizeKeepsThePixelsThatStillFit) {
    TSurface s(3, 3);
    s.SetPixel(0, 0, 0x112233);
    s.SetPixel(2, 2, 0x445566);
    s.Resize(2, 4);
    EXPECT_EQ(s.Pixel(0, 0), 0x112233);
    EXPECT_EQ(s.Pixel(1, 3), 0);      // new pixels are black
    EXPECT_EQ(s.Pixel(2, 2), 0x1FFFFFFF);  // no longer inside
}

TEST(Surface, OutOfRangeAccessIsHarmless) {
    TSurface s(2, 2);
    s.SetPixel(-1, 0, 0xFFFFFF);
    s.SetPixel(INT64_MAX, INT64_MIN, 0xFFFFFF);
    EXPECT_EQ(s.Pixel(INT64_MIN, 0), 0x1FFFFFFF);
    s.Resize(-5, 7);
    EXPECT_TRUE(s.Empty());
}
