// The logical-font records of the ruler's texts: the numbers (crisp, from NumFont) and the unit
// caption (antialiased, from the control's Font); vertical rulers turn both a quarter turn. And
// the cells those texts cover, so that one text can keep clear of another.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"
#include "platform/graphics/Gdi.h"

class TFont;

LOGFONT RulerLogFont(const TFont& font, bool vertical, std::uint8_t quality);

// The pixels that the cell of a text covers when it is written at corner: its advance (extent.cx)
// to the right and its cell height (extent.cy) down; with the turned font of a vertical ruler the
// advance runs upward from the corner's row and the height lies to the right of its column.
TRect RulerTextCell(TPoint corner, TSize extent, bool vertical);
// The corner at which a text is written to cover cell: the inverse of RulerTextCell for every cell
// that it did not have to cut at the 32-bit range.
TPoint RulerTextCorner(const TRect& cell, bool vertical);

inline bool IsEmptyCell(const TRect& cell) { return cell.Right <= cell.Left || cell.Bottom <= cell.Top; }
// Whether two cells share a pixel; an empty cell shares none.
inline bool CellsOverlap(const TRect& a, const TRect& b) {
    return !IsEmptyCell(a) && !IsEmptyCell(b) && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom &&
           b.Top < a.Bottom;
}
