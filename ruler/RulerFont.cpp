#include "ruler/RulerFont.h"

#include <algorithm>
#include <cstring>

#include "platform/core/SysUtils.h"
#include "platform/graphics/Font.h"

LOGFONT RulerLogFont(const TFont& font, bool vertical, std::uint8_t quality) {
    LOGFONT lf{};
    lf.lfHeight = font.Height();
    lf.lfWidth = 0;
    lf.lfEscapement = vertical ? 900 : 0;
    lf.lfOrientation = lf.lfEscapement;
    const TFontStyles style = font.Style();
    lf.lfWeight = style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style.Contains(fsItalic) ? 1 : 0;
    lf.lfUnderline = style.Contains(fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = style.Contains(fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = font.Charset();
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = quality;
    switch (font.Pitch()) {
        case fpVariable: lf.lfPitchAndFamily = VARIABLE_PITCH; break;
        case fpFixed: lf.lfPitchAndFamily = FIXED_PITCH; break;
        default: lf.lfPitchAndFamily = DEFAULT_PITCH; break;
    }
    const std::size_t n = std::min<std::size_t>(font.Name().size(), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, font.Name().data(), n);
    lf.lfFaceName[n] = '\0';
    return lf;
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
