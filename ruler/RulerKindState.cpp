#include "ruler/RulerKindState.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>

#include "platform/core/Colors.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Canvas.h"
#include "ruler/RulerFont_p.h"
#include "ruler/ScaleArithmetic.h"

void TRulerKindState::SkipBefore() {
    // WalkStart leaves about kSteppedTicks ticks at most before FirstPixel; the bound holds the
    // cost even if the estimate were off.
    constexpr std::int64_t kMostBigSteps = kSteppedTicks / 10 * 4;
    for (std::int64_t skipped = 0; skipped < kMostBigSteps; ++skipped) {
        double next = CurrentValue;
        for (int tick = 0; tick < 10; ++tick) {
            const double added = next + StepDelta;
            if (added == next) return;  // the walk stops there, and is left to find that out itself
            next = added;
        }
        // Pixels never fall along the walk: every tick of this big step lies before FirstPixel too.
        if (PixelOf(next) >= FirstPixel) return;
        CurrentValue = next;
    }
}

void TRulerKindState::DrawLargeSteps() {
    std::int32_t p = PixelOf(CurrentValue);
    while (p <= EndPixel && !exhausted_) {
        if (p > IdentStart) {
            DrawTickAt(p, LargeColor, LargeFrom, LargeTo);
            if (std::int64_t{p} + NumberRoom < EndPixel && std::int64_t{p} - IdentStart - IndentRoom > 0) {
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
    if (p > IdentStart) DrawTickAt(p, MiddleColor, MiddleFrom, MiddleTo);
    if (!Step()) return;
    DrawSmallSteps();
}

void TRulerKindState::DrawSmallSteps() {
    // Four of every five ticks are drawn here: the running value and the bound stay in registers
    // over them (drawing a tick reads neither) and go back when the steps end, however they end.
    double value = CurrentValue;
    std::int64_t budget = budget_;
    bool exhausted = exhausted_;
    const TScopeGuard store([&] {
        CurrentValue = value;
        budget_ = budget;
        exhausted_ = exhausted;
    });
    for (int pass = 0; pass < 4 && !exhausted; ++pass) {
        const std::int32_t p = PixelOf(value);
        if (p > EndPixel) break;
        if (p > IdentStart) DrawTickAt(p, SmallColor, SmallFrom, SmallTo);
        if (!Advance(value, budget, exhausted)) break;
    }
}

void TRulerKindState::Walk() {
    constexpr std::int64_t kTicksPerPixel = 10;
    constexpr std::int64_t kWidestStretch = std::int64_t{1} << 20;
    const std::int64_t stretch = std::clamp<std::int64_t>(std::int64_t{EndPixel} - FirstPixel + 1, 0, kWidestStretch);
    // The walk starts up to two big steps (twenty ticks) before FirstPixel.
    budget_ = kTicksPerPixel * stretch + 64;
    exhausted_ = false;
    SkipBefore();
    pendingCount_ = 0;
    numberDC_ = nullptr;
    labelDigits_ = LabelDigits(StepDelta);
    const TScopeGuard endNumbers([this] { EndNumbers(); });
    DrawLargeSteps();
    FlushTicks();
}

void TRulerKindState::FlushTicks() {
    if (pendingCount_ == 0) return;
    PaintCanvas->Pen()->SetColor(pendingColor_);
    PaintCanvas->LineSegments(std::span<const TSegment>(pendingTicks_.data(), pendingCount_));
    pendingCount_ = 0;
}

void TRulerKindState::EndNumbers() {
    if (numberDC_ != nullptr && fontBeforeNumbers_ != nullptr) SelectObject(numberDC_, fontBeforeNumbers_);
    numberDC_ = nullptr;
}

void TRulerKindState::DrawLabel(std::int32_t x, std::int32_t y, double value) {
    FlushTicks();
    if (numberDC_ == nullptr) {
        // The canvas puts its own font, pen and brush into the context before the handle is
        // taken, so it does not bring its font back over the number font while numbers are written.
        numberDC_ = PaintCanvas->Handle();
        fontBeforeNumbers_ = SelectObject(numberDC_, NumFontHandle);
        PaintCanvas->Brush()->SetStyle(bsClear);
        SetTextColor(numberDC_, ColorToRGB(NumColor));
    }
    const std::string text = FloatToStr(RoundLabel(value, labelDigits_));
    if (!IsEmptyCell(CaptionCell)) {
        TSize extent;
        if (!GetTextExtentPoint32(numberDC_, text.data(), text.size(), &extent)) extent = TSize{};
        if (CellsOverlap(NumberCell(x, y, extent), CaptionCell)) return;
    }
    PaintCanvas->TextOut(x, y, text);
}

TRect THorizontalKind::NumberCell(std::int32_t x, std::int32_t y, TSize extent) const {
    return RulerTextCell(TPoint{x, y}, extent, false);
}

TRect TVerticalKind::NumberCell(std::int32_t x, std::int32_t y, TSize extent) const {
    return RulerTextCell(TPoint{x, y}, extent, true);
}

void THorizontalKind::DrawNumber(std::int32_t p, double value) {
    DrawLabel(SaturateToInt32(std::int64_t{p} - LabelOffset), LabelPos, value);
}

void TVerticalKind::DrawNumber(std::int32_t p, double value) {
    DrawLabel(LabelPos, SaturateToInt32(std::int64_t{p} + LabelOffset), value);
}
