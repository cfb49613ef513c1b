// Pen spans over packed pixels are written thirty-two, sixteen or eight pixels at a time with a partial block at
// the end; every length and starting pixel must give each pixel of the span, and no other, the
// colour its mode makes of it. A colour with three different bytes shows a pattern out of step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/raster/RasterOps.h"
#include "platform/raster/Surface.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

constexpr TColor kPen = 0x00A1B2C3;

// Distinct bytes under every pixel, so a byte written out of place changes what is read back.
std::vector<std::uint8_t> Underneath(std::size_t pixels) {
    std::vector<std::uint8_t> bytes(pixels * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return bytes;
}

// What the pen makes of one byte underneath in the modes below.
std::uint8_t Combined(std::uint8_t pen, std::uint8_t under, TPenMode mode) {
    switch (mode) {
        case pmCopy: return pen;
        case pmXor: return static_cast<std::uint8_t>(pen ^ under);
        case pmNotXor: return static_cast<std::uint8_t>(~(pen ^ under));
        case pmMask: return static_cast<std::uint8_t>(pen & under);
        default: return under;
    }
}

struct SpanCase {
    std::string Name;
    TPenMode Mode;
};

class PenSpans : public testing::TestWithParam<SpanCase> {};

TEST_P(PenSpans, ChangeExactlyTheSpanAtEveryLengthAndStart) {
    constexpr std::size_t kPixels = 120;
    std::uint8_t pen[3];
    StorePixel(pen, kPen);
    for (std::size_t start = 0; start < 4; ++start) {
        for (std::size_t count = 0; start + count <= kPixels - 4; ++count) {
            const std::vector<std::uint8_t> before = Underneath(kPixels);
            std::vector<std::uint8_t> after = before;
            PenSpanUnclipped(after.data() + start * 3, count, 3, kPen, GetParam().Mode);
            for (std::size_t i = 0; i < after.size(); ++i) {
                const std::size_t pixel = i / 3;
                const bool inside = pixel >= start && pixel < start + count;
                const std::uint8_t expected = inside ? Combined(pen[i % 3], before[i], GetParam().Mode) : before[i];
                ASSERT_EQ(after[i], expected) << "start " << start << ", count " << count << ", byte " << i;
            }
        }
    }
}

// A plain copy moves exactly count pixels, as memmove would, at lengths around the one where large
// copies may take their own loop: apart, with the destination at every byte from 0 to 70 past the
// source's place in its page (where the library's copy can be very slow), and overlapping forward
// and backward, where memmove's meaning must hold.
TEST(CopySpans, SourceCopyMovesExactlyTheSpanWhereverTheTwoLie) {
    constexpr std::size_t kApart = 4 * 4096;
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{170}, std::size_t{171}, std::size_t{172},
                                    std::size_t{333}, std::size_t{1001}, std::size_t{4096}}) {
        const std::vector<std::uint8_t> original = Underneath(count + kApart / 3 + 700);
        const auto check = [&](std::size_t from, std::size_t to, const char* what) {
            std::vector<std::uint8_t> expected = original;
            std::memmove(expected.data() + to, expected.data() + from, count * 3);
            std::vector<std::uint8_t> actual = original;
            CopySpanUnclipped(actual.data() + to, actual.data() + from, count, cmSrcCopy, 0);
            ASSERT_EQ(actual, expected) << what << ": count " << count << ", from " << from << ", to " << to;
        };
        for (std::size_t offset = 0; offset <= 70; ++offset) check(5, 5 + kApart + offset, "apart");
        for (const std::ptrdiff_t shift : {-3, 3, 15, -900}) {
            check(1050, static_cast<std::size_t>(1050 + shift), "overlapping");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PenSpans,
                         testing::Values(SpanCase{"Copy", pmCopy}, SpanCase{"Xor", pmXor},
                                         SpanCase{"NotXor", pmNotXor}, SpanCase{"Mask", pmMask}),
                         zelk_test::RowName{});

}  // namespace
