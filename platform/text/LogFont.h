// The logical-font record: what a font is asked to be (height, weight, escapement, quality, face
// name). The text layer matches and renders faces from it; the device context makes fonts of it.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)

constexpr std::int32_t LF_FACESIZE = 32;

struct LOGFONT {
    std::int32_t lfHeight = 0;       // < 0: character (em) height in pixels; > 0: cell height; 0: -13;
                                     // an em beyond 1024 pixels is drawn at 1024
    std::int32_t lfWidth = 0;        // not used: glyphs keep the face's own aspect
    std::int32_t lfEscapement = 0;   // tenths of a degree, counter-clockwise; 900 runs upward
    std::int32_t lfOrientation = 0;  // not used: glyphs turn with the escapement
    std::int32_t lfWeight = 0;       // 600 and above: bold
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;      // ANTIALIASED_QUALITY: grey levels; any other: crisp monochrome
    std::uint8_t lfPitchAndFamily = 0;  // FIXED_PITCH prefers a monospaced face
    char lfFaceName[LF_FACESIZE] = {};
};

constexpr std::uint8_t OUT_DEFAULT_PRECIS = 0;
constexpr std::uint8_t OUT_TT_ONLY_PRECIS = 7;
constexpr std::uint8_t CLIP_DEFAULT_PRECIS = 0;
constexpr std::uint8_t DEFAULT_QUALITY = 0;
constexpr std::uint8_t DRAFT_QUALITY = 1;
constexpr std::uint8_t PROOF_QUALITY = 2;
constexpr std::uint8_t NONANTIALIASED_QUALITY = 3;
constexpr std::uint8_t ANTIALIASED_QUALITY = 4;
constexpr std::uint8_t DEFAULT_PITCH = 0;
constexpr std::uint8_t FIXED_PITCH = 1;
constexpr std::uint8_t VARIABLE_PITCH = 2;
constexpr std::int32_t FW_NORMAL = 400;
constexpr std::int32_t FW_BOLD = 700;
constexpr std::uint8_t ANSI_CHARSET = 0;
constexpr std::uint8_t DEFAULT_CHARSET = 1;

#pragma GCC visibility pop
