/*
 * Keeps the font's settings and turns them into the logical-font record. Height in pixels is the
 * stored size; points are worked out from it on each read. Name changes and Assign skip equal
 * values, so Changed() runs only for a real difference.
 */
#include "platform/graphics/Font.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/SysUtils.h"

namespace {

// Cuts text to at most limit bytes, stepping back over UTF-8 continuation bytes so that no
// character is split.
std::string_view CutName(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte left out. If it is a continuation byte, the cut would split a
    // character: with a limit of 31 and a two-byte character at 30 and 31, end steps back to 30.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

void TFont::SetName(std::string_view value) {
    // Cut before comparing, so setting the same overlong name again is not a change.
    const std::string_view cut = CutName(value, MaxNameLength);
    if (name_ == cut) return;
    name_ = cut;
    Changed();
}

// The sign flips because point sizes go with negative heights: -11 at 96 pixels per inch is 11 *
// 72 / 96 = 8.25, so 8. A positive height gives a negative size.
std::int32_t TFont::Size() const { return MulDiv(-std::int64_t{height_}, 72, pixelsPerInch_); }

void TFont::SetSize(std::int32_t points) { SetHeight(MulDiv(-std::int64_t{points}, pixelsPerInch_, 72)); }

void TFont::SetPixelsPerInch(std::int32_t value) {
    // Keeps the divisor in Size above zero. The height is untouched, so nothing is reported.
    if (value >= 1) pixelsPerInch_ = value;
}

void TFont::Assign(TPersistent* source) {
    auto* font = dynamic_cast<TFont*>(source);
    if (font == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    if (name_ == font->name_ && height_ == font->height_ && color_ == font->color_ && style_ == font->style_ &&
        charset_ == font->charset_ && pitch_ == font->pitch_) {
        return;
    }
    name_ = font->name_;
    height_ = font->height_;
    color_ = font->color_;
    style_ = font->style_;
    charset_ = font->charset_;
    pitch_ = font->pitch_;
    Changed();
}

LOGFONT ToLogFont(const TFont& font) {
    LOGFONT record;
    record.lfHeight = font.Height();
    record.lfWeight = font.Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    record.lfItalic = font.Style().Contains(fsItalic) ? 1 : 0;
    record.lfUnderline = font.Style().Contains(fsUnderline) ? 1 : 0;
    record.lfStrikeOut = font.Style().Contains(fsStrikeOut) ? 1 : 0;
    record.lfCharSet = font.Charset();
    record.lfOutPrecision = OUT_DEFAULT_PRECIS;
    record.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    record.lfQuality = DEFAULT_QUALITY;
    record.lfPitchAndFamily = font.Pitch() == fpVariable ? VARIABLE_PITCH
                              : font.Pitch() == fpFixed  ? FIXED_PITCH
                                                         : DEFAULT_PITCH;
    // Leaves one byte for the terminator written below.
    const std::size_t length = std::min(font.Name().size(), static_cast<std::size_t>(LF_FACESIZE - 1));
    std::memcpy(record.lfFaceName, font.Name().data(), length);
    record.lfFaceName[length] = '\0';
    return record;
}
