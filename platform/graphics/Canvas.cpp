/*
 * Draws lines, fills, pixels, copies and text on a surface through a device context that the
 * canvas owns. Calls other than text ask DrawTarget for the surface, clip and origin, which also
 * reports the change, and then work in 64-bit surface coordinates. Text goes through the context
 * itself, so RequireFont and RequireBrush first put the font and brush settings there, guarded by
 * two flags that the tools' OnChange handlers clear. The pen has no state in the context and is
 * read at each drawing.
 */
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GdiObjects_p.h"
#include "platform/raster/Blit_p.h"
#include "platform/raster/LineRaster_p.h"
#include "platform/raster/Surface.h"

// What a drawing call works on: the surface, the context's clip (surface coordinates, inside the
// surface) and the origin that turns logical coordinates into surface coordinates.
struct TCanvas::TTarget {
    TSurface* Surface = nullptr;
    TRect Clip;
    TPoint Origin;
    // Widened before adding, so the sum cannot overflow: x = 2147483647 with an origin of 10 gives
    // 2147483657.
    std::int64_t X(std::int32_t x) const { return std::int64_t{x} + Origin.X; }
    std::int64_t Y(std::int32_t y) const { return std::int64_t{y} + Origin.Y; }
};

TCanvas::TCanvas(TSurface* surface)
    : surface_(surface),
      dc_(CreateSurfaceDC(surface)),
      pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()),
      font_(std::make_unique<TFont>()) {
    // The handlers only clear a flag. Several font changes between two text calls therefore cost
    // one font creation, made when the context next needs it.
    font_->SetOnChange([this](TObject*) { fontValid_ = false; });
    brush_->SetOnChange([this](TObject*) { brushValid_ = false; });
}

TCanvas::~TCanvas() {
    if (fontHandle_ != nullptr) {
        // A font must not be deleted while it is selected into a context, so the stock font takes
        // its place first. The handle is null when no font was ever created.
        SelectObject(dc_, GetStockFont());
        DeleteObject(fontHandle_);
    }
    DeleteDC(dc_);
}

// The surface is held twice: the raster calls use surface_, text uses the context. Both must
// change together. The context itself stays, so the font and brush flags remain valid.
void TCanvas::SetSurface(TSurface* surface) {
    surface_ = surface;
    SetDCSurface(dc_, surface);
}

HDC TCanvas::Handle() {
    RequireFont();
    RequireBrush();
    return dc_;
}

void TCanvas::RequireFont() {
    if (fontValid_) return;
    const LOGFONT record = ToLogFont(*font_);
    // The new font is selected before the old one is deleted, so the context never holds a deleted
    // font. If creation fails, the previous font stays in use and no new attempt is made until the
    // font changes again.
    if (HFONT created = CreateFontIndirect(&record)) {
        SelectObject(dc_, created);
        // Deselected now (unless a caller put it into another context, where it must stay).
        if (fontHandle_ != nullptr) DeleteObject(fontHandle_);
        fontHandle_ = created;
    }
    SetTextColor(dc_, ColorToRGB(font_->Color()));
    fontValid_ = true;
}

void TCanvas::RequireBrush() {
    if (brushValid_) return;
    SetBkColor(dc_, ColorToRGB(brush_->Color()));
    // A clear brush makes the text background transparent; with any other style, hatched ones
    // included, text gets an opaque box in the brush colour.
    SetBkMode(dc_, brush_->Style() == bsClear ? TRANSPARENT : OPAQUE);
    brushValid_ = true;
}

// Fills target for one drawing call. It returns false when there is no surface, the surface is
// empty, the context is not live or the clip is empty; target may then be only partly filled and
// must not be used.
bool TCanvas::Target(TTarget& target) const {
    if (surface_ == nullptr || surface_->Empty()) return false;
    // One look-up of the context per drawing call: lines and text are drawn by the hundred.
    const TDeviceContext* context = LiveDC(dc_);
    if (context == nullptr) return false;
    target.Surface = surface_;
    target.Clip = ContextClip(*context);
    target.Origin = context->Origin;
    return target.Clip.Right > target.Clip.Left && target.Clip.Bottom > target.Clip.Top;
}

// Uses Target rather than DrawTarget, since asking for the clip is not a change. A clip of (0, 0,
// 100, 50) with the origin at (10, 5) gives (-10, -5, 90, 45); results past the 32-bit range are
// held at its ends.
TRect TCanvas::ClipRect() const {
    TTarget target;
    if (!Target(target)) return TRect{};
    return TRect{SaturateToInt32(std::int64_t{target.Clip.Left} - target.Origin.X),
                 SaturateToInt32(std::int64_t{target.Clip.Top} - target.Origin.Y),
                 SaturateToInt32(std::int64_t{target.Clip.Right} - target.Origin.X),
                 SaturateToInt32(std::int64_t{target.Clip.Bottom} - target.Origin.Y)};
}

// ---------------------------------------------------------------------------------------------
// Lines

namespace {

// A pen whose lines are one pixel wide and unbroken: those are single spans, and bands of them can
// be painted in any order.
bool OnePixelSolid(const TPen& pen) {
    // Widths of 0 and below count as one pixel here.
    return pen.Width() <= 1 && (pen.Style() == psSolid || pen.Style() == psInsideFrame);
}

}  // namespace

void TCanvas::PaintSegments(std::span<const TSegment> segments, const TColor* colors) {
    TTarget target;
    // One report of the change covers all the segments, and it is made before any of them is
    // painted.
    if (!DrawTarget(target)) return;
    const TLineTool tool{ColorToRGB(pen_->Color()), pen_->Mode(), pen_->Style(), pen_->Width()};
    const TPoint64 origin{target.Origin.X, target.Origin.Y};
    if (colors == nullptr) {
        RasterLines(*target.Surface, target.Clip, origin, segments, tool);
        return;
    }
    // Colours are converted in a fixed stack buffer, so no number of segments needs an allocation:
    // 130 segments go out as 64, 64 and 2.
    constexpr std::size_t kBatch = 64;
    TColor rgb[kBatch];
    for (std::size_t from = 0; from < segments.size(); from += kBatch) {
        const std::size_t n = std::min(kBatch, segments.size() - from);
        for (std::size_t i = 0; i < n; ++i) rgb[i] = ColorToRGB(colors[from + i]);
        RasterLines(*target.Surface, target.Clip, origin, segments.subspan(from, n), tool, rgb);
    }
}

void TCanvas::Line(TPoint from, TPoint to) {
    const TSegment segment{from, to};
    PaintSegments(std::span<const TSegment>(&segment, 1));
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const TPoint to{x, y};
    Line(penPos_, to);
    // The position moves even when nothing could be drawn, so a chain of LineTo calls does not
    // depend on the surface or the clip.
    penPos_ = to;
}

void TCanvas::LineSegments(std::span<const TSegment> segments) {
    // back() below needs at least one segment; an empty list leaves PenPos alone.
    if (segments.empty()) return;
    PaintSegments(segments);
    penPos_ = segments.back().To;
}

void TCanvas::ColoredSegments(std::span<const TSegment> segments, std::span<const TColor> colors) {
    // The shorter of the two spans decides, so surplus segments or colours are ignored, and count
    // - 1 below is a valid index into both.
    const std::size_t count = std::min(segments.size(), colors.size());
    if (count == 0) return;
    PaintSegments(segments.first(count), colors.data());
    pen_->SetColor(colors[count - 1]);
    penPos_ = segments[count - 1].To;
}

void TCanvas::VerticalLines(std::int32_t left, std::int32_t top, std::int32_t bottom,
                            std::span<const TColor> colors) {
    if (colors.empty()) return;
    // Lines past the 32-bit range have no coordinates to be drawn at.
    const std::size_t count = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(colors.size()), std::int64_t{INT32_MAX} - left + 1));
    // With left = 2147483640 and 20 colours, count is cut to 8 and last becomes 2147483647, the
    // largest coordinate there is.
    const std::int32_t last = static_cast<std::int32_t>(left + static_cast<std::int64_t>(count) - 1);
    TTarget target;
    // Other pens draw line by line from left to right: a wide line can cover pixels of its
    // neighbour, so the order shows in the result.
    if (!OnePixelSolid(*pen_)) {
        for (std::size_t i = 0; i < count; ++i) {
            pen_->SetColor(colors[i]);
            Line(TPoint{static_cast<std::int32_t>(left + static_cast<std::int64_t>(i)), top},
                 TPoint{static_cast<std::int32_t>(left + static_cast<std::int64_t>(i)), bottom});
        }
    } else if (top != bottom && DrawTarget(target)) {
        // The rows a LineTo paints, whichever way it runs: its end point is left out.
        const std::int64_t lo = bottom > top ? target.Y(top) : target.Y(bottom) + 1;
        // hi is exclusive. With the origin at 0, top 2 and bottom 5 give rows 2 to 4 (lo 2, hi 5);
        // top 5 and bottom 2 give rows 3 to 5 (lo 3, hi 6).
        const std::int64_t hi = bottom > top ? target.Y(bottom) : target.Y(top) + 1;
        constexpr std::size_t kBatch = 64;
        TColor rgb[kBatch];
        for (std::size_t from = 0; from < count; from += kBatch) {
            const std::size_t n = std::min(kBatch, count - from);
            for (std::size_t i = 0; i < n; ++i) rgb[i] = ColorToRGB(colors[from + i]);
            RasterColumns(*target.Surface, target.Clip, target.X(left) + static_cast<std::int64_t>(from), lo, hi, rgb, n,
                          pen_->Mode());
        }
    }
    // Runs whether or not anything was painted, since the pen and PenPos must end as the separate
    // LineTo calls would leave them.
    pen_->SetColor(colors[count - 1]);
    penPos_ = TPoint{last, bottom};
}

// Each segment omits its end point, which the next one paints as its start. The last point of all
// stays unpainted unless the line closes, and fewer than two points draw nothing.
void TCanvas::Polyline(std::span<const TPoint> points) {
    for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
}

// ---------------------------------------------------------------------------------------------
// Fills and pixels

namespace {

// Tells whether a pixel lies on a hatch line; the lines repeat every 8 pixels. The mask also works
// for negative values, as -8 & 7 is 0. With y growing downwards, (3, 3) and (4, 4) share x - y = 0
// and lie on a falling line, while (3, 5) and (4, 4) share x + y = 8 and lie on a rising one.
bool HatchCovers(TBrushStyle style, std::int64_t x, std::int64_t y) {
    const bool horizontal = (y & 7) == 0;
    const bool vertical = (x & 7) == 0;
    const bool forward = ((x - y) & 7) == 0;
    const bool backward = ((x + y) & 7) == 0;
    switch (style) {
        case bsHorizontal: return horizontal;
        case bsVertical: return vertical;
        case bsFDiagonal: return forward;
        case bsBDiagonal: return backward;
        case bsCross: return horizontal || vertical;
        case bsDiagCross: return forward || backward;
        default: return true;
    }
}

}  // namespace

void TCanvas::FillArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    // Leaves before DrawTarget, so a clear brush reports no change.
    if (brush_->Style() == bsClear) return;
    TTarget target;
    if (!DrawTarget(target)) return;
    const TColor rgb = ColorToRGB(brush_->Color());
    left += target.Origin.X;
    right += target.Origin.X;
    top += target.Origin.Y;
    bottom += target.Origin.Y;
    if (brush_->Style() == bsSolid) {
        // Fills pass pmCopy: the pen's mode applies to outlines, not to the brush.
        RasterRect(*target.Surface, target.Clip, left, top, right, bottom, rgb, pmCopy);
        return;
    }
    // Hatches are anchored to the surface, so neighbouring fills line up.
    const TRect64 visible = Intersect(TRect64{left, top, right, bottom}, Widened(target.Clip));
    // The clip lies inside the surface, so the intersection keeps every SetPixel in range. Pixels
    // between the hatch lines are left as they were.
    for (std::int64_t y = visible.Top; y < visible.Bottom; ++y) {
        for (std::int64_t x = visible.Left; x < visible.Right; ++x) {
            if (HatchCovers(brush_->Style(), x, y)) target.Surface->SetPixel(x, y, rgb);
        }
    }
}

void TCanvas::FillRect(const TRect& rect) { FillArea(rect.Left, rect.Top, rect.Right, rect.Bottom); }

void TCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (left == right || top == bottom) return;
    // In 32 bits the width could overflow: from -2147483648 to 2147483647 it is 4294967295.
    const std::int64_t l = left, t = top, r = right, b = bottom;
    if (pen_->Style() == psClear) {
        FillArea(l, t, r - 1, b - 1);
        return;
    }
    // Leaves the border to the pen. For left 10 and right 20 the fill covers columns 11 to 18, and
    // the outline takes 10 and 19. A rectangle one pixel wide or high gives an inverted, empty
    // fill.
    FillArea(l + 1, t + 1, r - 1, b - 1);

    // In a rectangle one pixel wide or high, opposite sides coincide: some sides would have no
    // length and others would retrace each other. Such rectangles are painted as bands whatever
    // the pen.
    const bool thin = r - l == 1 || b - t == 1;
    if (!OnePixelSolid(*pen_) && !thin) {
        // Each side stops short of the next corner, so every border pixel is painted once.
        const TPoint corners[] = {
            {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
        Polyline(corners);
        return;
    }
    TTarget target;
    if (!DrawTarget(target)) return;
    const TColor rgb = ColorToRGB(pen_->Color());
    const std::int64_t sl = target.X(left), st = target.Y(top), sr = target.X(right), sb = target.Y(bottom);
    const auto band = [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        RasterRect(*target.Surface, target.Clip, x0, y0, x1, y1, rgb, pen_->Mode());
    };
    // The top and bottom bands take the corners and the side bands start and stop one row inside,
    // so no pixel is painted twice. That matters for pen modes that combine with what is already
    // there, where a second pass would change the result. The two conditions drop the bottom or
    // right band when it would fall on the top or left one.
    band(sl, st, sr, st + 1);
    if (sb - 1 > st) band(sl, sb - 1, sr, sb);
    band(sl, st + 1, sl + 1, sb - 1);
    if (sr - 1 > sl) band(sr - 1, st + 1, sr, sb - 1);
}

TColor TCanvas::Pixels(std::int32_t x, std::int32_t y) const {
    TTarget target;
    // Reading goes through Target, so it does not report a change.
    if (!Target(target)) return clNone;
    const std::int64_t sx = target.X(x), sy = target.Y(y);
    if (sx < target.Clip.Left || sx >= target.Clip.Right || sy < target.Clip.Top || sy >= target.Clip.Bottom) {
        return clNone;
    }
    return target.Surface->Pixel(sx, sy);
}

void TCanvas::SetPixels(std::int32_t x, std::int32_t y, TColor color) {
    TTarget target;
    if (!DrawTarget(target)) return;
    const std::int64_t sx = target.X(x), sy = target.Y(y);
    if (sx < target.Clip.Left || sx >= target.Clip.Right || sy < target.Clip.Top || sy >= target.Clip.Bottom) return;
    target.Surface->SetPixel(sx, sy, ColorToRGB(color));
}

// ---------------------------------------------------------------------------------------------
// Copies

void TCanvas::Blit(const TRect64& dest, const TSurface& source, const TRect64& src, bool brushCopy,
                   TColor transparent) {
    TTarget target;
    if (!DrawTarget(target)) return;
    // Only the destination is moved by this canvas's origin; src must already be in the source
    // surface's coordinates.
    const TRect64 moved = Translated(dest, target.Origin);
    if (!brushCopy) {
        const std::int32_t mode = copyMode_;
        const TColor pattern = ColorToRGB(brush_->Color());
        StretchBlit(*target.Surface, target.Clip, moved, source, src,
                    [mode, pattern](std::uint8_t* dst, const std::uint8_t* from, std::size_t count) {
                        CopySpanUnclipped(dst, from, count, mode, pattern);
                    });
        return;
    }
    // Both colours are stored as three pixel bytes once, so the loop compares and copies raw bytes
    // without converting each pixel. This path does not use the copy mode.
    std::uint8_t key[3], fill[3];
    StorePixel(key, ColorToRGB(transparent));
    StorePixel(fill, ColorToRGB(brush_->Color()));
    const bool keepUnderneath = brush_->Style() == bsClear;
    StretchBlit(*target.Surface, target.Clip, moved, source, src,
                [&](std::uint8_t* dst, const std::uint8_t* from, std::size_t count) {
                    for (std::size_t i = 0; i < count; ++i, dst += 3, from += 3) {
                        if (std::memcmp(from, key, 3) != 0) {
                            std::memcpy(dst, from, 3);
                        } else if (!keepUnderneath) {
                            std::memcpy(dst, fill, 3);
                        }
                    }
                });
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src) {
    // The source may be detached, and Blit needs a real surface to refer to.
    if (source == nullptr || source->surface_ == nullptr) return;
    // The source rectangle is moved by the source context's origin, as the two canvases may have
    // different ones.
    Blit(TRect64{dest.Left, dest.Top, dest.Right, dest.Bottom}, *source->surface_, Translated(src, DCOrigin(source->dc_)),
         false, clNone);
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, TBitmap* bitmap) {
    if (bitmap == nullptr) return;
    // Held in 64 bits so that x + w and y + h cannot overflow for a bitmap placed near the end of
    // the coordinate range.
    const std::int64_t w = bitmap->Width(), h = bitmap->Height();
    Blit(TRect64{x, y, x + w, y + h}, *bitmap->Surface(), TRect64{0, 0, w, h}, false, clNone);
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& src, TColor transparent) {
    if (bitmap == nullptr) return;
    // Unlike CopyRect, src is taken directly as coordinates of the bitmap's surface, without its
    // canvas's origin.
    Blit(TRect64{dest.Left, dest.Top, dest.Right, dest.Bottom}, *bitmap->Surface(),
         TRect64{src.Left, src.Top, src.Right, src.Bottom}, true, transparent);
}

// ---------------------------------------------------------------------------------------------
// Text

void TCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    RequireFont();
    RequireBrush();
    // The leading :: picks the global function instead of this method. The change is reported
    // after drawing, and only when the call succeeded and there is a surface.
    if (::TextOut(dc_, x, y, text.data(), text.size()) && surface_ != nullptr) onChange_(this);
}

TSize TCanvas::TextExtent(std::string_view text) {
    // The measurement uses the font selected in the context, so a pending font change must be put
    // in first.
    RequireFont();
    RequireBrush();
    TSize size;
    // A failed measurement gives a zero size, so TextWidth and TextHeight return 0.
    if (!::GetTextExtentPoint32(dc_, text.data(), text.size(), &size)) return TSize{};
    return size;
}
