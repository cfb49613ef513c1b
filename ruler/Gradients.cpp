#include "ruler/Gradients_p.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/core/Colors.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Pen.h"

namespace {

// Running colour components, advanced by repeated addition exactly as the blend is defined: the
// k-th line's colour is the start plus k additions, not start + k * increment.
class TBlend {
public:
    TBlend(TColor start, TColor end, std::int64_t span) {
        const TColor s = ColorToRGB(start);
        const TColor e = ColorToRGB(end);
        start_[0] = s & 0xFF;
        start_[1] = (s >> 8) & 0xFF;
        start_[2] = (s >> 16) & 0xFF;
        const double target[3] = {static_cast<double>(e & 0xFF), static_cast<double>((e >> 8) & 0xFF),
                                  static_cast<double>((e >> 16) & 0xFF)};
        for (int c = 0; c < 3; ++c) {
            // A span of 0 or less draws no blend at all; no increment is needed then.
            increment_[c] = span > 0 ? (target[c] - start_[c]) / static_cast<double>(span) : 0.0;
        }
        Restart();
    }

    void Restart() { std::copy(std::begin(start_), std::end(start_), std::begin(running_)); }
    void Advance() {
        for (int c = 0; c < 3; ++c) running_[c] += increment_[c];
    }
    // Halves go to the even integer, as the processor's default rounding does.
    TColor Color() const {
        TColor rgb = 0;
        for (int c = 0; c < 3; ++c) {
            const double v = std::clamp(Nearest(running_[c]), 0.0, 255.0);
            rgb |= static_cast<TColor>(v) << (8 * c);
        }
        return rgb;
    }

private:
    // nearbyint without the library call, for the blend's small values: adding and taking away
    // 2^52 leaves no fraction, and the addition rounds it in the current mode, as nearbyint does.
    static double Nearest(double v) {
        constexpr double kNoFraction = 0x1p52;
        if (!(std::fabs(v) < 0x1p51)) return std::nearbyint(v);
        return v >= 0 ? (v + kNoFraction) - kNoFraction : (v - kNoFraction) + kNoFraction;
    }

    double start_[3] = {};
    double increment_[3] = {};
    double running_[3] = {};
};

// A pen whose lines set one-pixel runs to its colour: painting a pixel again replaces it.
bool PaintsOverOnce(const TCanvas* canvas) {
    const TPen& pen = *canvas->Pen();
    return pen.Width() <= 1 && (pen.Style() == psSolid || pen.Style() == psInsideFrame) && pen.Mode() == pmCopy;
}

// How far from its own row or column a line of the canvas's pen can paint.
std::int64_t PenReach(const TCanvas* canvas) { return std::max<std::int64_t>(canvas->Pen()->Width(), 1); }

// The lines at first..last (inclusive, one coordinate each) that can paint inside the canvas's
// clip from low to high (exclusive) along the same axis. A rectangle far larger than the canvas
// (a control 2^31 pixels long) then costs what the canvas shows, not what the rectangle spans.
struct TLineSpan {
    std::int64_t First;
    std::int64_t Last;
};
TLineSpan OnCanvas(std::int64_t first, std::int64_t last, std::int64_t low, std::int64_t high, std::int64_t reach) {
    return TLineSpan{std::max(first, low - reach), std::min(last, high - 1 + reach)};
}

// Lines in colours that blend, handed to the canvas a batch at a time: one context look-up per
// batch instead of per line. The lines paint what they would one by one, in the same order.
class TLineBatch {
public:
    explicit TLineBatch(TCanvas* canvas) : canvas_(canvas) {}

    void Add(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, TColor color) {
        if (count_ == kBatch) Flush();
        slots_.Segments[count_] = TSegment{TPoint{static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1)},
                                           TPoint{static_cast<std::int32_t>(x2), static_cast<std::int32_t>(y2)}};
        colors_[count_++] = color;
    }
    void Flush() {
        canvas_->ColoredSegments(std::span<const TSegment>(slots_.Segments, count_),
                                 std::span<const TColor>(colors_, count_));
        count_ = 0;
    }

private:
    static constexpr std::size_t kBatch = 64;
    TCanvas* canvas_;
    // Written before they are read: the segments' own initialisers would zero all of them for
    // every batch, a kilobyte for a ruler of twenty rows.
    union TSlots {
        TSlots() {}
        TSegment Segments[kBatch];
    } slots_;
    TColor colors_[kBatch];
    std::size_t count_ = 0;
};

// Whole columns first..last (exclusive) from top to bottom, each in the blend's next step. They go
// to the canvas in batches: a vertical ruler's are long and few, and painted one after another they
// would touch every row once per column.
void BlendedColumns(TCanvas* canvas, TBlend& blend, std::int64_t first, std::int64_t last, std::int32_t top,
                    std::int32_t bottom) {
    constexpr std::int64_t kBatch = 64;
    TColor colors[kBatch];
    for (std::int64_t x = first; x < last;) {
        const std::int64_t n = std::min(kBatch, last - x);
        for (std::int64_t i = 0; i < n; ++i) {
            colors[i] = blend.Color();
            blend.Advance();
        }
        canvas->VerticalLines(static_cast<std::int32_t>(x), top, bottom,
                              std::span<const TColor>(colors, static_cast<std::size_t>(n)));
        x += n;
    }
}

}  // namespace

void GradientAlongX(TCanvas* canvas, TColor start, TColor end, TRect rect) {
    const std::int64_t span = rect.Width();
    TBlend blend(start, end, span);
    canvas->Brush()->SetStyle(bsClear);
    const TRect clip = canvas->ClipRect();
    if (span <= 0 || clip.Right <= clip.Left) return;
    const TLineSpan lines = OnCanvas(rect.Left, rect.Right, clip.Left, clip.Right, PenReach(canvas));
    // The columns before the canvas paint nothing, but each still takes its step of the blend.
    for (std::int64_t x = rect.Left; x < lines.First; ++x) blend.Advance();
    BlendedColumns(canvas, blend, lines.First, lines.Last + 1, rect.Top, rect.Bottom);
}

void GradientAlongY(TCanvas* canvas, TColor start, TColor end, TRect rect) {
    const std::int64_t span = rect.Height();
    TBlend blend(start, end, span);
    canvas->Brush()->SetStyle(bsClear);
    const TRect clip = canvas->ClipRect();
    if (span <= 0 || clip.Bottom <= clip.Top) return;
    const TLineSpan lines = OnCanvas(rect.Top, rect.Bottom, clip.Top, clip.Bottom, PenReach(canvas));
    for (std::int64_t y = rect.Top; y < lines.First; ++y) blend.Advance();
    TLineBatch rows(canvas);
    for (std::int64_t y = lines.First; y <= lines.Last; ++y) {
        rows.Add(rect.Left, y, rect.Right, y, blend.Color());
        blend.Advance();
    }
    rows.Flush();
}

void GradientCorner(TCanvas* canvas, TColor start, TColor end, TRect rect) {
    const std::int64_t side = std::min(rect.Width(), rect.Height());
    TBlend blend(start, end, side);
    canvas->Brush()->SetStyle(bsClear);
    const TRect clip = canvas->ClipRect();
    if (side <= 0 || clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;
    // Step k starts on the diagonal at (Left + k, Top + k): once that lies past the canvas's right
    // or bottom edge, neither its column nor its row can reach the canvas.
    const std::int64_t reach = PenReach(canvas);
    const std::int64_t steps = std::min({side, std::int64_t{clip.Right} + reach - rect.Left,
                                         std::int64_t{clip.Bottom} + reach - rect.Top});
    // First the columns, each from the diagonal down; then the rows, each from the diagonal to the
    // right, which paint the diagonal last. Lines of step `side` would have no length in a square
    // and lie outside in any other rectangle, so the halves stop before them.
    if (PaintsOverOnce(canvas)) {
        // A pen that sets pixels leaves each with the colour written last: whole columns paint the
        // same as columns from the diagonal down once the rows have painted over the part above
        // it, and whole columns go to the canvas a band at a time.
        BlendedColumns(canvas, blend, rect.Left, rect.Left + steps, rect.Top, rect.Bottom);
    } else {
        TLineBatch columns(canvas);
        for (std::int64_t k = 0; k < steps; ++k) {
            columns.Add(rect.Left + k, rect.Top + k, rect.Left + k, rect.Bottom, blend.Color());
            blend.Advance();
        }
        columns.Flush();
    }
    blend.Restart();
    TLineBatch rows(canvas);
    for (std::int64_t k = 0; k < steps; ++k) {
        rows.Add(rect.Left + k, rect.Top + k, rect.Right, rect.Top + k, blend.Color());
        blend.Advance();
    }
    rows.Flush();
}
