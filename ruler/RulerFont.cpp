#include "ruler/RulerFont.h"

#include <cstring>

#include "platform/core/SysUtils.h"
#include "platform/graphics/Font.h"

LOGFONT RulerLogFont(const TFont& font, bool vertical, std::uint8_t quality) {
    LOGFONT lf = ToLogFont(font);
    lf.lfEscapement = vertical ? 900 : 0;
    lf.lfOrientation = lf.lfEscapement;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfQuality = quality;
    return lf;
}

namespace {

bool SameRecord(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

}  // namespace

TKeptFont::~TKeptFont() {
    if (font_ != nullptr) DeleteObject(font_);
}

HFONT TKeptFont::For(const LOGFONT& record) {
    if (font_ != nullptr && SameRecord(record, record_)) return font_;
    if (font_ != nullptr) DeleteObject(font_);
    font_ = CreateFontIndirect(&record);
    record_ = record;
    return font_;
}

TRect RulerTextCell(TPoint corner, TSize extent, bool vertical) {
    const std::int64_t x = corner.X;
    const std::int64_t y = corner.Y;
    if (vertical) {
        // A quarter turn counter-clockwise about the corner pixel, which stays where it is.
        return Rect(corner.X, SaturateToInt32(y - extent.cx + 1), SaturateToInt32(x + extent.cy), SaturateToInt32(y + 1));
    }
    return Rect(corner.X, corner.Y, SaturateToInt32(x + extent.cx), SaturateToInt32(y + extent.cy));
}

TPoint RulerTextCorner(const TRect& cell, bool vertical) {
    return vertical ? TPoint{cell.Left, SaturateToInt32(std::int64_t{cell.Bottom} - 1)} : TPoint{cell.Left, cell.Top};
}
