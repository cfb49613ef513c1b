// GDI-style device contexts and text objects. A device context draws on a 24-bit surface; fonts
// are created from a logical-font record, selected into a context, and deleted. Every live object
// is counted, so a test can prove that nothing leaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Types.h"

class TSurface;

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
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Handles are opaque; a handle that is not a live object is refused, never dereferenced.
struct TGdiObject;
struct TDeviceContext;
using HGDIOBJ = TGdiObject*;
using HFONT = TGdiObject*;
using HDC = TDeviceContext*;

// Device contexts over a surface (owned by whoever created them; a canvas owns its own).
HDC CreateSurfaceDC(TSurface* surface);
void DeleteDC(HDC dc);
void SetDCSurface(HDC dc, TSurface* surface);
TSurface* DCSurface(HDC dc);
// Where logical (0, 0) lies on the surface, and the surface rectangle that drawing may touch
// (nullptr: the whole surface). Lines, fills and text all honour both.
void SetDCOrigin(HDC dc, TPoint origin);
TPoint DCOrigin(HDC dc);
void SetDCClip(HDC dc, const TRect* clip);
TRect DCClip(HDC dc);   // the effective clip in surface coordinates, always inside the surface

HFONT CreateFontIndirect(const LOGFONT* record);
// Returns the object that was selected before, or nullptr when dc or object is not valid.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Refuses (returns false) an object that is not live, is still selected into a context, or is the
// stock font. A deleted handle is never given out again.
bool DeleteObject(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc);
// The default font a new context starts with; not counted, never deleted.
HFONT GetStockFont();

TColor SetTextColor(HDC dc, TColor rgb);   // returns the previous colour
TColor GetTextColor(HDC dc);
TColor SetBkColor(HDC dc, TColor rgb);
int SetBkMode(HDC dc, int mode);           // TRANSPARENT or OPAQUE; returns the previous mode

// (x, y) is the top-left corner of the text cell, turned with the font's escapement about the
// cell's top-left pixel, which stays at (x, y). Only quarter turns are drawn: any escapement goes
// to the nearest one (exactly half-way goes on counter-clockwise). Characters are Latin-1. With
// OPAQUE background mode the cell is filled with the background colour first. Colours are taken
// as plain RGB (the low 24 bits); resolve system colours before setting them.
bool TextOut(HDC dc, std::int32_t x, std::int32_t y, const char* text, std::size_t length);
// Sees every text that TextOut is about to write: the context, the cell corner, the text, the
// record of the selected font and the plain RGB text colour. One observer at a time; an empty
// function removes it. Lets tests check what is written where without reading glyph pixels.
using TTextOutObserver =
    std::function<void(HDC dc, std::int32_t x, std::int32_t y, std::string_view text, const LOGFONT& font, TColor color)>;
void SetTextOutObserver(TTextOutObserver observer);

// Unrotated extent: advance width and cell height of the selected font.
bool GetTextExtentPoint32(HDC dc, const char* text, std::size_t length, TSize* size);

// Live GDI objects (fonts) created and not yet deleted; device contexts are not counted.
std::size_t GdiObjectCount();
