#include "platform/text/FontFace_p.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/text/FontMatch_p.h"
#include "platform/text/LogFont.h"

// Shared by every realised font, so the library outlives the last face whatever the order of
// destruction at exit.
class TFreeType {
public:
    TFreeType() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~TFreeType() {
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    TFreeType(const TFreeType&) = delete;
    TFreeType& operator=(const TFreeType&) = delete;

    FT_Library Library() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

// One opened font file (a face of a collection), shared by the realised fonts of every size
// drawn from it: the file is mapped and its tables are read once, not once per size.
class TFontFile {
public:
    TFontFile(std::shared_ptr<TFreeType> library, const std::string& file, std::int32_t index)
        : library_(std::move(library)) {
        if (FT_New_Face(library_->Library(), file.c_str(), index, &face_) != 0) {
            face_ = nullptr;
            return;
        }
        if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0 && face_->num_charmaps > 0) {
            FT_Set_Charmap(face_, face_->charmaps[0]);
        }
    }
    ~TFontFile() {
        if (face_ != nullptr) FT_Done_Face(face_);
    }
    TFontFile(const TFontFile&) = delete;
    TFontFile& operator=(const TFontFile&) = delete;

    FT_Face Face() const { return face_; }

private:
    std::shared_ptr<TFreeType> library_;
    FT_Face face_ = nullptr;
};

struct TFontFace::TSetup {
    std::shared_ptr<TFontFile> File;
    TFontMatch Match;
    std::int32_t Height = 0;   // logical-font height: < 0 em pixels, > 0 cell pixels, never 0
    bool Monochrome = true;
};

namespace {

constexpr std::int32_t DefaultHeight = -13;
// Larger requests are drawn at this size: a glyph bitmap grows with the square of it.
constexpr std::int32_t MaxPixels = 1024;

std::size_t rasterisations = 0;

std::int32_t RoundPixels(FT_Pos value26_6) {
    return static_cast<std::int32_t>((value26_6 + 32) >> 6);
}

// The face's whole-pixel size for the requested height.
FT_UInt PixelsPerEm(FT_Face face, std::int32_t height) {
    std::int64_t ppem = 0;
    if (height < 0) {
        ppem = -std::int64_t{height};
    } else {
        // A cell height covers ascender to descender, which is more than the em.
        const std::int64_t cell = std::int64_t{face->ascender} - face->descender;
        const std::int64_t em = face->units_per_EM;
        ppem = cell > 0 && em > 0 ? (std::int64_t{height} * em + cell / 2) / cell : height;
    }
    return static_cast<FT_UInt>(std::clamp<std::int64_t>(ppem, 1, MaxPixels));
}

TFontMetrics ComputeMetrics(FT_Face face, std::int32_t height) {
    const FT_Size_Metrics& size = face->size->metrics;
    TFontMetrics m;
    const std::int64_t cellUnits = std::int64_t{face->ascender} - face->descender;
    if (height > 0 && height <= MaxPixels && face->ascender > 0 && cellUnits > 0) {
        // A requested cell height is kept exactly, split in the font's own proportion.
        m.Ascent = static_cast<std::int32_t>((std::int64_t{height} * face->ascender + cellUnits / 2) / cellUnits);
        m.Ascent = std::clamp(m.Ascent, 1, height);
        m.Descent = height - m.Ascent;
    } else {
        // Rounded outward, so no ink of a hinted glyph leaves the cell.
        m.Ascent = std::max(static_cast<std::int32_t>((size.ascender + 63) >> 6), 1);
        m.Descent = std::max(static_cast<std::int32_t>((-size.descender + 63) >> 6), 0);
    }
    const std::int32_t cell = m.CellHeight();

    const FT_Fixed scale = size.y_scale;
    m.UnderlineThickness = std::max(1, RoundPixels(FT_MulFix(face->underline_thickness, scale)));
    const std::int32_t underlineBelow = RoundPixels(FT_MulFix(-face->underline_position, scale));
    m.UnderlineTop = m.Ascent + std::max(underlineBelow, 1) - m.UnderlineThickness / 2;

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        m.StrikeOutThickness = std::max(1, RoundPixels(FT_MulFix(os2->yStrikeoutSize, scale)));
        m.StrikeOutTop = m.Ascent - RoundPixels(FT_MulFix(os2->yStrikeoutPosition, scale));
    } else {
        // Without the table: through the middle of the lower-case letters.
        m.StrikeOutThickness = m.UnderlineThickness;
        m.StrikeOutTop = m.Ascent - (m.Ascent * 3 + 5) / 10;
    }
    // Lines stay inside the cell, whatever odd numbers a font carries.
    m.UnderlineThickness = std::min(m.UnderlineThickness, cell);
    m.StrikeOutThickness = std::min(m.StrikeOutThickness, cell);
    m.UnderlineTop = std::clamp(m.UnderlineTop, 0, cell - m.UnderlineThickness);
    m.StrikeOutTop = std::clamp(m.StrikeOutTop, 0, cell - m.StrikeOutThickness);
    return m;
}

void CopyBitmap(const FT_Bitmap& bitmap, TGlyph& glyph) {
    glyph.Width = static_cast<std::int32_t>(bitmap.width);
    glyph.Height = static_cast<std::int32_t>(bitmap.rows);
    glyph.Coverage.assign(static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Height), 0);
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (!mono && !gray) {
        glyph.Width = glyph.Height = 0;
        glyph.Coverage.clear();
        return;
    }
    const int grays = gray && bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    const std::size_t stride = static_cast<std::size_t>(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
    for (std::int32_t row = 0; row < glyph.Height; ++row) {
        // A negative pitch stores the bottom row first.
        const std::size_t memoryRow =
            bitmap.pitch < 0 ? static_cast<std::size_t>(glyph.Height - 1 - row) : static_cast<std::size_t>(row);
        const unsigned char* source = bitmap.buffer + memoryRow * stride;
        std::uint8_t* target = glyph.Coverage.data() + static_cast<std::size_t>(row) * glyph.Width;
        for (std::int32_t column = 0; column < glyph.Width; ++column) {
            if (mono) {
                const bool set = (source[column >> 3] & (0x80 >> (column & 7))) != 0;
                target[column] = set ? 255 : 0;
            } else {
                target[column] = static_cast<std::uint8_t>((source[column] * 255 + grays / 2) / grays);
            }
        }
    }
}

// ---- the process-wide cache of realised fonts -------------------------------------------------

using TFaceKey = std::tuple<std::string, std::int32_t, std::int32_t, bool, bool, bool>;

class TFaceCache {
public:
    std::shared_ptr<TFontFace> Acquire(const LOGFONT& font) {
        // A font record seen before finds its face without asking the matcher, whose answer
        // carries the file's path: a drawing pass that makes its fonts afresh allocates nothing.
        // The records of the last faces handed out are compared first, as plain bytes: a pass
        // makes the same one or two fonts every time.
        const TRecordKey record = RecordKeyOf(font);
        for (TLastHit& hit : last_) {
            if (hit.Record != record) continue;
            if (std::shared_ptr<TFontFace> face = hit.Face.lock()) return face;
        }
        std::shared_ptr<TFontFace> face = Find(record);
        if (!face) {
            face = AcquireMatched(font);
            if (!face) return nullptr;
            // Records differ only by what the caller asks for, so a bounded table keeps them all
            // in ordinary use; a caller that keeps inventing new ones only starts it afresh.
            constexpr std::size_t MaxRecords = 256;
            if (recent_.size() >= MaxRecords) recent_.clear();
            recent_.insert_or_assign(record, face);
        }
        std::move_backward(last_.begin(), last_.end() - 1, last_.end());
        last_.front() = TLastHit{record, face};
        return face;
    }

private:
    // What of a font record decides its face, laid out without padding so that equal records are
    // equal bytes.
    struct TRecordKey {
        std::array<char, LF_FACESIZE> Family{};
        std::int32_t Height = 0;
        std::array<std::uint8_t, 4> Flags{};  // bold, italic, fixed pitch, monochrome

        bool operator==(const TRecordKey& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
        bool operator<(const TRecordKey& other) const { return std::memcmp(this, &other, sizeof *this) < 0; }
    };
    static_assert(std::has_unique_object_representations_v<TRecordKey>);

    static TRecordKey RecordKeyOf(const LOGFONT& font) {
        TRecordKey key;
        std::copy_n(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE), key.Family.begin());
        key.Height = font.lfHeight;
        key.Flags = {font.lfWeight >= 600, font.lfItalic != 0, (font.lfPitchAndFamily & 3) == FIXED_PITCH,
                     font.lfQuality != ANTIALIASED_QUALITY};
        return key;
    }

    std::shared_ptr<TFontFace> Find(const TRecordKey& record) {
        const auto seen = recent_.find(record);
        return seen == recent_.end() ? nullptr : seen->second.lock();
    }

    struct TLastHit {
        TRecordKey Record;
        std::weak_ptr<TFontFace> Face;
    };

    std::shared_ptr<TFontFace> AcquireMatched(const LOGFONT& font) {
        TFontRequest request;
        // A record that did not come through CreateFontIndirect may lack its terminator.
        request.Family.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
        request.Bold = font.lfWeight >= 600;
        request.Italic = font.lfItalic != 0;
        request.FixedPitch = (font.lfPitchAndFamily & 3) == FIXED_PITCH;
        const std::optional<TFontMatch> match = MatchFont(request);
        if (!match) return nullptr;

        TFontFace::TSetup setup;
        setup.Match = *match;
        setup.Height = font.lfHeight == 0 ? DefaultHeight : font.lfHeight;
        setup.Monochrome = font.lfQuality != ANTIALIASED_QUALITY;
        const TFaceKey key{match->File, match->Index, setup.Height, match->SyntheticBold,
                           match->SyntheticItalic, setup.Monochrome};
        const auto found = faces_.find(key);
        if (found != faces_.end()) return found->second;

        setup.File = FileOf(*match);
        if (!setup.File) return nullptr;
        auto face = std::make_shared<TFontFace>(setup);
        if (!face->Valid()) return nullptr;
        Trim();
        faces_.emplace(key, face);
        return face;
    }

    // The opened file of a match, shared with the realised fonts that still use it.
    std::shared_ptr<TFontFile> FileOf(const TFontMatch& match) {
        if (!library_) library_ = std::make_shared<TFreeType>();
        if (library_->Library() == nullptr) return nullptr;
        std::weak_ptr<TFontFile>& known = files_[{match.File, match.Index}];
        if (std::shared_ptr<TFontFile> file = known.lock()) return file;
        auto file = std::make_shared<TFontFile>(library_, match.File, match.Index);
        if (file->Face() == nullptr) return nullptr;
        known = file;
        return file;
    }

    // Fonts no handle uses any more go once there are many; the ones in use always stay.
    void Trim() {
        constexpr std::size_t Keep = 32;
        if (faces_.size() < Keep) return;
        std::erase_if(faces_, [](const auto& entry) { return entry.second.use_count() == 1; });
        std::erase_if(files_, [](const auto& entry) { return entry.second.expired(); });
    }

    std::shared_ptr<TFreeType> library_;
    std::map<std::pair<std::string, std::int32_t>, std::weak_ptr<TFontFile>> files_;
    std::map<TFaceKey, std::shared_ptr<TFontFace>> faces_;
    std::map<TRecordKey, std::weak_ptr<TFontFace>> recent_;
    std::array<TLastHit, 2> last_;
};

bool cacheGone = false;

struct TFaceCacheOwner {
    TFaceCache Cache;
    ~TFaceCacheOwner() { cacheGone = true; }
};

}  // namespace

// ---- TFontFace ---------------------------------------------------------------------------------

TFontFace::TFontFace(const TSetup& setup)
    : file_(setup.File),
      monochrome_(setup.Monochrome),
      syntheticBold_(setup.Match.SyntheticBold),
      syntheticItalic_(setup.Match.SyntheticItalic) {
    const FT_Face face = file_->Face();
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return;
    if (FT_Activate_Size(size) != 0 || FT_Set_Pixel_Sizes(face, 0, PixelsPerEm(face, setup.Height)) != 0) {
        FT_Done_Size(size);
        return;
    }
    size_ = size;
    metrics_ = ComputeMetrics(face, setup.Height);
}

TFontFace::~TFontFace() {
    if (size_ != nullptr) FT_Done_Size(size_);
}

const TGlyph& TFontFace::MakeGlyph(unsigned char code, int quarterTurns) {
    std::unique_ptr<TGlyph>& upright = glyphs_[std::size_t{code} * 4];
    if (!upright) {
        upright = std::make_unique<TGlyph>();
        Rasterise(code, *upright);
    }
    if (quarterTurns == 0) return *upright;
    std::unique_ptr<TGlyph>& turned = glyphs_[std::size_t{code} * 4 + static_cast<std::size_t>(quarterTurns)];
    if (!turned) turned = std::make_unique<TGlyph>(TurnGlyph(*upright, quarterTurns));
    return *turned;
}

bool TFontFace::LoadOutline(unsigned char code) {
    if (size_ == nullptr) return false;
    // The file's other sizes may have been used since: glyphs are loaded at the active size.
    if (FT_Activate_Size(size_) != 0) return false;
    const FT_Face face = file_->Face();
    // Latin-1 codes are the first 256 Unicode code points.
    const FT_UInt index = FT_Get_Char_Index(face, code);
    const FT_Int32 flags = FT_LOAD_NO_BITMAP | (monochrome_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Glyph(face, index, flags) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (syntheticBold_) FT_GlyphSlot_Embolden(slot);
    if (syntheticItalic_) FT_GlyphSlot_Oblique(slot);
    return true;
}

std::int32_t TFontFace::LoadAdvance(unsigned char code) {
    advances_[code] = LoadOutline(code) ? std::max(0, RoundPixels(file_->Face()->glyph->advance.x)) : 0;
    return advances_[code];
}

void TFontFace::Rasterise(unsigned char code, TGlyph& glyph) {
    glyph.Monochrome = monochrome_;
    if (size_ == nullptr) return;
    ++rasterisations;
    if (!LoadOutline(code)) return;
    FT_GlyphSlot slot = file_->Face()->glyph;
    glyph.Advance = std::max(0, RoundPixels(slot->advance.x));
    if (FT_Render_Glyph(slot, monochrome_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return;
    CopyBitmap(slot->bitmap, glyph);
    glyph.OffsetX = slot->bitmap_left;
    glyph.OffsetY = metrics_.Ascent - slot->bitmap_top;
    PrepareForBlit(glyph);
}

std::shared_ptr<TFontFace> AcquireFontFace(const LOGFONT& font) {
    static TFaceCacheOwner owner;
    if (cacheGone) return nullptr;
    return owner.Cache.Acquire(font);
}

std::size_t GlyphRasterisationCount() { return rasterisations; }
