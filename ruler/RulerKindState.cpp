#include "ruler/RulerKindState.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/SysUtils.h"
#include "ruler/ScaleArithmetic.h"
#include "ruler/ZelkCustomGraphicRuler.h"

namespace {
// Selects a font into a device context for one scope and puts the previous one back, also when
// drawing in between fails.
class TFontSelection {
public:
    TFontSelection(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, font)) {}
    ~TFontSelection() {
        if (previous_ != nullptr) SelectObject(dc_, previous_);
    }
    TFontSelection(const TFontSelection&) = delete;
    TFontSelection& operator=(const TFontSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
}  // namespace

void TRulerKindState::StartWalk(std::int32_t firstPixel, std::int32_t endPixel, double unitsPerPixel) {
    // Nothing that runs during the walk writes the ruler's properties (handlers run after it).
    pixels_ = TPixelMapping(Ruler->StartPos(), unitsPerPixel, Ruler->IdentStart(), Ruler->Opposite());
    constexpr std::int64_t kTicksPerPixel = 10;
    constexpr std::int64_t kWidestStretch = std::int64_t{1} << 20;
    const std::int64_t stretch = std::clamp<std::int64_t>(std::int64_t{endPixel} - firstPixel + 1, 0, kWidestStretch);
    // The walk starts up to two big steps (twenty ticks) before firstPixel.
    budget_ = kTicksPerPixel * stretch + 64;
    exhausted_ = false;
}

void TRulerKindState::DrawLargeSteps() {
    const TRulerSteps* steps = Ruler->Steps();
    const std::int32_t identStart = Ruler->IdentStart();
    std::int32_t p = PixelOf(CurrentValue);
    while (p <= EndPixel && !exhausted_) {
        if (p > identStart) {
            DrawTickAt(p, steps->LargeStep()->Color(), LargeFrom, LargeTo);
            if (std::int64_t{p} + NumberRoom() < EndPixel && std::int64_t{p} - identStart - 14 > 0) {
                DrawNumber(p, CurrentValue);
            }
        }
        if (!Step()) return;
        DrawSmallSteps();
        DrawMiddleStep();
        p = PixelOf(CurrentValue);
    }
}

void TRulerKindState::DrawMiddleStep() {
    if (exhausted_) return;
    const std::int32_t p = PixelOf(CurrentValue);
    if (p > EndPixel) return;
    if (p > Ruler->IdentStart()) DrawTickAt(p, Ruler->Steps()->MiddleStep()->Color(), MiddleFrom, MiddleTo);
    if (!Step()) return;
    DrawSmallSteps();
}

void TRulerKindState::DrawSmallSteps() {
    for (int pass = 0; pass < 4 && !exhausted_; ++pass) {
        const std::int32_t p = PixelOf(CurrentValue);
        if (p > EndPixel) return;
        if (p > Ruler->IdentStart()) DrawTickAt(p, Ruler->Steps()->SmallStep()->Color(), SmallFrom, SmallTo);
        if (!Step()) return;
    }
}

void TRulerKindState::DrawLabel(std::int32_t x, std::int32_t y, double value) {
    // The canvas puts its own font, pen and brush into the context before the handle is taken,
    // so it does not bring its font back over the number font before the text is written.
    const HDC dc = PaintCanvas->Handle();
    TFontSelection selection(dc, NumFontHandle);
    const double rounded = RoundLabel(value, LabelDigits(StepDelta));
    PaintCanvas->Brush()->SetStyle(bsClear);
    SetTextColor(dc, ColorToRGB(Ruler->NumFont()->Color()));
    PaintCanvas->TextOut(x, y, FloatToStr(rounded));
}

void THorizontalKind::DrawTick(std::int32_t p, std::int32_t from, std::int32_t to) {
    PaintCanvas->MoveTo(p, from);
    PaintCanvas->LineTo(p, to);
}

void THorizontalKind::DrawNumber(std::int32_t p, double value) {
    DrawLabel(SaturateToInt32(std::int64_t{p} - 5), LabelPos, value);
}

void TVerticalKind::DrawTick(std::int32_t p, std::int32_t from, std::int32_t to) {
    PaintCanvas->MoveTo(from, p);
    PaintCanvas->LineTo(to, p);
}

void TVerticalKind::DrawNumber(std::int32_t p, double value) {
    DrawLabel(LabelPos, SaturateToInt32(std::int64_t{p} + 5), value);
}
