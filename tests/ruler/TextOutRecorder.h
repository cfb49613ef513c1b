// Records every text written through the device-context layer while it lives: where, what, with
// which font record and colour. Tests read the ruler's numbers and caption from it, and the cells
// they cover.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"
#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"

struct TTextOut {
    HDC Dc = nullptr;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::string Text;
    LOGFONT Font;
    TColor Color = 0;
};

// Only where and what: the shape in which expectations are written.
struct TPlacedText {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::string Text;
    bool operator==(const TPlacedText&) const = default;
};

inline void PrintTo(const TPlacedText& t, std::ostream* os) { *os << '"' << t.Text << "\" at (" << t.X << ", " << t.Y << ")"; }

// Advance and cell height of text in a font made from the record, measured apart from the ruler.
inline TSize MeasuredExtent(const LOGFONT& record, std::string_view text) {
    TSurface surface(4, 4);
    const HDC dc = CreateSurfaceDC(&surface);
    const HFONT font = CreateFontIndirect(&record);
    const HGDIOBJ kept = SelectObject(dc, font);
    TSize size;
    GetTextExtentPoint32(dc, text.data(), text.size(), &size);
    SelectObject(dc, kept);
    DeleteObject(font);
    DeleteDC(dc);
    return size;
}

// The pixels that a written text's cell covers: right and down from its corner, or, turned a
// quarter counter-clockwise (escapement 900), up from the corner's row and right of its column.
inline TRect CellOf(const TTextOut& text) {
    const TSize extent = MeasuredExtent(text.Font, text.Text);
    if (text.Font.lfEscapement == 900) return Rect(text.X, text.Y - extent.cx + 1, text.X + extent.cy, text.Y + 1);
    return Rect(text.X, text.Y, text.X + extent.cx, text.Y + extent.cy);
}

inline bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom && a.Width() > 0 &&
           a.Height() > 0 && b.Width() > 0 && b.Height() > 0;
}

class TTextOutRecorder {
public:
    TTextOutRecorder() {
        SetTextOutObserver([this](HDC dc, std::int32_t x, std::int32_t y, std::string_view text, const LOGFONT& font,
                                  TColor color) { calls.push_back(TTextOut{dc, x, y, std::string(text), font, color}); });
    }
    ~TTextOutRecorder() { SetTextOutObserver(nullptr); }
    TTextOutRecorder(const TTextOutRecorder&) = delete;
    TTextOutRecorder& operator=(const TTextOutRecorder&) = delete;

    // The texts written with fonts of that quality (the numbers are crisp, the caption antialiased).
    std::vector<TPlacedText> Placed(std::uint8_t quality) const {
        std::vector<TPlacedText> placed;
        for (const TTextOut& call : calls) {
            if (call.Font.lfQuality == quality) placed.push_back(TPlacedText{call.X, call.Y, call.Text});
        }
        return placed;
    }
    std::vector<const TTextOut*> WithQuality(std::uint8_t quality) const {
        std::vector<const TTextOut*> found;
        for (const TTextOut& call : calls) {
            if (call.Font.lfQuality == quality) found.push_back(&call);
        }
        return found;
    }

    std::vector<TTextOut> calls;
};
