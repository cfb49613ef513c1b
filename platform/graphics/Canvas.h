// A drawing surface with a pen, a brush and a font: lines, fills, pixel access, copies between
// canvases and text, all through a device context of its own that follows the context's origin
// and clip. The canvas may be detached (no surface) and then draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/Classes.h"
#include "platform/core/Types.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Pen.h"
#include "platform/raster/RasterOps.h"

#pragma GCC visibility push(default)

class TBitmap;
class TSurface;
struct TRect64;

class TCanvas : public TPersistent {
public:
    explicit TCanvas(TSurface* surface = nullptr);
    ~TCanvas() override;

    TSurface* Surface() const { return surface_; }
    void SetSurface(TSurface* surface);

    // Called by each drawing call that reaches the surface (lines, fills, pixels, copies, text
    // through TextOut), before or after it draws; not for drawing done straight through Handle().
    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    // The device context, with this canvas's font, text colour and background settings in it.
    // Those are put in again only after the font or the brush changed, so a font that a caller
    // selects into the context afterwards stays in use for text until the canvas's font changes.
    HDC Handle();

    TPen* Pen() const { return pen_.get(); }
    void SetPen(TPen* value) { pen_->Assign(value); }
    TBrush* Brush() const { return brush_.get(); }
    void SetBrush(TBrush* value) { brush_->Assign(value); }
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* value) { font_->Assign(value); }

    // Lines paint from their first point up to, not including, their last.
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint value) { penPos_ = value; }
    void MoveTo(std::int32_t x, std::int32_t y) { penPos_ = TPoint{x, y}; }
    void LineTo(std::int32_t x, std::int32_t y);
    // Separate lines with the pen, in order: the pixels of a MoveTo/LineTo per segment, with PenPos
    // left where the last LineTo leaves it. The context is looked up once for all of them.
    void LineSegments(std::span<const TSegment> segments);
    // Separate lines, each in its own colour: the pixels of one Pen.Color write and MoveTo/LineTo
    // per segment, with the pen and PenPos left as those would leave them. Blends are drawn so.
    void ColoredSegments(std::span<const TSegment> segments, std::span<const TColor> colors);
    // Vertical lines side by side, the first at x = left, each from top to bottom (not painted)
    // in its own colour: the pixels of one Pen.Color write and MoveTo/LineTo per line, with the
    // pen and PenPos left as those would leave them. A one-pixel solid pen paints them row by row,
    // so a tall band of columns costs what its rows cost.
    void VerticalLines(std::int32_t left, std::int32_t top, std::int32_t bottom, std::span<const TColor> colors);
    // Joined segments; each inner point is painted once. PenPos is neither used nor moved.
    void Polyline(std::span<const TPoint> points);

    // Solid brushes fill, hatched ones draw their lines in the brush colour over what is there,
    // bsClear fills nothing. An inverted rectangle is empty.
    void FillRect(const TRect& rect);
    // Pen outline on the rectangle's border pixels, brush inside; without a pen the fill is one
    // pixel shorter on the right and at the bottom.
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    // The logical rectangle that drawing can still reach: the context's clip within the surface,
    // moved by the origin. Empty for a canvas without a surface.
    TRect ClipRect() const;

    // Outside the clip: reads give clNone, writes are ignored.
    TColor Pixels(std::int32_t x, std::int32_t y) const;
    void SetPixels(std::int32_t x, std::int32_t y, TColor color);

    // The copy mode (cmSrcCopy, cmSrcInvert, ...) used by CopyRect and Draw.
    std::int32_t CopyMode() const { return copyMode_; }
    void SetCopyMode(std::int32_t value) { copyMode_ = value; }
    // Stretches to the nearest pixel when the sizes differ and mirrors when exactly one of the
    // rectangles is inverted. Pixels outside this canvas's clip or the source surface are skipped.
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& src);
    void Draw(std::int32_t x, std::int32_t y, TBitmap* bitmap);
    // A plain copy in which pixels of the transparent colour become the brush colour, or keep
    // what is underneath when the brush is bsClear.
    void BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& src, TColor transparent);

    // (x, y) is the top-left corner of the text cell. PenPos does not move.
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text);
    TSize TextExtent(std::string_view text);
    std::int32_t TextWidth(std::string_view text) { return TextExtent(text).cx; }
    std::int32_t TextHeight(std::string_view text) { return TextExtent(text).cy; }

private:
    struct TTarget;
    bool Target(TTarget& target) const;
    // Target for a call that draws: reports the change when there is one.
    bool DrawTarget(TTarget& target) {
        if (!Target(target)) return false;
        onChange_(this);
        return true;
    }
    void RequireFont();
    void RequireBrush();
    void Line(TPoint from, TPoint to);
    // The segments with the pen, one context look-up for all, each in its colour when colors is
    // given; PenPos does not move.
    void PaintSegments(std::span<const TSegment> segments, const TColor* colors = nullptr);
    // Logical coordinates in 64 bits: a rectangle's inset border may lie past the 32-bit range.
    void FillArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void Blit(const TRect64& dest, const TSurface& source, const TRect64& src, bool brushCopy, TColor transparent);

    TSurface* surface_ = nullptr;
    HDC dc_ = nullptr;
    HFONT fontHandle_ = nullptr;
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    std::unique_ptr<TFont> font_;
    // The pen lives only in this object, so only font and brush have state in the context.
    bool fontValid_ = false;
    bool brushValid_ = false;
    TPoint penPos_;
    std::int32_t copyMode_ = cmSrcCopy;
    TNotifyEvent onChange_;
};

#pragma GCC visibility pop
