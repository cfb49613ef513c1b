// Writes a line of 8-bit text onto a surface with a realised font: the cell's background, the
// glyphs in the text colour, underline and strike-out, turned by quarter turns and clipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Types.h"

class TFontFace;
class TSurface;

struct TTextStyle {
    TColor Color = 0;                    // plain 0x00BBGGRR
    std::optional<TColor> Background;    // fills the whole text cell first when set
    bool Underline = false;
    bool StrikeOut = false;
    int QuarterTurns = 0;                // counter-clockwise, 0..3
};

// The quarter turn nearest to an escapement in tenths of a degree (any value, taken modulo a
// full turn); exactly half-way between two quarter turns goes to the next one counter-clockwise.
int QuarterTurnsOf(std::int32_t escapement);

// Sum of the whole-pixel advances, no kerning; saturates at INT32_MAX.
// Text is UTF-8, as the rest of the platform has it, drawn in the Latin-1 part of Unicode that a
// face's glyph table covers: a two-byte sequence for U+0080 to U+00FF is its one code, and any
// other byte is the Latin-1 code it is, so texts that hold Latin-1 bytes draw as they always did.
// Returns the code at `at` and moves `at` past it.
unsigned char NextCode(std::string_view text, std::size_t& at);

std::int32_t TextAdvance(TFontFace& face, std::string_view text);

// (x, y) is the surface pixel of the text cell's top-left corner (turned with the text); only
// pixels inside clip, which must lie inside the surface, are written.
void RenderText(TSurface& surface, const TRect& clip, std::int64_t x, std::int64_t y, TFontFace& face,
                std::string_view text, const TTextStyle& style);
