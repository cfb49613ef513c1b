#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

TColor Marker(int x, int y) { return static_cast<TColor>((x * 7919 + y * 104729) & 0xFFFFFF); }

void Mark(TSurface& s) {
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, Marker(x, y));
    }
}

// Every pixel of the overlap of the two sizes still has its marker; the rest of s is black.
void ExpectMarked(const TSurface& s, int markedWidth, int markedHeight) {
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            const bool marked = x < markedWidth && y < markedHeight;
            ASSERT_EQ(s.Pixel(x, y), marked ? Marker(x, y) : 0) << x << ", " << y;
        }
    }
}

}  // namespace

// Large surfaces keep their pixels at a place of their own within a page: through resizes across
// that size, copies and assignments, every pixel stays where it was.
TEST(Surface, LargeSurfacesKeepTheirPixelsThroughResizesAndCopies) {
    const struct {
        const char* Name;
        int Width, Height, NewWidth, NewHeight;
    } rows[] = {{"LargeGrows", 300, 21, 1920, 21},   {"LargeShrinksToSmall", 1920, 21, 40, 21},
                {"SmallGrowsToLarge", 40, 21, 400, 30}, {"LargeNarrowsAndDeepens", 1000, 21, 21, 1000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TSurface s(row.Width, row.Height);
        Mark(s);
        s.Resize(row.NewWidth, row.NewHeight);
        ExpectMarked(s, std::min(row.Width, row.NewWidth), std::min(row.Height, row.NewHeight));
        const TSurface copy = s;
        ExpectMarked(copy, std::min(row.Width, row.NewWidth), std::min(row.Height, row.NewHeight));
        TSurface assigned(5, 5);
        Mark(assigned);
        assigned = s;
        ExpectMarked(assigned, std::min(row.Width, row.NewWidth), std::min(row.Height, row.NewHeight));
    }
}

// A control's window and its back buffer are made one after the other; a copy between them is slow
// when their pixels start within a few dozen bytes of each other's place in a page.
TEST(Surface, LargeSurfacesMadeInTurnStartFarApartInTheirPages) {
    TSurface a(1920, 21), b(1920, 21);
    const auto distance = (reinterpret_cast<std::uintptr_t>(b.Bits()) - reinterpret_cast<std::uintptr_t>(a.Bits())) % 4096;
    EXPECT_GE(distance, 256u);
    EXPECT_LE(distance, 4096u - 256u);
}
