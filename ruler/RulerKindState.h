// Kind painters: the strategy that walks the ticks of one drawing pass and draws them for one
// orientation. THorizontalKind draws the vertical tick lines of a top or bottom ruler,
// TVerticalKind the horizontal tick lines of a left or right ruler. The walk starts on a large
// tick and adds StepDelta once per tick: large, four small, middle, four small, next large.
#pragma once

#include <cstdint>

#include "platform/Classes.h"
#include "platform/Canvas.h"
#include "platform/Gdi.h"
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
    // Writes value, rounded to the decimals of the big step, with its cell's top-left at (x, y).
    void DrawLabel(std::int32_t x, std::int32_t y, double value);

    // Bounds the walk to about ten ticks a pixel between firstPixel (the indent, or -1 when the
    // indent lies before the ruler) and endPixel; settings whose values no longer change when a
    // step is added end the walk too. unitsPerPixel is the ruler's for this pass: its properties
    // and the screen do not change while the ticks are walked, so it is worked out once.
    void StartWalk(std::int32_t firstPixel, std::int32_t endPixel, double unitsPerPixel);

protected:
    // One tick's line at pixel p along the ruler, from `from` (painted) to `to` (not painted) across it.
    virtual void DrawTick(std::int32_t p, std::int32_t from, std::int32_t to) = 0;
    // Writes the number for a large tick at p.
    virtual void DrawNumber(std::int32_t p, double value) = 0;
    // Least room, in pixels, between a numbered large tick and the end pixel.
    virtual std::int32_t NumberRoom() const = 0;

private:
    // The ruler's ValueToPixel with this pass's settings.
    std::int32_t PixelOf(double value) const { return pixels_(value); }
    void DrawTickAt(std::int32_t p, TColor color, std::int32_t from, std::int32_t to) {
        PaintCanvas->Pen()->SetColor(color);
        DrawTick(p, from, to);
    }
    // Adds StepDelta; false when the walk must end (no change, or the bound is used up).
    bool Step() {
        const double next = CurrentValue + StepDelta;
        exhausted_ = exhausted_ || next == CurrentValue || --budget_ < 0;
        CurrentValue = next;
        return !exhausted_;
    }
    bool exhausted_ = false;
    std::int64_t budget_ = 0;
    TPixelMapping pixels_{0.0, 0.0, 0, false};
};

class THorizontalKind : public TRulerKindState {
protected:
    void DrawTick(std::int32_t p, std::int32_t from, std::int32_t to) override;
    void DrawNumber(std::int32_t p, double value) override;
    std::int32_t NumberRoom() const override { return 20; }
};

class TVerticalKind : public TRulerKindState {
protected:
    void DrawTick(std::int32_t p, std::int32_t from, std::int32_t to) override;
    void DrawNumber(std::int32_t p, double value) override;
    std::int32_t NumberRoom() const override { return 15; }
};
