// A glyph changes exactly the pixels its coverage marks, and as its coverage says, whichever way it
// is written. Crisp ones: narrow glyphs row by row through stores that read and write back the
// bytes beside the glyph, wider ones run by run, and a narrow glyph whose stores would pass the
// surface's last byte run by run too. Smooth ones: sixteen bytes of a row at a time and the row's
// last bytes through a copy. Each glyph is drawn alone on bytes that all differ, inside, against
// the right edge, in the bottom-right corner and cut by the edges, so a byte beside the ink that
// changes shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/Surface.h"
#include "platform/text/FontFace_p.h"
#include "platform/text/LogFont.h"
#include "platform/text/TextRender_p.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

constexpr TColor kInk = 0x00C0B0A0;

struct BlitCase {
    std::string Name;
    std::int32_t Height;
    int QuarterTurns;
    bool Smooth;
    bool Masked;  // whether the crisp digits are narrow enough for row masks
};

class GlyphBlit : public testing::TestWithParam<BlitCase> {};

std::shared_ptr<TFontFace> Face(std::int32_t height, bool smooth) {
    LOGFONT record;
    record.lfHeight = height;
    record.lfQuality = smooth ? ANTIALIASED_QUALITY : PROOF_QUALITY;
    std::strncpy(record.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
    return AcquireFontFace(record);
}

void Scramble(TSurface& surface) {
    std::uint8_t* bytes = surface.Bits();
    const std::size_t size = surface.Stride() * static_cast<std::size_t>(surface.Height());
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 7);
}

TEST_P(GlyphBlit, InksExactlyTheCoveredPixelsAtEveryPlace) {
    const BlitCase& c = GetParam();
    const std::shared_ptr<TFontFace> face = Face(c.Height, c.Smooth);
    ASSERT_TRUE(face && face->Valid());
    ASSERT_EQ(face->Monochrome(), !c.Smooth);
    std::uint8_t ink[3];
    StorePixel(ink, kInk);
    bool sawMasked = false;
    for (const char code : std::string("0123456789W")) {
        const TGlyph& glyph = face->Glyph(static_cast<unsigned char>(code), c.QuarterTurns);
        ASSERT_GT(glyph.Width, 0);
        if (code != 'W') sawMasked = sawMasked || !glyph.RowMasks.empty();
        TSurface surface(glyph.Width + 9, glyph.Height + 5);
        const int w = surface.Width();
        const int h = surface.Height();
        // Box corners: inside, flush with the right edge, in the bottom-right corner, and cut by
        // the top and left edges and by the right one.
        for (const auto& [left, top] : {std::pair{2, 2}, std::pair{w - glyph.Width, 1},
                                        std::pair{w - glyph.Width, h - glyph.Height}, std::pair{-2, -1},
                                        std::pair{w - glyph.Width + 3, 2}}) {
            Scramble(surface);
            const TSurface before = surface;
            TTextStyle style;
            style.Color = kInk;
            style.QuarterTurns = c.QuarterTurns;
            RenderText(surface, TRect{0, 0, w, h}, left - glyph.OffsetX, top - glyph.OffsetY, *face,
                       std::string(1, code), style);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool inBox = x >= left && x < left + glyph.Width && y >= top && y < top + glyph.Height;
                    const unsigned level = inBox ? glyph.At(x - left, y - top) : 0;
                    for (int b = 0; b < 3; ++b) {
                        const unsigned under = before.PixelAt(x, y)[b];
                        const std::uint8_t expected =
                            c.Smooth ? static_cast<std::uint8_t>((under * (255 - level) + ink[b] * level + 127) / 255)
                                     : (level >= 128 ? ink[b] : static_cast<std::uint8_t>(under));
                        ASSERT_EQ(surface.PixelAt(x, y)[b], expected)
                            << "'" << code << "' at " << left << ", " << top << ": pixel " << x << ", " << y;
                    }
                }
            }
        }
    }
    EXPECT_EQ(sawMasked, c.Masked);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlyphBlit,
                         testing::Values(BlitCase{"Small", -9, 0, false, true}, BlitCase{"Medium", -13, 0, false, true},
                                         BlitCase{"SmallTurned", -9, 1, false, true},
                                         BlitCase{"UpsideDown", -11, 2, false, true},
                                         BlitCase{"Large", -30, 0, false, false},
                                         BlitCase{"LargeTurned", -30, 3, false, false},
                                         BlitCase{"SmoothSmall", -9, 0, true, false},
                                         BlitCase{"SmoothTurned", -13, 1, true, false},
                                         BlitCase{"SmoothLarge", -30, 0, true, false}),
                         zelk_test::RowName{});

}  // namespace
