#include "ruler/Gradients.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Brush.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Pen.h"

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
            const double v = std::clamp(std::nearbyint(running_[c]), 0.0, 255.0);
            rgb |= static_cast<TColor>(v) << (8 * c);
        }
        return rgb;
    }

private:
    double start_[3] = {};
    double increment_[3] = {};
    double running_[3] = {};
};

void Line(TCanvas* canvas, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    canvas->MoveTo(static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1));
    canvas->LineTo(static_cast<std::int32_t>(x2), static_cast<std::int32_t>(y2));
}

}  // namespace

void GradientAlongX(TCanvas* canvas, TColor start, TColor end, TRect rect) {
    const std::int64_t span = rect.Width();
    TBlend blend(start, end, span);
    canvas->Brush()->SetStyle(bsClear);
    if (span <= 0) return;
    for (std::int64_t x = rect.Left; x <= rect.Right; ++x) {
        canvas->Pen()->SetColor(blend.Color());
        Line(canvas, x, rect.Top, x, rect.Bottom);
        blend.Advance();
    }
}

void GradientAlongY(TCanvas* canvas, TColor start, TColor end, TRect rect) {
    const std::int64_t span = rect.Height();
    TBlend blend(start, end, span);
    canvas->Brush()->SetStyle(bsClear);
    if (span <= 0) return;
    for (std::int64_t y = rect.Top; y <= rect.Bottom; ++y) {
        canvas->Pen()->SetColor(blend.Color());
        Line(canvas, rect.Left, y, rect.Right, y);
        blend.Advance();
    }
}

void GradientCorner(TCanvas* canvas, TColor start, TColor end, TRect rect) {
    const std::int64_t side = std::min(rect.Width(), rect.Height());
    TBlend blend(start, end, side);
    canvas->Brush()->SetStyle(bsClear);
    if (side <= 0) return;
    // First the columns, each from the diagonal down; then the rows, each from the diagonal to the
    // right, which paint the diagonal last. Lines of step `side` would have no length in a square
    // and lie outside in any other rectangle, so the halves stop before them.
    for (std::int64_t k = 0; k < side; ++k) {
        canvas->Pen()->SetColor(blend.Color());
        Line(canvas, rect.Left + k, rect.Top + k, rect.Left + k, rect.Bottom);
        blend.Advance();
    }
    blend.Restart();
    for (std::int64_t k = 0; k < side; ++k) {
        canvas->Pen()->SetColor(blend.Color());
        Line(canvas, rect.Left + k, rect.Top + k, rect.Right, rect.Top + k);
        blend.Advance();
    }
}
