// A band of columns is written a whole row of the batch at a time, from registers or, when the
// rows follow each other in memory, as one block with the row's period. Every batch width and
// clip must still give each pixel of the band, and no other, the colour of its own column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/LineRaster_p.h"
#include "platform/raster/Surface.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct ColumnsCase {
    std::string Name;
    TPenMode Mode;
    int SurfaceWidth;  // 0: as wide as the band, so its rows are one block
    int SurfaceHeight;
    std::int64_t Left;
    std::int64_t Top;
    std::int64_t Bottom;
    TRect Insets;  // how far the clip stays inside each edge of the surface
};

// Different in every byte from column to column, so a column in its neighbour's colour or a run
// out of step with its row shows.
TColor ColumnColor(std::size_t i) {
    const auto k = static_cast<TColor>(i);
    return ((k * 37 + 11) & 0xFF) | (((k * 91 + 3) & 0xFF) << 8) | (((k * 53 + 200) & 0xFF) << 16);
}

// A different value under every pixel, so a byte written out of place changes what is read back.
void FillPattern(TSurface& surface) {
    std::uint8_t* bytes = surface.Bits();
    const std::size_t size = surface.Stride() * static_cast<std::size_t>(surface.Height());
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251 + 1);
}

TColor Combined(TColor pen, TColor under, TPenMode mode) {
    switch (mode) {
        case pmCopy: return pen;
        case pmXor: return pen ^ under;
        case pmMask: return pen & under;
        default: return under;
    }
}

class RasterColumnsBand : public testing::TestWithParam<ColumnsCase> {};

TEST_P(RasterColumnsBand, PaintsEachPixelOfItsColumnAtEveryBatchWidth) {
    const ColumnsCase& c = GetParam();
    for (std::size_t count = 1; count <= 70; ++count) {
        const int width = c.SurfaceWidth > 0 ? c.SurfaceWidth : static_cast<int>(count);
        TSurface surface(width, c.SurfaceHeight);
        FillPattern(surface);
        const TSurface before = surface;
        const TRect clip{c.Insets.Left, c.Insets.Top, width - c.Insets.Right, c.SurfaceHeight - c.Insets.Bottom};
        std::vector<TColor> colors(count);
        for (std::size_t i = 0; i < count; ++i) colors[i] = ColumnColor(i);

        RasterColumns(surface, clip, c.Left, c.Top, c.Bottom, colors.data(), count, c.Mode);

        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inBand = x >= c.Left && x < c.Left + static_cast<std::int64_t>(count) && y >= c.Top &&
                                    y < c.Bottom;
                const bool inClip = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                const TColor under = before.Pixel(x, y);
                const TColor expected =
                    inBand && inClip ? Combined(colors[static_cast<std::size_t>(x - c.Left)], under, c.Mode) : under;
                ASSERT_EQ(surface.Pixel(x, y), expected) << "count " << count << ", pixel " << x << ", " << y;
            }
        }
    }
}

// 700 rows of a one-pixel band are more bytes than the block fill's pattern, so every width of a
// whole-row band reaches it; the short bands and those inside wider surfaces go row by row.
INSTANTIATE_TEST_SUITE_P(
    Bands, RasterColumnsBand,
    testing::Values(ColumnsCase{"CopyWholeRows", pmCopy, 0, 700, 0, 0, 700, TRect{0, 0, 0, 0}},
                    ColumnsCase{"CopyWholeRowsBetweenUntouchedRows", pmCopy, 0, 700, 0, 5, 696, TRect{0, 0, 0, 0}},
                    ColumnsCase{"CopyWholeRowsFewRows", pmCopy, 0, 12, 0, 1, 11, TRect{0, 0, 0, 0}},
                    ColumnsCase{"CopyInsideWiderSurface", pmCopy, 80, 40, 3, 2, 39, TRect{0, 0, 0, 0}},
                    ColumnsCase{"CopyClippedOnEverySide", pmCopy, 80, 40, -2, -3, 50, TRect{4, 6, 9, 5}},
                    ColumnsCase{"CopyStartingLeftOfTheSurface", pmCopy, 0, 700, -7, 0, 700, TRect{0, 0, 0, 0}},
                    ColumnsCase{"XorWholeRows", pmXor, 0, 50, 0, 0, 50, TRect{0, 0, 0, 0}},
                    ColumnsCase{"MaskClipped", pmMask, 80, 40, 1, 0, 40, TRect{2, 3, 5, 1}}),
    zelk_test::RowName{});

}  // namespace
