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
#include "ruler/RulerFont.h"
#include "ruler/ScaleArithmetic.h"

class TZelkCustomGraphicRuler;

class TRulerKindState : public TObject {
public:
    TZelkCustomGraphicRuler* Ruler = nullptr;
    double CurrentValue = 0.0;
    std::int32_t EndPixel = 0;
    std::int32_t LabelPos = 0;
    TCanvas* PaintCanvas = nullptr;
    std::int32_t LargeFrom = 0, LargeTo = 0;
    std::int32_t MiddleFrom = 0, MiddleTo = 0;
    std::int32_t SmallFrom = 0, SmallTo = 0;
    double StepDelta = 0.0;
    HFONT NumFontHandle = nullptr;

    virtual void DrawLargeSteps();
    virtual void DrawMiddleStep();
    virtual void DrawSmallSteps();
    // During a walk: writes value, rounded to the decimals of the big step, with its cell's
    // top-left at (x, y), over the ticks drawn so far.
    void DrawLabel(std::int32_t x, std::int32_t y, double value);

    // Numbers whose text cell overlaps this cell are not written (the unit caption's, while it
    // shows); an empty cell keeps none out.
    TRect CaptionCell{};

    // Bounds the walk to about ten ticks a pixel between firstPixel (the first pixel whose tick or
    // number can show: the indent, or the reach of a number before the canvas when the indent lies
    // farther out) and endPixel; settings whose values no longer change when a step is added end
    // the walk too. Then moves CurrentValue on over the big steps that end before firstPixel, as
    // the walk would, without drawing them. unitsPerPixel is the ruler's for this pass: its
    // properties and the screen do not change while the ticks are walked, so it is worked out once.
    void StartWalk(std::int32_t firstPixel, std::int32_t endPixel, double unitsPerPixel);
    // Walks the ticks from CurrentValue and draws them with their numbers (DrawLargeSteps), with
    // what the whole walk shares set up once and put back when it ends, also when drawing fails.
    void Walk();

protected:
    // One tick's line at pixel p along the ruler, from `from` (painted) to `to` (not painted) across it.
    virtual TSegment TickLine(std::int32_t p, std::int32_t from, std::int32_t to) const = 0;
    // Writes the number for a large tick at p.
    virtual void DrawNumber(std::int32_t p, double value) = 0;
    // Least room, in pixels at 1x, between a numbered large tick and the end pixel.
    virtual std::int32_t NumberRoom() const = 0;
    // How far a number's corner lies from its tick along the ruler, in pixels at this density.
    std::int32_t LabelOffset() const { return labelOffset_; }
    // The cell of a number of that extent written at (x, y).
    virtual TRect NumberCell(std::int32_t x, std::int32_t y, TSize extent) const = 0;

private:
    // The ruler's ValueToPixel with this pass's settings.
    std::int32_t PixelOf(double value) const { return pixels_(value); }
    // Ticks are drawn in runs of one colour, in walk order: the canvas then looks its context up
    // once a run instead of once a tick. A number is written over the ticks before it, so a run
    // ends there too.
    // A tick of the ruler's weight covers that many pixels from p on, along the ruler.
    void DrawTickAt(std::int32_t p, TColor color, std::int32_t from, std::int32_t to) {
        for (std::int32_t i = 0; i < tickWeight_; ++i) {
            if (pendingCount_ > 0 && (color != pendingColor_ || pendingCount_ == pendingTicks_.size())) FlushTicks();
            pendingColor_ = color;
            pendingTicks_[pendingCount_++] = TickLine(SaturateToInt32(std::int64_t{p} + i), from, to);
        }
    }
    void FlushTicks();
    // Adds up, without drawing them, the big steps whose ticks all lie before firstPixel; when
    // firstPixel is a number's reach before the canvas, so do their numbers' cells.
    void SkipBefore(std::int32_t firstPixel);
    // Puts back the font the context had before the first number of a walk.
    void EndNumbers();
    // Adds StepDelta; false when the walk must end (no change, or the bound is used up).
    bool Step() {
        const double next = CurrentValue + StepDelta;
        exhausted_ = exhausted_ || next == CurrentValue || --budget_ < 0;
        CurrentValue = next;
        return !exhausted_;
    }
    std::array<TSegment, 64> pendingTicks_{};
    std::size_t pendingCount_ = 0;
    TColor pendingColor_ = 0;
    // Set while a walk writes numbers: the number font is selected at its first number.
    HDC numberDC_ = nullptr;
    HGDIOBJ fontBeforeNumbers_ = nullptr;
    std::int32_t labelDigits_ = 0;
    // The walk's built-in distances at the ruler's density (StartWalk takes them).
    std::int32_t tickWeight_ = 1;
    std::int32_t labelOffset_ = 5;
    std::int32_t numberRoom_ = 0;
    std::int32_t indentRoom_ = 14;
    bool exhausted_ = false;
    std::int64_t budget_ = 0;
    TPixelMapping pixels_{0.0, 0.0, 0, false};
};

class THorizontalKind : public TRulerKindState {
protected:
    TSegment TickLine(std::int32_t p, std::int32_t from, std::int32_t to) const override {
        return TSegment{TPoint{p, from}, TPoint{p, to}};
    }
    void DrawNumber(std::int32_t p, double value) override;
    std::int32_t NumberRoom() const override { return 20; }
    TRect NumberCell(std::int32_t x, std::int32_t y, TSize extent) const override {
        return RulerTextCell(TPoint{x, y}, extent, false);
    }
};

class TVerticalKind : public TRulerKindState {
protected:
    TSegment TickLine(std::int32_t p, std::int32_t from, std::int32_t to) const override {
        return TSegment{TPoint{from, p}, TPoint{to, p}};
    }
    void DrawNumber(std::int32_t p, double value) override;
    std::int32_t NumberRoom() const override { return 15; }
    TRect NumberCell(std::int32_t x, std::int32_t y, TSize extent) const override {
        return RulerTextCell(TPoint{x, y}, extent, true);
    }
};
