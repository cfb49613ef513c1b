#include "platform/text/TextRender_p.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/RectOps.h"
#include "platform/raster/Surface.h"
#include "platform/text/FontFace_p.h"

namespace {

// Only call with a box already inside the clip.
void FillClippedRow(TSurface& surface, std::int64_t y, std::int64_t left, std::int64_t right, TPixelBytes colour) {
    std::uint8_t* p = surface.PixelAt(left, y);
    for (std::int64_t x = left; x < right; ++x, p += 3) StorePixel(p, colour);
}

void FillBox(TSurface& surface, const TRect64& clip, const TRect64& box, TPixelBytes colour) {
    const TRect64 visible = Intersect(box, clip);
    if (IsEmpty(visible)) return;
    for (std::int64_t y = visible.Top; y < visible.Bottom; ++y) {
        FillClippedRow(surface, y, visible.Left, visible.Right, colour);
    }
}

// The surface box of cell pixels [u0, u1) along the text by [v0, v1) across it.
TRect64 TurnedBox(std::int64_t x, std::int64_t y, std::int64_t u0, std::int64_t u1, std::int64_t v0,
               std::int64_t v1, int quarterTurns) {
    if (u1 <= u0 || v1 <= v0) return TRect64{};
    const TPixelOffset a = TurnOffset(u0, v0, quarterTurns);
    const TPixelOffset b = TurnOffset(u1 - 1, v1 - 1, quarterTurns);
    return TRect64{x + std::min(a.X, b.X), y + std::min(a.Y, b.Y), x + std::max(a.X, b.X) + 1,
                y + std::max(a.Y, b.Y) + 1};
}

#if defined(__SSE2__)
// The ink over three 16-byte blocks (sixteen pixels): a block starting 16 * c bytes into a row of
// pixels starts (16 * c) % 3 = c % 3 bytes into a pixel, and takes At[c % 3].
struct TInkBlocks {
    __m128i At[3];
};

TInkBlocks InkBlocks(TPixelBytes colour) {
    std::uint8_t pattern[48];
    for (std::size_t i = 0; i < sizeof pattern; i += 3) {
        pattern[i] = colour.B;
        pattern[i + 1] = colour.G;
        pattern[i + 2] = colour.R;
    }
    TInkBlocks ink;
    for (int c = 0; c < 3; ++c) ink.At[c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern + 16 * c));
    return ink;
}

// The bytes that a masked row's stores read and write back from its first pixel, past the glyph's
// right edge: 16 or 32.
std::size_t MaskedBytes(const TGlyph& glyph) { return glyph.Width * 3 <= 16 ? 16 : 32; }

// Whether a glyph with masked rows can be written so at the corner: every row's bytes must lie in
// the surface's pixels.
bool MaskedRowsFit(TSurface& surface, const std::uint8_t* corner, const TGlyph& glyph) {
    if (glyph.RowMasks.empty()) return false;
    const std::size_t stride = surface.Stride();
    const auto offset = static_cast<std::size_t>(corner - surface.Bits());
    const std::size_t lastRow = static_cast<std::size_t>(glyph.RowMasks.back().Row);
    return offset + lastRow * stride + MaskedBytes(glyph) <= stride * static_cast<std::size_t>(surface.Height());
}

// The ink in every covered byte, the bytes around it stored back as they were.
void BlitRowMasks(std::uint8_t* corner, std::size_t stride, const TGlyph& glyph, TPixelBytes colour) {
    const TInkBlocks ink = InkBlocks(colour);
    const int chunks = MaskedBytes(glyph) == 16 ? 1 : 2;
    for (const TGlyphRowMask& row : glyph.RowMasks) {
        std::uint8_t* p = corner + static_cast<std::size_t>(row.Row) * stride;
        for (int c = 0; c < chunks; ++c, p += 16) {
            const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.Bytes + 16 * c));
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                             _mm_or_si128(_mm_andnot_si128(mask, under), _mm_and_si128(mask, ink.At[c])));
        }
    }
}
#endif

void BlitMonochrome(TSurface& surface, const TRect64& clip, const TGlyph& glyph, std::int64_t left,
                    std::int64_t top, TPixelBytes colour) {
    // A glyph wholly outside costs one test, not one per run: large glyphs have thousands.
    const TRect64 box{left, top, left + glyph.Width, top + glyph.Height};
    const TRect64 visible = Intersect(box, clip);
    if (IsEmpty(visible)) return;
    if (visible == box) {
        // Wholly inside, as nearly every glyph is: its runs need no clipping.
        std::uint8_t* const corner = surface.PixelAt(left, top);
        const std::size_t stride = surface.Stride();
#if defined(__SSE2__)
        if (MaskedRowsFit(surface, corner, glyph)) {
            BlitRowMasks(corner, stride, glyph, colour);
            return;
        }
#endif
        for (const TGlyphSpan& span : glyph.Spans) {
            std::uint8_t* p = corner + static_cast<std::size_t>(span.Row) * stride + static_cast<std::size_t>(span.Begin) * 3;
            for (std::int32_t x = span.Begin; x < span.End; ++x, p += 3) StorePixel(p, colour);
        }
        return;
    }
    for (const TGlyphSpan& span : glyph.Spans) {
        const std::int64_t y = top + span.Row;
        if (y < clip.Top || y >= clip.Bottom) continue;
        const std::int64_t begin = std::max(left + span.Begin, clip.Left);
        const std::int64_t end = std::min(left + span.End, clip.Right);
        if (begin < end) FillClippedRow(surface, y, begin, end, colour);
    }
}

std::uint8_t Blend(std::uint8_t under, std::uint8_t over, unsigned alpha) {
    return static_cast<std::uint8_t>((under * (255u - alpha) + over * alpha + 127u) / 255u);
}

#if defined(__SSE2__)
// Blend() for sixteen bytes: under * (255 - level) + ink * level + 127 stays below 2^16, and
// (t * 0x8081) >> 23 is t / 255 for every 16-bit t.
__m128i BlendBytes(__m128i under, __m128i ink, __m128i levels) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(127);
    const __m128i reciprocal = _mm_set1_epi16(static_cast<short>(0x8081));
    const auto blend = [&](__m128i u, __m128i o, __m128i a) {
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(u, _mm_sub_epi16(full, a)), _mm_mullo_epi16(o, a)),
                                        half);
        return _mm_srli_epi16(_mm_mulhi_epu16(t, reciprocal), 7);
    };
    const __m128i low = blend(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(ink, zero), _mm_unpacklo_epi8(levels, zero));
    const __m128i high =
        blend(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(ink, zero), _mm_unpackhi_epi8(levels, zero));
    return _mm_packus_epi16(low, high);
}

// The visible part of an antialiased glyph at least sixteen bytes wide, sixteen bytes at a time. A
// row's last bytes are one more block ending at the row's end, blended from the bytes read before
// the row was written: where it overlaps the block before, it stores the same values again.
void BlitAntialiasedRows(TSurface& surface, const TRect64& visible, const TGlyph& glyph, std::int64_t left,
                         std::int64_t top, TPixelBytes colour) {
    const TInkBlocks ink = InkBlocks(colour);
    const auto bytes = static_cast<std::size_t>(visible.Right - visible.Left) * 3;
    const std::size_t rowBytes = static_cast<std::size_t>(glyph.Width) * 3;
    for (std::int64_t y = visible.Top; y < visible.Bottom; ++y) {
        const std::uint8_t* levels = glyph.ByteCoverage.data() + static_cast<std::size_t>(y - top) * rowBytes +
                                     static_cast<std::size_t>(visible.Left - left) * 3;
        std::uint8_t* p = surface.PixelAt(visible.Left, y);
        const __m128i lastUnder = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + bytes - 16));
        std::size_t i = 0;
        for (int c = 0; i + 16 <= bytes; i += 16, c = c == 2 ? 0 : c + 1) {
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i level = _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), BlendBytes(under, ink.At[c], level));
        }
        if (i == bytes) continue;
        // The last block, 16 bytes before the row's end, starts 2 bytes into a pixel.
        const __m128i lastLevel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + bytes - 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + bytes - 16), BlendBytes(lastUnder, ink.At[2], lastLevel));
    }
}
#endif

void BlitAntialiased(TSurface& surface, const TRect64& clip, const TGlyph& glyph, std::int64_t left,
                     std::int64_t top, TPixelBytes colour) {
    const TRect64 visible = Intersect(TRect64{left, top, left + glyph.Width, top + glyph.Height}, clip);
    if (IsEmpty(visible)) return;
#if defined(__SSE2__)
    if (glyph.ByteCoverage.size() == glyph.Coverage.size() * 3 && (visible.Right - visible.Left) * 3 >= 16) {
        BlitAntialiasedRows(surface, visible, glyph, left, top, colour);
        return;
    }
#endif
    for (std::int64_t y = visible.Top; y < visible.Bottom; ++y) {
        const std::uint8_t* coverage = glyph.Coverage.data() +
                                       static_cast<std::size_t>(y - top) * static_cast<std::size_t>(glyph.Width) +
                                       static_cast<std::size_t>(visible.Left - left);
        std::uint8_t* p = surface.PixelAt(visible.Left, y);
        for (std::int64_t x = visible.Left; x < visible.Right; ++x, ++coverage, p += 3) {
            const unsigned alpha = *coverage;
            if (alpha == 0) continue;
            p[0] = Blend(p[0], colour.B, alpha);
            p[1] = Blend(p[1], colour.G, alpha);
            p[2] = Blend(p[2], colour.R, alpha);
        }
    }
}

// Far enough along the text that nothing further can land on any surface.
constexpr std::int64_t PenLimit = std::int64_t{1} << 36;

}  // namespace

int QuarterTurnsOf(std::int32_t escapement) {
    const std::int32_t tenths = ((escapement % 3600) + 3600) % 3600;
    return ((tenths + 450) / 900) % 4;
}

unsigned char NextCode(std::string_view text, std::size_t& at) {
    const auto c = static_cast<unsigned char>(text[at++]);
    if ((c == 0xC2 || c == 0xC3) && at < text.size()) {
        const auto next = static_cast<unsigned char>(text[at]);
        if ((next & 0xC0) == 0x80) {
            ++at;
            return static_cast<unsigned char>(((c & 0x1F) << 6) | (next & 0x3F));
        }
    }
    return c;
}

std::int32_t TextAdvance(TFontFace& face, std::string_view text) {
    std::int64_t total = 0;
    for (std::size_t at = 0; at < text.size();) {
        total += face.Advance(NextCode(text, at));
        if (total >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(total);
}

void RenderText(TSurface& surface, const TRect& clipRect, std::int64_t x, std::int64_t y, TFontFace& face,
                std::string_view text, const TTextStyle& style) {
    const TRect64 clip = Intersect(Widened(clipRect), TRect64{0, 0, surface.Width(), surface.Height()});
    if (IsEmpty(clip) || !face.Valid()) return;
    const int turns = style.QuarterTurns & 3;
    const TFontMetrics& metrics = face.Metrics();
    const bool needsWidth = style.Background || style.Underline || style.StrikeOut;
    const std::int64_t width = needsWidth ? TextAdvance(face, text) : 0;

    if (style.Background) {
        FillBox(surface, clip, TurnedBox(x, y, 0, width, 0, metrics.CellHeight(), turns), ToPixelBytes(*style.Background));
    }
    const TPixelBytes ink = ToPixelBytes(style.Color);
    std::int64_t pen = 0;
    for (std::size_t next = 0; next < text.size();) {
        const TGlyph& glyph = face.Glyph(NextCode(text, next), turns);
        const TPixelOffset at = TurnOffset(pen, 0, turns);
        const std::int64_t left = x + at.X + glyph.OffsetX;
        const std::int64_t top = y + at.Y + glyph.OffsetY;
        if (glyph.Monochrome) {
            BlitMonochrome(surface, clip, glyph, left, top, ink);
        } else {
            BlitAntialiased(surface, clip, glyph, left, top, ink);
        }
        pen += glyph.Advance;
        if (pen > PenLimit) break;
    }
    if (style.Underline) {
        FillBox(surface, clip,
                TurnedBox(x, y, 0, width, metrics.UnderlineTop, metrics.UnderlineTop + metrics.UnderlineThickness,
                          turns),
                ink);
    }
    if (style.StrikeOut) {
        FillBox(surface, clip,
                TurnedBox(x, y, 0, width, metrics.StrikeOutTop, metrics.StrikeOutTop + metrics.StrikeOutThickness,
                          turns),
                ink);
    }
}
