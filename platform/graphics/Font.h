// The canvas's text tool: face name, height, style, colour, character set and pitch, and the
// logical-font record that a device context makes its font from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Colors.h"
#include "platform/core/Set.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GraphicsObject.h"

#pragma GCC visibility push(default)

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

class TFont : public TGraphicsObject {
public:
    static constexpr std::size_t MaxNameLength = LF_FACESIZE - 1;

    const std::string& Name() const { return name_; }
    // Longer names are cut to MaxNameLength bytes (never inside a UTF-8 character).
    void SetName(std::string_view value);

    // Negative: character height in pixels without internal leading; positive: cell height.
    std::int32_t Height() const { return height_; }
    void SetHeight(std::int32_t value) { Update(height_, value); }
    // Points at PixelsPerInch(), rounded half away from zero; writing it sets Height.
    std::int32_t Size() const;
    void SetSize(std::int32_t points);
    // Only Size reads this; a value below 1 is ignored.
    std::int32_t PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(std::int32_t value);

    TColor Color() const { return color_; }
    void SetColor(TColor value) { Update(color_, value); }
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles value) { Update(style_, value); }
    std::uint8_t Charset() const { return charset_; }
    void SetCharset(std::uint8_t value) { Update(charset_, value); }
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch value) { Update(pitch_, value); }

    // From another font: name, height, colour, style, character set and pitch, with one OnChange
    // when any of them differed. The pixels per inch stay this font's own.
    void Assign(TPersistent* source) override;

private:
    std::string name_ = "MS Sans Serif";
    std::int32_t height_ = -11;
    std::int32_t pixelsPerInch_ = 96;
    TColor color_ = clWindowText;
    TFontStyles style_;
    std::uint8_t charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
};

// The record a canvas creates its font from: no rotation, default precision and quality.
LOGFONT ToLogFont(const TFont& font);

#pragma GCC visibility pop
