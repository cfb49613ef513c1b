/*
 * Prepares the font record for upright or turned ruler texts, and converts between a text's
 * writing corner and the cell it covers.
 */
#include "ruler/RulerFont_p.h"

#include "platform/core/SysUtils.h"
#include "platform/graphics/Font.h"

LOGFONT RulerLogFont(const TFont& font, bool vertical, std::uint8_t quality) {
    LOGFONT lf = ToLogFont(font);
    // Escapement counts tenths of a degree, so 900 is a quarter turn.
    lf.lfEscapement = vertical ? 900 : 0;
    lf.lfOrientation = lf.lfEscapement;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfQuality = quality;
    return lf;
}

// Turned, corner (10, 50) with extent 30 by 12 gives columns 10 to 22 and rows 21 to 51, right and
// bottom excluded.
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
