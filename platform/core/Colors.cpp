/*
 * Resolves colour values to plain RGB through a palette that can change at run time, and converts
 * between colour values and their names. A value with the sign bit set is an index into that
 * palette and is looked up on each ColorToRGB call, so a change by SetSystemColor shows in the
 * next call while stored colour values stay as they are. The name functions do not consult the
 * palette: a system colour keeps its name whatever RGB it stands for.
 */
#include "platform/core/Colors.h"

#include <algorithm>
#include <array>

#include "platform/core/IdentTable.h"

namespace {

// Entries follow the SystemColor indexes and hold blue in the high byte: clHighlight, index 13, is
// blue D7, green 78, red 00. Leaving one out would still compile, shift the later ones and put
// black at the end.
constexpr std::array<TColor, SystemColorCount> DefaultSystemColors = {
    0xC8C8C8,  // clScrollBar
    0x000000,  // clBackground
    0xD1B499,  // clActiveCaption
    0xDBCDBF,  // clInactiveCaption
    0xF0F0F0,  // clMenu
    0xFFFFFF,  // clWindow
    0x646464,  // clWindowFrame
    0x000000,  // clMenuText
    0x000000,  // clWindowText
    0x000000,  // clCaptionText
    0xB4B4B4,  // clActiveBorder
    0xFCF7F4,  // clInactiveBorder
    0xABABAB,  // clAppWorkSpace
    0xD77800,  // clHighlight
    0xFFFFFF,  // clHighlightText
    0xF0F0F0,  // clBtnFace
    0xA0A0A0,  // clBtnShadow
    0x6D6D6D,  // clGrayText
    0x000000,  // clBtnText
    0x000000,  // clInactiveCaptionText
    0xFFFFFF,  // clBtnHighlight
    0x696969,  // cl3DDkShadow
    0xE3E3E3,  // cl3DLight
    0x000000,  // clInfoText
    0xE1FFFF,  // clInfoBk
};

std::array<TColor, SystemColorCount>& SystemColors() {
    // Being a local static, the table is filled on first use, so initialisers in other units can
    // already call in. It is a copy, which keeps the defaults intact for a reset.
    static std::array<TColor, SystemColorCount> table = DefaultSystemColors;
    return table;
}

// Plain colours first: a value that is both a named plain colour and something else (never the
// case today) would be written with its plain name.
constexpr TEnumName<TColor> ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
};

}  // namespace

TColor ColorToRGB(TColor color) {
    if (color < 0) {
        // Without its sign bit clBtnFace, 0x8000000F, gives index 15 and so 0xF0F0F0 by default.
        const std::uint32_t index = static_cast<std::uint32_t>(color) & 0x7FFFFFFFu;
        return index < SystemColorCount ? SystemColors()[index] : clBlack;
    }
    // The mask below would turn these two markers into real colours, clNone into white and
    // clDefault into black.
    if (color == clNone || color == clDefault) return color;
    return color & 0xFFFFFF;
}

void SetSystemColor(int index, TColor rgb) {
    if (index < 0 || index >= SystemColorCount) return;
    // With the top byte dropped an entry is never itself a system colour, so one lookup always
    // suffices.
    SystemColors()[static_cast<std::size_t>(index)] = rgb & 0xFFFFFF;
}

void ResetSystemColors() { SystemColors() = DefaultSystemColors; }

bool ColorToIdent(TColor color, std::string& ident) {
    const std::string_view name = EnumName(ColorNames, color);
    // A colour without a name, such as 0x123456, leaves ident as it was.
    if (name.empty()) return false;
    ident = name;
    return true;
}

bool IdentToColor(std::string_view ident, TColor& color) {
    const auto value = EnumValue(ColorNames, ident);
    // This tests whether the name was found, not the colour: clBlack is 0 and still succeeds.
    if (!value) return false;
    color = *value;
    return true;
}
