#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "platform/raster/Surface.h"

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

// Pixel memory is taken at the first access; before that, and across resizes that come first,
// every pixel still reads black through each way in, and the first write lands where it should.
TEST(Surface, ASurfaceNeverDrawnIntoReadsBlackAtAnySize) {
    const struct {
        const char* Name;
        bool EmptiedFirst;
        int Width, Height;  // resized to before the first access
    } rows[] = {{"AsMade", false, 4, 3}, {"Grown", false, 9, 5}, {"Shrunk", false, 2, 1},
                {"EmptiedAndBack", true, 4, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TSurface s(4, 3);
        if (row.EmptiedFirst) s.Resize(0, 0);
        s.Resize(row.Width, row.Height);
        const TSurface& reader = s;
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) EXPECT_EQ(reader.Pixel(x, y), 0) << x << ',' << y;
            const std::uint8_t* bytes = reader.Row(y);
            for (std::size_t i = 0; i < s.Stride(); ++i) EXPECT_EQ(bytes[i], 0) << "row " << y << " byte " << i;
        }
        s.SetPixel(s.Width() - 1, s.Height() - 1, 0x123456);
        EXPECT_EQ(s.Pixel(s.Width() - 1, s.Height() - 1), 0x123456);
        EXPECT_EQ(s.Pixel(0, 0), 0);
    }
}
