/*
 * Turns a glyph by quarter turns and derives from its coverage the data a blit reads. TurnGlyph
 * sends each pixel's offset through TurnOffset, then hands the new glyph to PrepareForBlit, since
 * the derived data of the upright one no longer fits. PrepareForBlit fills spans and row masks for
 * a monochrome glyph, or coverage repeated per colour byte for a smoothed one. Width, Height,
 * Coverage and Monochrome must be final before it runs.
 */
#include "platform/text/Glyph_p.h"

#include <algorithm>

// With y growing downward, one turn is counter-clockwise: (5, 2) becomes (2, -5).
TPixelOffset TurnOffset(std::int64_t u, std::int64_t v, int quarterTurns) {
    switch (quarterTurns & 3) {
        case 1: return {v, -u};
        case 2: return {-u, -v};
        case 3: return {-v, u};
        default: return {u, v};
    }
}

TGlyph TurnGlyph(const TGlyph& glyph, int quarterTurns) {
    quarterTurns &= 3;
    TGlyph turned;
    turned.Advance = glyph.Advance;
    turned.Monochrome = glyph.Monochrome;
    const bool swapped = (quarterTurns & 1) != 0;
    turned.Width = swapped ? glyph.Height : glyph.Width;
    turned.Height = swapped ? glyph.Width : glyph.Height;
    if (glyph.Width <= 0 || glyph.Height <= 0) {
        turned.Width = turned.Height = 0;
        return turned;
    }
    // The new top-left is the smaller of the turned images of two opposite corners.
    const TPixelOffset a = TurnOffset(glyph.OffsetX, glyph.OffsetY, quarterTurns);
    // The last pixel is inclusive, hence the - 1. A 3 by 2 glyph at (1, 2) turned once has corners
    // (2, -1) and (3, -3), so it starts at (2, -3).
    const TPixelOffset b = TurnOffset(std::int64_t{glyph.OffsetX} + glyph.Width - 1,
                                      std::int64_t{glyph.OffsetY} + glyph.Height - 1, quarterTurns);
    turned.OffsetX = static_cast<std::int32_t>(std::min(a.X, b.X));
    turned.OffsetY = static_cast<std::int32_t>(std::min(a.Y, b.Y));
    // Swapping the sides leaves the pixel count unchanged.
    turned.Coverage.assign(glyph.Coverage.size(), 0);
    for (std::int32_t row = 0; row < glyph.Height; ++row) {
        for (std::int32_t column = 0; column < glyph.Width; ++column) {
            const TPixelOffset p = TurnOffset(std::int64_t{glyph.OffsetX} + column,
                                              std::int64_t{glyph.OffsetY} + row, quarterTurns);
            const auto x = static_cast<std::size_t>(p.X - turned.OffsetX);
            const auto y = static_cast<std::size_t>(p.Y - turned.OffsetY);
            turned.Coverage[y * static_cast<std::size_t>(turned.Width) + x] = glyph.At(column, row);
        }
    }
    PrepareForBlit(turned);
    return turned;
}

namespace {

// Appends to Spans and RowMasks, which the caller has emptied.
void BuildSpans(TGlyph& glyph) {
    const bool masked = glyph.Width <= TGlyph::MaskedWidth;
    for (std::int32_t row = 0; row < glyph.Height; ++row) {
        const std::size_t firstSpan = glyph.Spans.size();
        std::int32_t column = 0;
        while (column < glyph.Width) {
            while (column < glyph.Width && glyph.At(column, row) < 128) ++column;
            const std::int32_t begin = column;
            while (column < glyph.Width && glyph.At(column, row) >= 128) ++column;
            // Blank pixels at the row's end leave begin equal to column, and no span. Levels 0,
            // 255, 255, 0 give the span from 1 up to, not including, 3.
            if (column > begin) glyph.Spans.push_back({row, begin, column});
        }
        // Rows without ink get no mask, so each mask carries its row number.
        if (!masked || glyph.Spans.size() == firstSpan) continue;
        TGlyphRowMask& mask = glyph.RowMasks.emplace_back();
        mask.Row = row;
        for (std::size_t i = firstSpan; i < glyph.Spans.size(); ++i) {
            const TGlyphSpan& span = glyph.Spans[i];
            std::fill(mask.Bytes + span.Begin * 3, mask.Bytes + span.End * 3, std::uint8_t{0xFF});
        }
    }
}

}  // namespace

void PrepareForBlit(TGlyph& glyph) {
    // Emptied first, so a repeated call replaces the data instead of adding to it.
    glyph.Spans.clear();
    glyph.RowMasks.clear();
    glyph.ByteCoverage.clear();
    if (glyph.Monochrome) {
        BuildSpans(glyph);
        return;
    }
    // Written through a pointer: a glyph at the renderer's largest size has a million levels, and
    // growing the vector three bytes at a time cost more than rasterising it.
    glyph.ByteCoverage.resize(glyph.Coverage.size() * 3);
    std::uint8_t* out = glyph.ByteCoverage.data();
    for (const std::uint8_t level : glyph.Coverage) {
        out[0] = out[1] = out[2] = level;
        out += 3;
    }
}
