// Names of the drawing tools' enumerations and character sets, as stored forms write them, and the
// tools' property tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/IdentTable.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"

#pragma GCC visibility push(default)

inline constexpr TEnumName<TPenStyle> PenStyleNames[] = {
    {psSolid, "psSolid"},
    {psDash, "psDash"},
    {psDot, "psDot"},
    {psDashDot, "psDashDot"},
    {psDashDotDot, "psDashDotDot"},
    {psClear, "psClear"},
    {psInsideFrame, "psInsideFrame"},
};

inline constexpr TEnumName<TPenMode> PenModeNames[] = {
    {pmBlack, "pmBlack"},
    {pmWhite, "pmWhite"},
    {pmNop, "pmNop"},
    {pmNot, "pmNot"},
    {pmCopy, "pmCopy"},
    {pmNotCopy, "pmNotCopy"},
    {pmMergePenNot, "pmMergePenNot"},
    {pmMaskPenNot, "pmMaskPenNot"},
    {pmMergeNotPen, "pmMergeNotPen"},
    {pmMaskNotPen, "pmMaskNotPen"},
    {pmMerge, "pmMerge"},
    {pmNotMerge, "pmNotMerge"},
    {pmMask, "pmMask"},
    {pmNotMask, "pmNotMask"},
    {pmXor, "pmXor"},
    {pmNotXor, "pmNotXor"},
};

inline constexpr TEnumName<TBrushStyle> BrushStyleNames[] = {
    {bsSolid, "bsSolid"},       {bsClear, "bsClear"},         {bsHorizontal, "bsHorizontal"},
    {bsVertical, "bsVertical"}, {bsFDiagonal, "bsFDiagonal"}, {bsBDiagonal, "bsBDiagonal"},
    {bsCross, "bsCross"},       {bsDiagCross, "bsDiagCross"},
};

inline constexpr TEnumName<TFontStyle> FontStyleNames[] = {
    {fsBold, "fsBold"},
    {fsItalic, "fsItalic"},
    {fsUnderline, "fsUnderline"},
    {fsStrikeOut, "fsStrikeOut"},
};

inline constexpr TEnumName<TFontPitch> FontPitchNames[] = {
    {fpDefault, "fpDefault"},
    {fpVariable, "fpVariable"},
    {fpFixed, "fpFixed"},
};

// The GDI character-set names ("DEFAULT_CHARSET"); the lookup ignores case.
bool CharsetToIdent(std::int64_t charset, std::string& ident);
bool IdentToCharset(std::string_view ident, std::int64_t& charset);

// Declares the property tables of the pen, brush and font; every drawing tool runs it when made.
void RegisterGraphicsClasses();

#pragma GCC visibility pop
