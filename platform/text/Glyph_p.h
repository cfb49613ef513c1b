// A rasterised glyph in the form the text blitter wants: coverage per pixel, the runs of covered
// pixels of a monochrome glyph, where it sits relative to the pen and how far it moves the pen.
#pragma once

#include <cstdint>
#include <vector>

// Covered pixels [Begin, End) of one bitmap row.
struct TGlyphSpan {
    std::int32_t Row = 0;
    std::int32_t Begin = 0;
    std::int32_t End = 0;
};

// A narrow monochrome glyph's row as a mask over the row's packed bytes, 0xFF under each covered
// pixel: the blitter writes the row with one or two masked 16-byte stores, not a store per pixel
// of every run (a small digit has a dozen runs of one or two pixels).
struct TGlyphRowMask {
    std::int32_t Row = 0;
    std::uint8_t Bytes[32] = {};
};

struct TGlyph {
    // The widest glyph whose rows get masks: ten pixels are thirty bytes, two 16-byte stores.
    static constexpr std::int32_t MaskedWidth = 10;

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // The bitmap's top-left pixel relative to the pen's pixel on the top edge of the text cell,
    // in surface directions (x right, y down) after any turn.
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    // Whole pixels the pen moves along the text's own direction.
    std::int32_t Advance = 0;
    bool Monochrome = true;
    std::vector<std::uint8_t> Coverage;   // Width * Height, row-major; 0..255, monochrome 0 or 255
    std::vector<TGlyphSpan> Spans;        // monochrome only: the covered runs, row by row
    std::vector<TGlyphRowMask> RowMasks;  // monochrome and at most MaskedWidth wide: rows with ink
    // Antialiased only: Coverage with each pixel's level under each of its three bytes, so a row
    // blends sixteen bytes at a time.
    std::vector<std::uint8_t> ByteCoverage;

    std::uint8_t At(std::int32_t column, std::int32_t row) const {
        return Coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(Width) +
                        static_cast<std::size_t>(column)];
    }
};

// Where a pixel offset (u along the text, v down across the cell) lands after quarterTurns quarter
// turns counter-clockwise. The pixel at (0, 0) stays in place, so turned text keeps its first
// pixel on the cell's corner.
struct TPixelOffset {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};
TPixelOffset TurnOffset(std::int64_t u, std::int64_t v, int quarterTurns);

// The same glyph turned by quarterTurns (0..3) quarter turns counter-clockwise, pixel for pixel:
// no resampling, so a turned glyph has exactly the ink of the upright one.
TGlyph TurnGlyph(const TGlyph& glyph, int quarterTurns);

// Fills what the blitter reads besides Coverage: a monochrome glyph's Spans, and RowMasks when it is
// narrow (a pixel counts as covered from half coverage up); an antialiased one's ByteCoverage.
void PrepareForBlit(TGlyph& glyph);
