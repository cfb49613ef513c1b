#include "platform/raster/LineRaster_p.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/RectOps.h"
#include "platform/raster/RasterOps.h"

namespace {

// Products of a 33-bit coordinate difference and a 34-bit step count need more than 64 bits.
__extension__ typedef __int128 TInt128;

struct TRange {
    std::int64_t First = 0;  // half-open: [First, Last)
    std::int64_t Last = 0;
    bool Empty() const { return First >= Last; }
};

TRange Intersect(TRange a, TRange b) { return TRange{std::max(a.First, b.First), std::min(a.Last, b.Last)}; }

// The on and off lengths of the dashed styles, starting with a dash.
class TDashPattern {
public:
    explicit TDashPattern(TPenStyle style) {
        static constexpr std::uint8_t dash[] = {18, 6};
        static constexpr std::uint8_t dot[] = {3, 3};
        static constexpr std::uint8_t dashDot[] = {9, 6, 3, 6};
        static constexpr std::uint8_t dashDotDot[] = {9, 3, 3, 3, 3, 3};
        switch (style) {
            case psDash: Use(dash); break;
            case psDot: Use(dot); break;
            case psDashDot: Use(dashDot); break;
            case psDashDotDot: Use(dashDotDot); break;
            default: break;
        }
    }

    // Calls paint(a, b) for every stretch [a, b) of steps inside [first, last) that is painted.
    template <class F>
    void ForEachRun(std::int64_t first, std::int64_t last, F paint) const {
        if (count_ == 0) {
            if (first < last) paint(first, last);
            return;
        }
        std::int64_t phase = first % period_;
        std::size_t run = 0;
        while (phase >= runs_[run]) phase -= runs_[run++];
        std::int64_t at = first;
        while (at < last) {
            const std::int64_t end = std::min(last, at + (runs_[run] - phase));
            if (run % 2 == 0) paint(at, end);
            at = end;
            phase = 0;
            run = (run + 1) % count_;
        }
    }

private:
    template <std::size_t N>
    void Use(const std::uint8_t (&runs)[N]) {
        runs_ = runs;
        count_ = N;
        period_ = 0;
        for (std::uint8_t r : runs) period_ += r;
    }

    const std::uint8_t* runs_ = nullptr;
    std::size_t count_ = 0;
    std::int64_t period_ = 1;
};

// A line as steps along its major axis: step i lies at major0 + sMajor * i on that axis and at
// minor0 + sMinor * MinorOffset(i) on the other, for i in [0, n). The minor offset is i * dMin / dMaj
// rounded half up, worked out exactly, so a clipped walk paints the very pixels of an unclipped one.
class TLineWalk {
public:
    TLineWalk(TPoint64 from, TPoint64 to) {
        const std::int64_t dx = to.X - from.X;
        const std::int64_t dy = to.Y - from.Y;
        const std::int64_t adx = dx < 0 ? -dx : dx;
        const std::int64_t ady = dy < 0 ? -dy : dy;
        xMajor_ = adx >= ady;
        major0_ = xMajor_ ? from.X : from.Y;
        minor0_ = xMajor_ ? from.Y : from.X;
        sMajor_ = (xMajor_ ? dx : dy) < 0 ? -1 : 1;
        sMinor_ = (xMajor_ ? dy : dx) < 0 ? -1 : 1;
        dMaj_ = xMajor_ ? adx : ady;
        dMin_ = xMajor_ ? ady : adx;
    }

    bool XMajor() const { return xMajor_; }
    std::int64_t Steps() const { return dMaj_; }

    std::int64_t MinorOffset(std::int64_t i) const {
        if (dMin_ == 0) return 0;
        const TInt128 num = TInt128{2} * i * dMin_ + dMaj_;
        return static_cast<std::int64_t>(num / (TInt128{2} * dMaj_));
    }
    // The first step whose minor offset is at least k (Steps() when there is none).
    std::int64_t FirstMinorAtLeast(std::int64_t k) const {
        if (k <= 0) return 0;
        if (dMin_ == 0) return dMaj_;
        const TInt128 num = (TInt128{2} * k - 1) * dMaj_;
        const TInt128 den = TInt128{2} * dMin_;
        const TInt128 i = (num + den - 1) / den;
        return i > dMaj_ ? dMaj_ : static_cast<std::int64_t>(i);
    }

    std::int64_t MajorAt(std::int64_t i) const { return major0_ + sMajor_ * i; }
    std::int64_t MinorAt(std::int64_t i) const { return minor0_ + sMinor_ * MinorOffset(i); }
    std::int64_t XAt(std::int64_t i) const { return xMajor_ ? MajorAt(i) : MinorAt(i); }

    // Steps whose major (or minor) coordinate lies in [lo, hi].
    TRange MajorWithin(std::int64_t lo, std::int64_t hi) const {
        const TRange r = sMajor_ > 0 ? TRange{lo - major0_, hi - major0_ + 1} : TRange{major0_ - hi, major0_ - lo + 1};
        return Intersect(r, TRange{0, dMaj_});
    }
    TRange MinorWithin(std::int64_t lo, std::int64_t hi) const {
        const std::int64_t kLo = sMinor_ > 0 ? lo - minor0_ : minor0_ - hi;
        const std::int64_t kHi = sMinor_ > 0 ? hi - minor0_ : minor0_ - lo;
        if (kHi < 0 || kLo > kHi) return TRange{};
        return TRange{FirstMinorAtLeast(kLo), FirstMinorAtLeast(kHi + 1)};
    }
    TRange YWithin(std::int64_t lo, std::int64_t hi) const {
        return xMajor_ ? MinorWithin(lo, hi) : MajorWithin(lo, hi);
    }

    // The lowest major coordinate of steps [a, b): where a span over them starts in memory.
    std::int64_t LowestMajor(std::int64_t a, std::int64_t b) const { return sMajor_ > 0 ? MajorAt(a) : MajorAt(b - 1); }
    std::int64_t MinorOfOffset(std::int64_t k) const { return minor0_ + sMinor_ * k; }

private:
    bool xMajor_ = true;
    std::int64_t major0_ = 0;
    std::int64_t minor0_ = 0;
    std::int64_t sMajor_ = 1;
    std::int64_t sMinor_ = 1;
    std::int64_t dMaj_ = 0;
    std::int64_t dMin_ = 0;
};

// Steps that share a minor coordinate form one run along the major axis: each is painted as one
// span, so horizontal and vertical lines are a single span and shallow lines a few.
void RasterThinLine(TSurface& surface, const TRect& clip, const TLineWalk& walk, const TLineTool& tool) {
    const bool xMajor = walk.XMajor();
    const TRange visible = Intersect(
        walk.MajorWithin(xMajor ? clip.Left : clip.Top, (xMajor ? clip.Right : clip.Bottom) - std::int64_t{1}),
        walk.MinorWithin(xMajor ? clip.Top : clip.Left, (xMajor ? clip.Bottom : clip.Right) - std::int64_t{1}));
    if (visible.Empty()) return;

    const TDashPattern dashes(tool.Style);
    const std::ptrdiff_t majorStep = xMajor ? 3 : static_cast<std::ptrdiff_t>(surface.Stride());
    const std::int64_t lastOffset = walk.MinorOffset(visible.Last - 1);
    for (std::int64_t k = walk.MinorOffset(visible.First); k <= lastOffset; ++k) {
        const TRange segment = Intersect(visible, TRange{walk.FirstMinorAtLeast(k), walk.FirstMinorAtLeast(k + 1)});
        const std::int64_t minor = walk.MinorOfOffset(k);
        dashes.ForEachRun(segment.First, segment.Last, [&](std::int64_t a, std::int64_t b) {
            const std::int64_t major = walk.LowestMajor(a, b);
            std::uint8_t* p = xMajor ? surface.PixelAt(major, minor) : surface.PixelAt(minor, major);
            PenSpanUnclipped(p, static_cast<std::size_t>(b - a), majorStep, tool.Rgb, tool.Mode);
        });
    }
}

// A square pen swept along the line. Consecutive steps move at most one pixel on each axis, so
// on every row the squares cover one unbroken span: from the leftmost to the rightmost step whose
// square reaches that row. Each pixel is combined once, which keeps inverting modes exact.
void RasterWideLine(TSurface& surface, const TRect& clip, const TLineWalk& walk, std::int64_t width,
                    const TLineTool& tool) {
    const std::int64_t lo = -((width - 1) / 2);
    const std::int64_t hi = lo + width - 1;
    for (std::int64_t y = clip.Top; y < clip.Bottom; ++y) {
        const TRange steps = walk.YWithin(y - hi, y - lo);
        if (steps.Empty()) continue;
        const std::int64_t xa = walk.XAt(steps.First);
        const std::int64_t xb = walk.XAt(steps.Last - 1);
        const std::int64_t left = std::max<std::int64_t>(std::min(xa, xb) + lo, clip.Left);
        const std::int64_t right = std::min<std::int64_t>(std::max(xa, xb) + hi + 1, clip.Right);
        if (left >= right) continue;
        PenSpanUnclipped(surface.PixelAt(left, y), static_cast<std::size_t>(right - left), 3, tool.Rgb, tool.Mode);
    }
}

// A solid one-pixel line along a row or a column is a single span from its first point up to, not
// including, its last: no walk is needed. Ticks and blends are all such lines. The line lies on
// row or column `fixed` and runs from a to b along it; coordinates come as plain numbers, so a
// batch of lines keeps them in registers.
// The pixels [First, Last) that a line from a to b paints along its axis, whichever way it runs,
// within [low, high).
TRange AxisPixels(std::int64_t a, std::int64_t b, std::int64_t low, std::int64_t high) {
    return Intersect(TRange{b > a ? a : b + 1, b > a ? b : a + 1}, TRange{low, high});
}

// A tick: a few pixels down a column, hundreds of times a rebuild. Written here, it costs its
// stores and not a call and a dispatch on the pen mode each.
void StoreColumn(std::uint8_t* p, std::ptrdiff_t stride, std::int64_t count, TPixelBytes colour) {
    for (; count > 0; --count, p += stride) StorePixel(p, colour);
}

[[gnu::always_inline]] inline void RasterAxisLine(TSurface& surface, const TRect& clip, bool horizontal,
                                                  std::int64_t fixed, std::int64_t a, std::int64_t b,
                                                  const TLineTool& tool) {
    if (fixed < (horizontal ? clip.Top : clip.Left) || fixed >= (horizontal ? clip.Bottom : clip.Right)) return;
    const TRange painted = AxisPixels(a, b, horizontal ? clip.Left : clip.Top, horizontal ? clip.Right : clip.Bottom);
    if (painted.Empty()) return;
    std::uint8_t* p = horizontal ? surface.PixelAt(painted.First, fixed) : surface.PixelAt(fixed, painted.First);
    const std::ptrdiff_t step = horizontal ? 3 : static_cast<std::ptrdiff_t>(surface.Stride());
    if (!horizontal && tool.Mode == pmCopy) {
        StoreColumn(p, step, painted.Last - painted.First, ToPixelBytes(tool.Rgb));
        return;
    }
    PenSpanUnclipped(p, static_cast<std::size_t>(painted.Last - painted.First), step, tool.Rgb, tool.Mode);
}

bool PaintsNothing(const TRect& clip, const TLineTool& tool) {
    return tool.Style == psClear || tool.Mode == pmNop || clip.Right <= clip.Left || clip.Bottom <= clip.Top;
}

// RasterLine once the tool and clip are known to paint.
[[gnu::always_inline]] inline void PaintLine(TSurface& surface, const TRect& clip, TPoint64 from, TPoint64 to,
                                             const TLineTool& tool) {
    if (from.X == to.X && from.Y == to.Y) return;
    if (tool.Width <= 1 && (from.X == to.X || from.Y == to.Y) && (tool.Style == psSolid || tool.Style == psInsideFrame)) {
        const bool horizontal = from.Y == to.Y;
        RasterAxisLine(surface, clip, horizontal, horizontal ? from.Y : from.X, horizontal ? from.X : from.Y,
                       horizontal ? to.X : to.Y, tool);
        return;
    }
    const TLineWalk walk(from, to);
    if (walk.Steps() == 0) return;
    if (tool.Width > 1) {
        RasterWideLine(surface, clip, walk, tool.Width, tool);
    } else {
        RasterThinLine(surface, clip, walk, tool);
    }
}

}  // namespace

void RasterLine(TSurface& surface, const TRect& clip, TPoint64 from, TPoint64 to, const TLineTool& tool) {
    if (PaintsNothing(clip, tool)) return;
    PaintLine(surface, clip, from, to, tool);
}

void RasterLines(TSurface& surface, const TRect& clip, TPoint64 origin, std::span<const TSegment> segments,
                 const TLineTool& tool, const TColor* rgb) {
    if (PaintsNothing(clip, tool)) return;
    if (rgb == nullptr && tool.Mode == pmCopy && tool.Width <= 1 && (tool.Style == psSolid || tool.Style == psInsideFrame)) {
        // Ticks: short columns of one colour, by the hundred. What every line of the batch shares
        // (the pixels' address, the row length, the colour's bytes) is worked out once.
        const TPixelBytes colour = ToPixelBytes(tool.Rgb);
        const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(surface.Stride());
        std::uint8_t* const bits = surface.Bits();
        for (const TSegment& s : segments) {
            const std::int64_t x = origin.X + s.From.X;
            if (s.From.X != s.To.X || s.From.Y == s.To.Y) {
                PaintLine(surface, clip, TPoint64{x, origin.Y + s.From.Y}, TPoint64{origin.X + s.To.X, origin.Y + s.To.Y},
                          tool);
                continue;
            }
            if (x < clip.Left || x >= clip.Right) continue;
            const TRange painted = AxisPixels(origin.Y + s.From.Y, origin.Y + s.To.Y, clip.Top, clip.Bottom);
            if (painted.Empty()) continue;
            StoreColumn(bits + painted.First * stride + x * 3, stride, painted.Last - painted.First, colour);
        }
        return;
    }
    TLineTool each = tool;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (rgb != nullptr) each.Rgb = rgb[i];
        const TSegment& s = segments[i];
        PaintLine(surface, clip, TPoint64{origin.X + s.From.X, origin.Y + s.From.Y},
                  TPoint64{origin.X + s.To.X, origin.Y + s.To.Y}, each);
    }
}

void RasterRect(TSurface& surface, const TRect& clip, std::int64_t left, std::int64_t top, std::int64_t right,
                std::int64_t bottom, TColor rgb, TPenMode mode) {
    const TRect64 visible = Intersect(TRect64{left, top, right, bottom}, Widened(clip));
    if (IsEmpty(visible)) return;
    for (std::int64_t y = visible.Top; y < visible.Bottom; ++y) {
        PenSpanUnclipped(surface.PixelAt(visible.Left, y), static_cast<std::size_t>(visible.Width()), 3, rgb, mode);
    }
}

namespace {

// The same run of bytes (one batch's row, 3 to 192 bytes) stored at rows stride bytes apart, the
// first at p. The run is read once: reloaded from memory for every row (its byte stores may alias
// it), it costs more than the stores themselves.
#if defined(__SSE2__)
// A run of at least 16 bytes held in Chunks registers: whole 16-byte chunks, the last one ending at
// the run's end and overlapping the one before it with the same bytes.
template <std::size_t Chunks>
void StoreRows(std::uint8_t* p, std::size_t stride, std::int64_t rows, const std::uint8_t* run, std::size_t bytes) {
    __m128i chunk[Chunks];
    for (std::size_t k = 0; k + 1 < Chunks; ++k) chunk[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run + 16 * k));
    chunk[Chunks - 1] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run + bytes - 16));
    const std::size_t tail = bytes - 16;
    for (; rows > 0; --rows, p += stride) {
        for (std::size_t k = 0; k + 1 < Chunks; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * k), chunk[k]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + tail), chunk[Chunks - 1]);
    }
}

template <std::size_t... Chunks>
void StoreRowsOfChunks(std::uint8_t* p, std::size_t stride, std::int64_t rows, const std::uint8_t* run,
                       std::size_t bytes, std::index_sequence<Chunks...>) {
    const std::size_t chunks = (bytes + 15) / 16;
    (void)((chunks == Chunks + 1 ? (StoreRows<Chunks + 1>(p, stride, rows, run, bytes), true) : false) || ...);
}
#endif

// A run shorter than 16 bytes as two overlapping words of the widest size that fits in it.
template <class TWord>
void StoreShortRows(std::uint8_t* p, std::size_t stride, std::int64_t rows, const std::uint8_t* run, std::size_t bytes) {
    TWord head, last;
    std::memcpy(&head, run, sizeof head);
    std::memcpy(&last, run + bytes - sizeof last, sizeof last);
    const std::size_t tail = bytes - sizeof last;
    for (; rows > 0; --rows, p += stride) {
        std::memcpy(p, &head, sizeof head);
        std::memcpy(p + tail, &last, sizeof last);
    }
}

constexpr std::size_t kMaxRun = 64 * 3;

void StoreRunInRows(std::uint8_t* p, std::size_t stride, std::int64_t rows, const std::uint8_t* run, std::size_t bytes) {
    if (bytes >= 16) {
#if defined(__SSE2__)
        StoreRowsOfChunks(p, stride, rows, run, bytes, std::make_index_sequence<kMaxRun / 16>{});
#else
        std::uint64_t words[kMaxRun / 8];
        const std::size_t whole = bytes / 8;
        std::memcpy(words, run, whole * 8);
        std::uint64_t last;
        std::memcpy(&last, run + bytes - 8, 8);
        for (; rows > 0; --rows, p += stride) {
            for (std::size_t k = 0; k < whole; ++k) std::memcpy(p + 8 * k, &words[k], 8);
            std::memcpy(p + bytes - 8, &last, 8);
        }
#endif
    } else if (bytes >= 8) {
        StoreShortRows<std::uint64_t>(p, stride, rows, run, bytes);
    } else if (bytes >= 4) {
        StoreShortRows<std::uint32_t>(p, stride, rows, run, bytes);
    } else {
        StoreShortRows<std::uint16_t>(p, stride, rows, run, bytes);
    }
}

// Rows that follow each other in memory (a batch as wide as its surface) are one block whose bytes
// repeat with the run's period: copied from a stretch of whole runs, it is written with the library
// copy's widest aligned stores and none of the per-row stores that straddle cache lines.
constexpr std::size_t kPatternBytes = 1024;

void FillPeriodic(std::uint8_t* p, std::size_t total, const std::uint8_t* run, std::size_t bytes) {
    std::uint8_t pattern[kPatternBytes];
    const std::size_t period = kPatternBytes / bytes * bytes;
    std::memcpy(pattern, run, bytes);
    for (std::size_t filled = bytes; filled < period; filled *= 2) {
        std::memcpy(pattern + filled, pattern, std::min(filled, period - filled));
    }
    for (; total >= period; total -= period, p += period) std::memcpy(p, pattern, period);
    std::memcpy(p, pattern, total);
}

}  // namespace

void RasterColumns(TSurface& surface, const TRect& clip, std::int64_t left, std::int64_t top, std::int64_t bottom,
                   const TColor* rgb, std::size_t count, TPenMode mode) {
    if (mode == pmNop) return;
    const TRect64 visible =
        Intersect(TRect64{left, top, left + static_cast<std::int64_t>(count), bottom}, Widened(clip));
    if (IsEmpty(visible)) return;
    const std::int64_t x0 = visible.Left, x1 = visible.Right, y0 = visible.Top, y1 = visible.Bottom;
    const TColor* colors = rgb + (x0 - left);
    const std::size_t stride = surface.Stride();
    // Columns in batches whose row of pixels fits on the stack; with the copy mode every row of a
    // batch is the same run of bytes.
    constexpr std::int64_t kBatch = kMaxRun / 3;
    for (std::int64_t from = x0; from < x1; from += kBatch) {
        const std::int64_t n = std::min(kBatch, x1 - from);
        const TColor* batch = colors + (from - x0);
        std::uint8_t* const first = surface.PixelAt(from, y0);
        if (mode == pmCopy) {
            std::uint8_t row[kMaxRun];
            for (std::int64_t i = 0; i < n; ++i) StorePixel(row + i * 3, batch[i]);
            const std::size_t bytes = static_cast<std::size_t>(n) * 3;
            const std::size_t rows = static_cast<std::size_t>(y1 - y0);
            if (bytes == stride && rows * bytes >= 2 * kPatternBytes) {
                FillPeriodic(first, rows * bytes, row, bytes);
            } else {
                StoreRunInRows(first, stride, y1 - y0, row, bytes);
            }
            continue;
        }
        std::uint8_t* line = first;
        for (std::int64_t y = y0; y < y1; ++y, line += stride) {
            std::uint8_t* p = line;
            for (std::int64_t i = 0; i < n; ++i, p += 3) PenSpanUnclipped(p, 1, 3, batch[i], mode);
        }
    }
}
