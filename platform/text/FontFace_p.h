// A logical font realised at one pixel size and rendering mode: its metrics, and its glyphs,
// rasterised on first use and kept per character and quarter turn, so text drawn again is a blit.
// Like the device contexts that use them, realised fonts belong to the GUI thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/text/Glyph_p.h"

struct LOGFONT;
struct FT_FaceRec_;
struct FT_SizeRec_;
class TFontFile;

// Pixel metrics; tops are measured down from the top of the text cell.
struct TFontMetrics {
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
    std::int32_t UnderlineTop = 0;
    std::int32_t UnderlineThickness = 1;
    std::int32_t StrikeOutTop = 0;
    std::int32_t StrikeOutThickness = 1;

    std::int32_t CellHeight() const { return Ascent + Descent; }
};

class TFontFace {
public:
    struct TSetup;
    explicit TFontFace(const TSetup& setup);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    // False when the font file could not be opened or sized; such a face draws nothing.
    bool Valid() const { return size_ != nullptr; }
    const TFontMetrics& Metrics() const { return metrics_; }
    bool Monochrome() const { return monochrome_; }

    // Characters are Latin-1 codes; one the font lacks is drawn as its missing-glyph box. Asked for
    // at every character drawn, and made only the first time: the lookup is inline.
    const TGlyph& Glyph(unsigned char code, int quarterTurns) {
        const std::unique_ptr<TGlyph>& made = glyphs_[std::size_t{code} * 4 + static_cast<std::size_t>(quarterTurns & 3)];
        return made ? *made : MakeGlyph(code, quarterTurns & 3);
    }
    // The glyph's advance, as its rasterised glyph has it. Text is measured far more than it is
    // drawn (number fitting tries many texts, and a large size's glyphs cost milliseconds each),
    // so an advance asked for before the glyph is drawn is loaded without rasterising it.
    std::int32_t Advance(unsigned char code) {
        if (const std::unique_ptr<TGlyph>& made = glyphs_[std::size_t{code} * 4]) return made->Advance;
        return advances_[code] >= 0 ? advances_[code] : LoadAdvance(code);
    }

private:
    const TGlyph& MakeGlyph(unsigned char code, int quarterTurns);
    void Rasterise(unsigned char code, TGlyph& glyph);
    // Loads the glyph as Rasterise does, up to its advance; false when FreeType cannot.
    bool LoadOutline(unsigned char code);
    std::int32_t LoadAdvance(unsigned char code);

    // Realised fonts of one file share its opened face, each with a size of its own.
    std::shared_ptr<TFontFile> file_;
    FT_SizeRec_* size_ = nullptr;
    TFontMetrics metrics_;
    bool monochrome_ = true;
    bool syntheticBold_ = false;
    bool syntheticItalic_ = false;
    std::array<std::unique_ptr<TGlyph>, 256 * 4> glyphs_;
    std::array<std::int32_t, 256> advances_ = MakeUnknownAdvances();

    static constexpr std::array<std::int32_t, 256> MakeUnknownAdvances() {
        std::array<std::int32_t, 256> unknown{};
        unknown.fill(-1);
        return unknown;
    }
};

// The realised font for a logical font; handles that describe the same font share one.
// nullptr when no usable font is installed.
std::shared_ptr<TFontFace> AcquireFontFace(const LOGFONT& font);

// How many glyphs FreeType has rasterised in this process; drawing cached glyphs leaves it alone.
std::size_t GlyphRasterisationCount();
