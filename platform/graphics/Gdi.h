// GDI-style device contexts and text objects. A device context draws on a 24-bit surface; fonts
// are created from a logical-font record, selected into a context, and deleted. Every live object
// is counted, so a test can prove that nothing leaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/Types.h"
#include "platform/text/LogFont.h"

#pragma GCC visibility push(default)

class TSurface;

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

#pragma GCC visibility pop
