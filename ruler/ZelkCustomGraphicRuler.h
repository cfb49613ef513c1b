// The ruler control: a measuring scale along one edge of a work area. The whole scale is drawn
// into an off-screen Buffer by RebuildBuffer, which every drawing property write, every tick
// style change and every resize runs; the screen is updated only by PresentBuffer, which copies
// the Buffer and draws the track line and the range band over the copy. A paint request
// presents, so repaints and track moves never redraw the scale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Controls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"
#include "ruler/LineStep.h"
#include "ruler/RulerKind.h"
#include "ruler/RulerRange.h"
#include "ruler/RulerTrack.h"
#include "ruler/ScaleArithmetic.h"

#pragma GCC visibility push(default)

class TRulerKindState;

class TZelkCustomGraphicRuler : public TCustomControl, private TOverlayOwner {
public:
    explicit TZelkCustomGraphicRuler(TComponent* owner);
    ~TZelkCustomGraphicRuler() override;

    // ---- Scale mapping (read afresh from the properties and the screen at every call) ----
    // The resolution of the screen the ruler is shown on, in its own pixels: the program's
    // screen unless a class knows better (a widget on one of several screens).
    virtual std::int32_t ScreenPixelsPerInch() const;
    double UnitsPerPixel() const;
    std::int32_t ValueToPixel(double value) const;
    double PixelsToUnits(std::int32_t pixels) const;
    double FirstTickValue(double bigStep) const;

    // ---- Drawing cycle ----
    // Ticks and numbers onto canvas, along the ruler up to endPixel.
    virtual void DrawScale(TCanvas* canvas, std::int32_t endPixel);
    virtual void PresentBuffer();
    virtual void RebuildBuffer();
    virtual void TrackChanged(TObject* sender);
    virtual void RangeChanged(TObject* sender);
    void StepsChanged(TObject* sender);
    // The unit caption, into the Buffer, while MeasureVisible.
    void DrawMeasureText();

    // The first ruler among the parent's controls, other than this one, of that kind.
    TZelkCustomGraphicRuler* FindSiblingRuler(TRulerKind kind) const;

    TBitmap* Buffer() const { return buffer_.get(); }
    TRulerKindState* KindPainter() const { return kindPainter_.get(); }

    // ---- Properties. Writers of numbers, flags, texts and ColorTo store without comparing and
    // rebuild, also for an unchanged value; Kind compares first. ----
    double StartPos() const { return startPos_; }
    void SetStartPos(double value);
    double ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(double value);
    std::int32_t MinPixelsPerBigStep() const { return minPixelsPerBigStep_; }
    void SetMinPixelsPerBigStep(std::int32_t value);
    std::int32_t IdentStart() const { return identStart_; }
    void SetIdentStart(std::int32_t value);
    std::int32_t IdentEnd() const { return identEnd_; }
    void SetIdentEnd(std::int32_t value);
    bool Opposite() const { return opposite_; }
    void SetOpposite(bool value);
    const std::string& MeasureText() const { return measureText_; }
    void SetMeasureText(const std::string& value);
    double MeasureFactor() const { return measureFactor_; }
    void SetMeasureFactor(double value);
    bool MeasureVisible() const { return measureVisible_; }
    void SetMeasureVisible(bool value);
    // Also sets MeasureFactor to the unit's factor (rmCustom keeps it); the caption is left alone.
    TRulerMeasure Measure() const { return measure_; }
    void SetMeasure(TRulerMeasure value);
    TColor ColorTo() const { return colorTo_; }
    void SetColorTo(TColor value);
    TRulerKind Kind() const { return kind_; }
    void SetKind(TRulerKind value);
    // Drawn as a right-to-left layout draws it: a vertical ruler faces the other edge (rkLeft draws
    // as rkRight and back), its text still upright; Kind keeps its value. Not stored in forms.
    bool Mirrored() const { return mirrored_; }
    void SetMirrored(bool value);
    // The series the big step is chosen from; not stored in forms. With rsOneTwoFive no number
    // comes nearer to the next one or to the caption than Scaled(3) pixels: where the numbers are
    // wider than the chosen step leaves room for, the pass takes the next step of the series
    // (MinPixelsPerBigStep stays as written).
    TRulerStepSeries StepSeries() const { return stepSeries_; }
    void SetStepSeries(TRulerStepSeries value);

    const TNotifyEvent& OnPaintLogical() const { return onPaintLogical_; }
    void SetOnPaintLogical(TNotifyEvent handler) { onPaintLogical_ = std::move(handler); }

    // Object-valued: writing copies into the owned object, which is never replaced.
    TFont* NumFont() const { return numFont_.get(); }
    void SetNumFont(TFont* value);
    TRulerSteps* Steps() const { return steps_.get(); }
    void SetSteps(TRulerSteps* value) { steps_->Assign(value); }
    TRulerTrack* Track() const { return track_.get(); }
    void SetTrack(TRulerTrack* value) { track_->Assign(value); }
    TRulerRange* Range() const { return range_.get(); }
    void SetRange(TRulerRange* value) { range_->Assign(value); }

    // In a designer (and not while loading) also picks the ruler's edge from the rulers already there.
    void SetParent(TWinControl* parent) override;

    // ---- Density. The ruler is laid out for a density PixelScale() times the one its built-in
    // distances were made for (1 until ChangeScale says otherwise). ChangeScale scales every
    // stored pixel value (the indents, MinPixelsPerBigStep, the tick styles, the number font,
    // the track's offset and length) with the bounds and then rebuilds once. Physical units
    // follow the screen's resolution; the pixel unit counts pixels at a PixelScale() of 1. ----
    void ChangeScale(std::int32_t m, std::int32_t d) override;
    double PixelScale() const { return pixelScale_; }
    // A built-in distance of the drawing (margins, the range band's rows) at this density,
    // rounded half up: exactly pixels at a scale of 1.
    std::int32_t Scaled(std::int32_t pixels) const;
    // The width of every tick in pixels: the scale rounded half up, at least 1, so that ticks
    // keep their weight in whole pixels and all come out alike.
    std::int32_t TickWeight() const;

    // MeasureFactor of each unit: units of measure per inch, 0 for pixels.
    static double MeasureFactorOf(TRulerMeasure measure, double custom);

protected:
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    // What the track and the range read of the ruler when they draw (RulerOverlay.h).
    bool OverlayHorizontal() const override;
    std::int32_t OverlayIndent() const override;
    std::int32_t OverlayScaled(std::int32_t pixels) const override;
    std::int32_t OverlayTrackPosition() const override;

    void PlaceInDesigner(TComponentState state);
    void ComposePixelScale(std::int32_t m, std::int32_t d);
    // The caption's text cell in the Buffer, for MeasureText of that extent in the caption font:
    // where DrawMeasureText writes it, and what the numbers keep clear of while it shows.
    TRect MeasureTextCell(TSize extent) const;
    // The caption's font, made from Font; the caller deletes it.
    HFONT CreateMeasureFont() const;
    // steps made wide enough that the widest number between firstPixel and lastPixel, written with
    // numberFont, stays Scaled(3) pixels clear of the next one (rsOneTwoFive only).
    TScaleSteps FitNumbers(TScaleSteps steps, HFONT numberFont, std::int32_t firstPixel, std::int32_t lastPixel);
    // MeasureText's extent (advance and cell height) on the Buffer's canvas in measureFont.
    TSize MeasureTextExtent(HFONT measureFont);
    // Writes MeasureText in measureFont into cell, its cell on the Buffer in that font.
    void WriteMeasureText(HFONT measureFont, const TRect& cell);

    // The kind the scale is drawn as: Kind, or the one across from it while Mirrored.
    TRulerKind DrawnKind() const;

    // Fields in the order the ruler's sub-objects are created; the constructor gives the published
    // ones their defaults.
    std::unique_ptr<TBitmap> buffer_;
    TRulerKind kind_;
    bool mirrored_ = false;
    std::unique_ptr<TRulerKindState> kindPainter_;
    std::string measureText_;
    bool measureVisible_;
    std::unique_ptr<TRulerTrack> track_;
    std::unique_ptr<TRulerRange> range_;
    TNotifyEvent onPaintLogical_;
    std::unique_ptr<TFont> numFont_;
    std::unique_ptr<TRulerSteps> steps_;
    TColor colorTo_;
    double startPos_;
    double scaleFactor_;
    std::int32_t minPixelsPerBigStep_;
    std::int32_t identEnd_;
    std::int32_t identStart_;
    bool opposite_;
    double measureFactor_;
    TRulerMeasure measure_;
    TRulerStepSeries stepSeries_;
    double pixelScale_ = 1.0;
    // The same scale as a fraction in lowest terms while it is one, so that scaling there and back
    // (a window moving between screens) comes back to exactly the scale it had; 0 / 0 once a
    // scale of no such fraction was asked for.
    std::int64_t pixelScaleNum_ = 1;
    std::int64_t pixelScaleDen_ = 1;
    // Set while RebuildBuffer draws the scale under a caption that shows: the caption's cell.
    TRect captionCell_{};
};

// Copies src of bitmap to dest of canvas; with transparent, pixels of transparentColor keep the
// destination (the canvas brush is cleared first).
void CopyBufferRect(TBitmap* bitmap, TCanvas* canvas, TRect src, TRect dest, bool transparent,
                    TColor transparentColor);

#pragma GCC visibility pop
