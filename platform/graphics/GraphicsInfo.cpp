// Property tables of the drawing tools: pen, brush and font, in their published order.
#include "platform/graphics/GraphicsInfo.h"

#include <array>

#include "platform/core/ClassBuilder.h"
#include "platform/core/ClassRegistrars.h"

namespace {

// Numbers are sparse, so entries pair a value with its name instead of indexing by position. The
// size is spelled out: a twentieth entry does not compile until the 19 is raised.
constexpr std::array<TIdentName, 19> CharsetNames{{
    {0, "ANSI_CHARSET"},          {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},    {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},    {129, "HANGEUL_CHARSET"},    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},      {178, "ARABIC_CHARSET"},     {186, "BALTIC_CHARSET"},  {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},        {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
}};

}  // namespace

// An empty name from the lookup means the number is not in the table, 3 for instance; ident then
// keeps what it held. 204 gives "RUSSIAN_CHARSET".
bool CharsetToIdent(std::int64_t charset, std::string& ident) {
    const std::string_view name = EnumName(CharsetNames, charset);
    if (name.empty()) return false;
    ident = name;
    return true;
}

// The reverse lookup; charset is written only on success, so a caller's earlier value survives an
// unknown name.
bool IdentToCharset(std::string_view ident, std::int64_t& charset) {
    const auto value = EnumValue(CharsetNames, ident);
    if (!value) return false;
    charset = *value;
    return true;
}

namespace {

void DeclareGraphicsTables() {
    TClassBuilder<TGraphicsObject, TPersistent>("TGraphicsObject");
    // The last arguments repeat the initial values of TPen's fields; change both together.
    TClassBuilder<TPen, TGraphicsObject>("TPen")
        .Color("Color", &TPen::Color, &TPen::SetColor, clBlack)
        .Enum("Mode", &TPen::Mode, &TPen::SetMode, PenModeNames, pmCopy)
        .Enum("Style", &TPen::Style, &TPen::SetStyle, PenStyleNames, psSolid)
        .Integer("Width", &TPen::Width, &TPen::SetWidth, 1);
    TClassBuilder<TBrush, TGraphicsObject>("TBrush")
        .Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
        .Enum("Style", &TBrush::Style, &TBrush::SetStyle, BrushStyleNames, bsSolid);
    // Idents and Stored qualify the property declared just before them, Charset and Size here, so
    // nothing may be inserted in between.
    TClassBuilder<TFont, TGraphicsObject>("TFont")
        .Integer("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET)
        .Idents(CharsetToIdent, IdentToCharset)
        .Color("Color", &TFont::Color, &TFont::SetColor, clWindowText)
        .Integer("Height", &TFont::Height, &TFont::SetHeight)
        .String("Name", &TFont::Name, &TFont::SetName)
        .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, FontPitchNames, fpDefault)
        .Integer("Size", &TFont::Size, &TFont::SetSize)
        .Stored(false)  // Height carries it exactly
        .Set("Style", &TFont::Style, &TFont::SetStyle, FontStyleNames, TFontStyles{});
}

}  // namespace

void RegisterGraphicsClasses() {
    // The static's initialiser runs the declarations once, however often tools are made; the comma
    // gives the void call a value to store. The declarations must not construct a tool themselves,
    // since its constructor would re-enter this unfinished initialisation.
    static const bool declared = (DeclareGraphicsTables(), true);
    (void)declared;
}

namespace {
// Every drawing tool's constructor links this unit in, and with it the tools' tables.
[[maybe_unused]] const bool kRegistrarAdded = AddClassRegistrar(&RegisterGraphicsClasses);
}  // namespace
