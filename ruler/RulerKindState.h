// Kind painters: the strategy that walks the ticks of one drawing pass and draws them for one
// orientation. THorizontalKind draws the vertical tick lines of a top or bottom ruler,
// TVerticalKind the horizontal tick lines of a left or right ruler. The walk starts on a large
// tick and adds StepDelta once per tick: large, four small, middle, four small, next large.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/Classes.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"
#include "platform/core/SysUtils.h"
#include "ruler/ScaleArithmetic.h"

#pragma GCC visibility push(default)

class TZelkCustomGraphicRuler;

// Everything one walk over the ticks reads, worked out once per drawing pass from the ruler's
// properties, its density and the screen. Nothing that runs during a walk writes the ruler
// (handlers run after it), so a walk needs no more than this and never asks the ruler again.
struct TScalePass {
    TCanvas* PaintCanvas = nullptr;
    // The running value of the walk: the first tick's value until the walk moves it on.
    double CurrentValue = 0.0;
    double StepDelta = 0.0;
    // Value to pixel along the ruler with this pass's start, units per pixel, indent and direction.
    TPixelMapping Pixels{0.0, 0.0, 0, false};
    // The first pixel whose tick or number can show, and the last pixel that gets a tick.
    std::int32_t FirstPixel = 0;
    std::int32_t EndPixel = 0;
    // Ticks on or before the indent's pixel are not drawn.
    std::int32_t IdentStart = 0;
    // Each style's line across the ruler, from (painted) and to (not painted), and its colour.
    std::int32_t LargeFrom = 0, LargeTo = 0;
    std::int32_t MiddleFrom = 0, MiddleTo = 0;
    std::int32_t SmallFrom = 0, SmallTo = 0;
    TColor LargeColor = 0, MiddleColor = 0, SmallColor = 0;
    // Where the numbers' cells start across the ruler.
    std::int32_t LabelPos = 0;
    HFONT NumFontHandle = nullptr;
    TColor NumColor = 0;
    // Numbers whose text cell overlaps this cell are not written (the unit caption's, while it
    // shows); an empty cell keeps none out.
    TRect CaptionCell{};
    // The walk's built-in distances at the ruler's density: the width of a tick, how far a
    // number's corner lies from its tick, the least room between a numbered tick and EndPixel,
    // and between the indent and a numbered tick.
    std::int32_t TickWeight = 1;
    std::int32_t LabelOffset = 5;
    std::int32_t NumberRoom = 0;
    std::int32_t IndentRoom = 14;
};

class TRulerKindState : public TObject, public TScalePass {
public:
    // The ruler this painter draws for; the walk itself reads only the pass.
    TZelkCustomGraphicRuler* Ruler = nullptr;

    // Takes the values of one drawing pass, all at once.
    void SetPass(const TScalePass& pass) { static_cast<TScalePass&>(*this) = pass; }
    // Bounds the walk to about ten ticks a pixel between FirstPixel and EndPixel (settings whose
    // values no longer change when a step is added end it too), moves CurrentValue on over the big
    // steps that end before FirstPixel without drawing them, then walks the ticks and draws them
    // with their numbers, with what the whole walk shares set up once and put back when it ends,
    // also when drawing fails.
    void Walk();

    virtual void DrawLargeSteps();
    virtual void DrawMiddleStep();
    virtual void DrawSmallSteps();
    // During a walk: writes value, rounded to the decimals of the big step, with its cell's
    // top-left at (x, y), over the ticks drawn so far.
    void DrawLabel(std::int32_t x, std::int32_t y, double value);

    // Least room, in pixels at 1x, between a numbered large tick and the end pixel.
    virtual std::int32_t BaseNumberRoom() const = 0;

protected:
    // Set by the kinds: ticks are vertical lines (a horizontal ruler's) or horizontal ones.
    explicit TRulerKindState(bool verticalTicks) : verticalTicks_(verticalTicks) {}

    // One tick's line at pixel p along the ruler, from `from` (painted) to `to` (not painted) across
    // it. Not virtual: it runs once a tick, and the kind only decides which way the line runs.
    TSegment TickLine(std::int32_t p, std::int32_t from, std::int32_t to) const {
        return verticalTicks_ ? TSegment{TPoint{p, from}, TPoint{p, to}} : TSegment{TPoint{from, p}, TPoint{to, p}};
    }
    // Writes the number for a large tick at p.
    virtual void DrawNumber(std::int32_t p, double value) = 0;
    // The cell of a number of that extent written at (x, y).
    virtual TRect NumberCell(std::int32_t x, std::int32_t y, TSize extent) const = 0;

private:
    std::int32_t PixelOf(double value) const { return Pixels(value); }
    // Ticks are drawn in runs of one colour, in walk order: the canvas then looks its context up
    // once a run instead of once a tick. A number is written over the ticks before it, so a run
    // ends there too.
    // A tick of the ruler's weight covers that many pixels from p on, along the ruler.
    void DrawTickAt(std::int32_t p, TColor color, std::int32_t from, std::int32_t to) {
        for (std::int32_t i = 0; i < TickWeight; ++i) {
            if (pendingCount_ > 0 && (color != pendingColor_ || pendingCount_ == pendingTicks_.size())) FlushTicks();
            pendingColor_ = color;
            pendingTicks_[pendingCount_++] = TickLine(i == 0 ? p : SaturateToInt32(std::int64_t{p} + i), from, to);
        }
    }
    void FlushTicks();
    // Adds up, without drawing them, the big steps whose ticks all lie before FirstPixel; when
    // FirstPixel is a number's reach before the canvas, so do their numbers' cells.
    void SkipBefore();
    // Puts back the font the context had before the first number of a walk.
    void EndNumbers();
    // Adds StepDelta; false when the walk must end (no change, or the bound is used up).
    bool Step() { return Advance(CurrentValue, budget_, exhausted_); }
    bool Advance(double& value, std::int64_t& budget, bool& exhausted) const {
        const double next = value + StepDelta;
        exhausted = exhausted || next == value || --budget < 0;
        value = next;
        return !exhausted;
    }
    bool verticalTicks_;
    std::array<TSegment, 64> pendingTicks_{};
    std::size_t pendingCount_ = 0;
    TColor pendingColor_ = 0;
    // Set while a walk writes numbers: the number font is selected at its first number.
    HDC numberDC_ = nullptr;
    HGDIOBJ fontBeforeNumbers_ = nullptr;
    std::int32_t labelDigits_ = 0;
    bool exhausted_ = false;
    std::int64_t budget_ = 0;
};

class THorizontalKind : public TRulerKindState {
public:
    THorizontalKind() : TRulerKindState(true) {}
    std::int32_t BaseNumberRoom() const override { return 20; }

protected:
    void DrawNumber(std::int32_t p, double value) override;
    TRect NumberCell(std::int32_t x, std::int32_t y, TSize extent) const override;
};

class TVerticalKind : public TRulerKindState {
public:
    TVerticalKind() : TRulerKindState(false) {}
    std::int32_t BaseNumberRoom() const override { return 15; }

protected:
    void DrawNumber(std::int32_t p, double value) override;
    TRect NumberCell(std::int32_t x, std::int32_t y, TSize extent) const override;
};

#pragma GCC visibility pop
