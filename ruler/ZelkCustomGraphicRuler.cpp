#include "platform/core/SysUtils.h"
#include "ruler/ZelkCustomGraphicRuler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <limits>
#include <numeric>

#include "platform/controls/Messages.h"
#include "platform/core/Colors.h"
#include "platform/core/ScopeGuard.h"
#include "platform/graphics/Screen.h"
#include "ruler/Gradients_p.h"
#include "ruler/RulerDefaults_p.h"
#include "ruler/RulerFont_p.h"
#include "ruler/RulerKindState.h"
#include "ruler/ScaleArithmetic.h"

namespace {


std::unique_ptr<TRulerKindState> MakePainter(TRulerKind kind, TZelkCustomGraphicRuler* ruler) {
    std::unique_ptr<TRulerKindState> painter;
    if (IsVerticalKind(kind)) {
        painter = std::make_unique<TVerticalKind>();
    } else {
        painter = std::make_unique<THorizontalKind>();
    }
    painter->Ruler = ruler;
    return painter;
}

// Rebuilds running inside rebuilds on this thread: an OnPaintLogical handler that writes a ruler
// property starts a nested rebuild, and one that does so every time would recurse until the stack
// ran out. At this depth the rebuild fails instead, with the error a stack overflow raises, so the
// write that started it fails like any other and the program goes on.
constexpr int kMaxNestedRebuilds = 32;
thread_local int nestedRebuilds = 0;

// One more level of rebuilding for the scope.
auto RebuildNesting() {
    if (nestedRebuilds >= kMaxNestedRebuilds) throw Exception("Stack overflow");
    return ScopedValue(nestedRebuilds, nestedRebuilds + 1);
}

// Deletes a font made for one drawing pass when the pass ends, however it ends.
class TPassFont {
public:
    explicit TPassFont(HFONT font) : font_(font) {}
    ~TPassFont() {
        if (font_ != nullptr) DeleteObject(font_);
    }
    TPassFont(const TPassFont&) = delete;
    TPassFont& operator=(const TPassFont&) = delete;
    HFONT Get() const { return font_; }

private:
    HFONT font_;
};

// Selects a font into a context for a scope and puts the one it replaced back when the scope
// ends, also when drawing in between fails.
auto FontSelection(HDC dc, HFONT font) {
    return TScopeGuard([dc, previous = SelectObject(dc, font)] {
        if (previous != nullptr) SelectObject(dc, previous);
    });
}

// No pixel that a number can cover lies farther from its large tick than this: no number is
// longer than 24 characters ("-1.23456789012345E-308") and no character is wider than twice the
// font's height.
std::int64_t NumberReach(std::int32_t fontHeight) {
    return 24 * 2 * std::clamp<std::int64_t>(std::abs(std::int64_t{fontHeight}), 16, 4096);
}

}  // namespace

// ====================================================================================
// Construction and destruction
// ====================================================================================

TZelkCustomGraphicRuler::TZelkCustomGraphicRuler(TComponent* owner)
    : TCustomControl(owner),
      kind_(kDefaultKind),
      measureText_(kDefaultMeasureText),
      measureVisible_(kDefaultMeasureVisible),
      colorTo_(kDefaultColorTo),
      startPos_(kDefaultStartPos),
      scaleFactor_(kDefaultScaleFactor),
      minPixelsPerBigStep_(kDefaultMinPixelsPerBigStep),
      identEnd_(kDefaultIdentEnd),
      identStart_(kDefaultIdentStart),
      opposite_(kDefaultOpposite),
      measureFactor_(kDefaultMeasureFactor),
      measure_(kDefaultMeasure),
      stepSeries_(kDefaultStepSeries) {
    // The control has no size yet, so the buffer starts empty; the first size message sizes it.
    buffer_ = std::make_unique<TBitmap>();
    buffer_->SetWidth(Width());
    buffer_->SetHeight(Height());
    buffer_->SetPixelFormat(pf24bit);

    kindPainter_ = MakePainter(kind_, this);

    // The styles' defaults are set before the notification is connected, so they notify nobody.
    steps_ = std::make_unique<TRulerSteps>();
    steps_->SetOnChange(TNotifyEvent(this, &TZelkCustomGraphicRuler::StepsChanged));

    // Sends the colour-change notification, which does not rebuild: the ruler has no parent yet.
    SetColor(kDefaultColor);

    SetWidth(kDefaultWidth);
    SetHeight(kDefaultHeight);

    const TOverlayOwner* overlayOwner = this;
    track_ = std::make_unique<TRulerTrack>(overlayOwner);
    track_->SetOnChange([this](TObject* sender) { TrackChanged(sender); });
    range_ = std::make_unique<TRulerRange>(overlayOwner);
    range_->SetOnChange([this](TObject* sender) { RangeChanged(sender); });
    range_->SetToTrack(kRulerRangeToTrack);

    numFont_ = std::make_unique<TFont>();
    numFont_->SetHeight(kDefaultNumFontHeight);
    numFont_->SetColor(kRulerInkColor);
}

TZelkCustomGraphicRuler::~TZelkCustomGraphicRuler() {
    buffer_.reset();
    track_.reset();
    range_.reset();
    numFont_.reset();
    steps_.reset();
    kindPainter_.reset();
}

// ====================================================================================
// Scale mapping
// ====================================================================================

std::int32_t TZelkCustomGraphicRuler::ScreenPixelsPerInch() const { return Screen->PixelsPerInch(); }

double TZelkCustomGraphicRuler::UnitsPerPixel() const {
    const double unitsPerPixel = ::UnitsPerPixel(measureFactor_, scaleFactor_, ScreenPixelsPerInch());
    // The pixel unit counts the pixels the ruler was laid out in, whatever the density: a
    // picture's pixels, which Qt enlarges by the device pixel ratio, measure the same at any ratio.
    if (pixelScale_ != 1.0 && IsPixelMeasure(measureFactor_)) return unitsPerPixel / pixelScale_;
    return unitsPerPixel;
}

std::int32_t TZelkCustomGraphicRuler::ValueToPixel(double value) const {
    return ::ValueToPixel(value, startPos_, UnitsPerPixel(), identStart_, opposite_);
}

double TZelkCustomGraphicRuler::PixelsToUnits(std::int32_t pixels) const {
    return ::PixelsToUnits(UnitsPerPixel(), pixels);
}

double TZelkCustomGraphicRuler::FirstTickValue(double bigStep) const {
    return ::FirstTickValue(startPos_, bigStep);
}

double TZelkCustomGraphicRuler::MeasureFactorOf(TRulerMeasure measure, double custom) {
    switch (measure) {
        case rmMm: return 25.4;
        case rmCm: return 2.54;
        case rmDm: return 0.254;
        case rmM: return 0.0254;
        case rmInch: return 1.0;
        case rmPixel: return 0.0;
        default: return custom;  // rmCustom, and values outside the table, keep the factor
    }
}

// ====================================================================================
// Drawing cycle
// ====================================================================================

void TZelkCustomGraphicRuler::RebuildBuffer() {
    const auto nesting = RebuildNesting();
    const TRect client = ClientRect();
    TCanvas* canvas = buffer_->Canvas();
    // One caption font serves the rebuild: it measures the cell that the numbers keep clear of,
    // then writes the caption there.
    const TPassFont measureFont(measureVisible_ ? CreateMeasureFont() : nullptr);
    const TRect measureCell = measureVisible_ ? MeasureTextCell(MeasureTextExtent(measureFont.Get())) : TRect{};
    {
        const auto caption = ScopedValue(captionCell_, measureCell);
        if (IsHorizontalKind(kind_)) {
            GradientAlongY(canvas, Color(), colorTo_, client);
            DrawScale(canvas, SaturateToInt32(std::int64_t{ClientWidth()} - Scaled(10)));
        } else {
            GradientAlongX(canvas, Color(), colorTo_, client);
            DrawScale(canvas, SaturateToInt32(std::int64_t{ClientHeight()} - Scaled(10)));
        }
    }
    if (measureVisible_) WriteMeasureText(measureFont.Get(), measureCell);
    if (identStart_ > 0) {
        // The indent corner covers the stretch before IdentStart across the whole thickness.
        const TRect corner = IsHorizontalKind(kind_) ? Rect(client.Left, client.Top, identStart_, client.Bottom)
                                                     : Rect(client.Left, client.Top, client.Right, identStart_);
        GradientCorner(canvas, Color(), colorTo_, corner);
    }
    if (onPaintLogical_) onPaintLogical_(this);
    PresentBuffer();
}

void TZelkCustomGraphicRuler::PresentBuffer() {
    const TRect client = ClientRect();
    CopyBufferRect(buffer_.get(), Canvas(), client, client, false, clNone);
    track_->DrawTrack(Canvas());
    if (range_->Enabled()) range_->DrawRange(Canvas());
}

void TZelkCustomGraphicRuler::DrawScale(TCanvas* canvas, std::int32_t endPixel) {
    TRulerKindState& painter = *kindPainter_;
    TScalePass pass;
    pass.PaintCanvas = canvas;
    pass.EndPixel = endPixel;
    const double unitsPerPixel = UnitsPerPixel();
    const LOGFONT record = RulerLogFont(*numFont_, IsVerticalKind(kind_), PROOF_QUALITY);
    TPassFont font(CreateFontIndirect(&record));
    pass.NumFontHandle = font.Get();
    pass.NumColor = numFont_->Color();
    // Ticks beyond the canvas's edges paint nothing.
    const TRect clip = canvas->ClipRect();
    const bool vertical = IsVerticalKind(kind_);
    const std::int64_t visibleStart = vertical ? clip.Top : clip.Left;
    const std::int64_t visibleEnd = vertical ? clip.Bottom : clip.Right;
    TScaleSteps steps = ComputeScaleSteps(unitsPerPixel, minPixelsPerBigStep_, opposite_, stepSeries_);
    if (stepSeries_ == rsOneTwoFive && steps.Valid() && std::isfinite(startPos_)) {
        steps = FitNumbers(steps, font.Get(), SaturateToInt32(std::max<std::int64_t>(identStart_, visibleStart)),
                           SaturateToInt32(std::min<std::int64_t>(endPixel, visibleEnd)));
    }
    pass.StepDelta = steps.StepDelta;
    pass.CurrentValue = FirstTickValue(steps.BigStep);
    if (opposite_) {
        // Counting downward, the walk starts on the large tick at or above StartPos, so the pixels
        // right after the indent get their ticks. Two steps at most; a step that changes nothing ends it.
        for (int i = 0; i < 2 && pass.CurrentValue < startPos_; ++i) pass.CurrentValue += steps.BigStep;
    }

    const std::int64_t cw = ClientWidth();
    const std::int64_t ch = ClientHeight();
    const auto place = [](std::int64_t from, std::int64_t to, std::int32_t& f, std::int32_t& t) {
        f = SaturateToInt32(from);
        t = SaturateToInt32(to);
    };
    const TLineStep* large = steps_->LargeStep();
    const TLineStep* middle = steps_->MiddleStep();
    const TLineStep* small = steps_->SmallStep();
    pass.LargeColor = large->Color();
    pass.MiddleColor = middle->Color();
    pass.SmallColor = small->Color();
    const auto layout = [&](std::int64_t thickness, bool innerEdgeFar) {
        for (auto [style, from, to] : {std::tuple{large, &pass.LargeFrom, &pass.LargeTo},
                                       std::tuple{middle, &pass.MiddleFrom, &pass.MiddleTo},
                                       std::tuple{small, &pass.SmallFrom, &pass.SmallTo}}) {
            const std::int64_t offset = style->Offset();
            const std::int64_t length = style->Length();
            if (innerEdgeFar) {
                place(thickness - offset - length, thickness - offset, *from, *to);
            } else {
                place(offset, offset + length, *from, *to);
            }
        }
    };
    const std::int64_t labelInset = std::abs(std::int64_t{numFont_->Height()}) + Scaled(3);
    switch (DrawnKind()) {
        case rkLeft: layout(cw, true); pass.LabelPos = Scaled(1); break;
        case rkTop: layout(ch, true); pass.LabelPos = Scaled(1); break;
        case rkRight: layout(cw, false); pass.LabelPos = SaturateToInt32(cw - labelInset); break;
        case rkBottom: layout(ch, false); pass.LabelPos = SaturateToInt32(ch - labelInset); break;
        default: throw Exception("Invalid ruler kind!");
    }
    pass.CaptionCell = captionCell_;
    if (stepSeries_ == rsOneTwoFive && !IsEmptyCell(captionCell_)) {
        // Numbers keep as far from the caption as from each other.
        const std::int32_t gap = Scaled(3);
        pass.CaptionCell = Rect(SaturateToInt32(std::int64_t{captionCell_.Left} - gap),
                                SaturateToInt32(std::int64_t{captionCell_.Top} - gap),
                                SaturateToInt32(std::int64_t{captionCell_.Right} + gap),
                                SaturateToInt32(std::int64_t{captionCell_.Bottom} + gap));
    }
    pass.IdentStart = identStart_;
    pass.Pixels = TPixelMapping(startPos_, unitsPerPixel, identStart_, opposite_);
    pass.TickWeight = TickWeight();
    pass.LabelOffset = Scaled(5);
    pass.NumberRoom = Scaled(painter.BaseNumberRoom());
    pass.IndentRoom = Scaled(14);
    const bool walks = steps.Valid() && std::isfinite(startPos_);  // otherwise no scale to walk
    if (walks) {
        // Numbers reach into the canvas from at most NumberReach away. So the walk ends that far
        // past the canvas, however far away endPixel lies, and draws from that far before it (or
        // from the indent), however far before the indent lies; the numbers it leaves out could
        // not have reached the canvas.
        const std::int64_t numberReach = NumberReach(numFont_->Height());
        pass.EndPixel = SaturateToInt32(std::min<std::int64_t>(endPixel, visibleEnd + numberReach));
        pass.FirstPixel = SaturateToInt32(std::max<std::int64_t>(identStart_, visibleStart - numberReach));
        pass.CurrentValue = WalkStart(pass.CurrentValue, startPos_, unitsPerPixel, identStart_, opposite_,
                                      steps.BigStep, pass.FirstPixel);
    }
    painter.SetPass(pass);
    if (walks) painter.Walk();
}

TScaleSteps TZelkCustomGraphicRuler::FitNumbers(TScaleSteps steps, HFONT numberFont, std::int32_t firstPixel,
                                                std::int32_t lastPixel) {
    const HDC dc = buffer_->Canvas()->Handle();
    const auto selection = FontSelection(dc, numberFont);
    const long double unitsPerPixel = UnitsPerPixel();
    const auto valueAt = [&](std::int32_t pixel) {
        const long double offset = unitsPerPixel * (std::int64_t{pixel} - identStart_);
        return static_cast<double>(static_cast<long double>(startPos_) + (opposite_ ? -offset : offset));
    };
    const double ends[] = {valueAt(firstPixel), valueAt(lastPixel)};
    const std::int64_t gap = Scaled(3);
    // Each step of the series is at least twice the last: 64 of them pass every double.
    for (int tries = 0; tries < 64 && steps.Valid(); ++tries) {
        // The numbers' widths grow with their digits, so the widest lies next to one end or the
        // other: the numbered ticks on either side of each.
        const std::int32_t digits = LabelDigits(steps.StepDelta);
        std::int64_t widest = 0;
        for (const double end : ends) {
            const double below = std::floor(end / steps.BigStep);
            for (const double multiple : {below, below + 1}) {
                const std::string text = FloatToStr(RoundLabel(multiple * steps.BigStep, digits));
                TSize extent;
                if (GetTextExtentPoint32(dc, text.data(), text.size(), &extent)) widest = std::max<std::int64_t>(widest, extent.cx);
            }
        }
        // Numbered ticks lie the big step's pixels apart, truncated: at least its whole pixels.
        const long double apart = std::floor(static_cast<long double>(steps.BigStep) / std::fabs(unitsPerPixel));
        if (static_cast<long double>(widest + gap) <= apart) return steps;
        steps = StepsOf(NextStep(steps.BigStep, rsOneTwoFive), opposite_);
    }
    return steps;
}

void TZelkCustomGraphicRuler::DrawMeasureText() {
    if (!measureVisible_) return;
    const TPassFont font(CreateMeasureFont());
    WriteMeasureText(font.Get(), MeasureTextCell(MeasureTextExtent(font.Get())));
}

HFONT TZelkCustomGraphicRuler::CreateMeasureFont() const {
    const LOGFONT record = RulerLogFont(*Font(), IsVerticalKind(kind_), ANTIALIASED_QUALITY);
    return CreateFontIndirect(&record);
}

TRect TZelkCustomGraphicRuler::MeasureTextCell(TSize extent) const {
    // The horizontal caption ends 3 pixels before the right edge with its top one pixel above the
    // top edge; the vertical one runs upward from 3 pixels above the bottom edge (at 1x).
    const TPoint corner = IsHorizontalKind(kind_)
                              ? TPoint{SaturateToInt32(std::int64_t{Width()} - extent.cx - Scaled(3)), -Scaled(1)}
                              : TPoint{Scaled(1), SaturateToInt32(std::int64_t{Height()} - Scaled(3))};
    return RulerTextCell(corner, extent, IsVerticalKind(kind_));
}

TSize TZelkCustomGraphicRuler::MeasureTextExtent(HFONT measureFont) {
    const HDC dc = buffer_->Canvas()->Handle();
    const auto selection = FontSelection(dc, measureFont);
    TSize extent;
    if (!GetTextExtentPoint32(dc, measureText_.data(), measureText_.size(), &extent)) return TSize{};
    return extent;
}

void TZelkCustomGraphicRuler::WriteMeasureText(HFONT measureFont, const TRect& cell) {
    TCanvas* canvas = buffer_->Canvas();
    const HDC dc = canvas->Handle();
    const auto selection = FontSelection(dc, measureFont);
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    const TPoint corner = RulerTextCorner(cell, IsVerticalKind(kind_));
    canvas->TextOut(corner.X, corner.Y, measureText_);
}

void CopyBufferRect(TBitmap* bitmap, TCanvas* canvas, TRect src, TRect dest, bool transparent,
                    TColor transparentColor) {
    if (!transparent) {
        canvas->CopyRect(dest, bitmap->Canvas(), src);
        return;
    }
    canvas->Brush()->SetStyle(bsClear);
    canvas->BrushCopy(dest, bitmap, src, transparentColor);
}

// ====================================================================================
// Density
// ====================================================================================

std::int32_t TZelkCustomGraphicRuler::Scaled(std::int32_t pixels) const {
    if (pixelScale_ == 1.0) return pixels;
    const double scaled = std::floor(pixels * pixelScale_ + 0.5);
    // A scale that ChangeScale drove to nothing or past every number draws at no distance.
    if (std::isnan(scaled)) return 0;
    return SaturateToInt32(static_cast<std::int64_t>(std::clamp(scaled, -9.0e18, 9.0e18)));
}

bool TZelkCustomGraphicRuler::OverlayHorizontal() const { return IsHorizontalKind(kind_); }

std::int32_t TZelkCustomGraphicRuler::OverlayIndent() const { return identStart_; }

std::int32_t TZelkCustomGraphicRuler::OverlayScaled(std::int32_t pixels) const { return Scaled(pixels); }

std::int32_t TZelkCustomGraphicRuler::OverlayTrackPosition() const { return track_->Position(); }

void TZelkCustomGraphicRuler::ComposePixelScale(std::int32_t m, std::int32_t d) {
    if (pixelScaleDen_ > 0 && m > 0 && d > 0) {
        std::int64_t num = pixelScaleNum_ * m;  // both factors below 2^31: no overflow
        std::int64_t den = pixelScaleDen_ * d;
        const std::int64_t common = std::gcd(num, den);
        num /= common;
        den /= common;
        if (num <= std::numeric_limits<std::int32_t>::max() && den <= std::numeric_limits<std::int32_t>::max()) {
            pixelScaleNum_ = num;
            pixelScaleDen_ = den;
            pixelScale_ = static_cast<double>(num) / static_cast<double>(den);
            return;
        }
    }
    pixelScaleNum_ = 0;
    pixelScaleDen_ = 0;
    pixelScale_ = pixelScale_ * m / d;
}

std::int32_t TZelkCustomGraphicRuler::TickWeight() const {
    // No ruler is thicker than a surface's side: a tick need never be wider than that.
    return std::clamp(Scaled(1), 1, SurfaceSideLimit());
}

void TZelkCustomGraphicRuler::ChangeScale(std::int32_t m, std::int32_t d) {
    if (m == d || d <= 0) return;
    const auto scale = [m, d](std::int32_t pixels) { return MulDiv(pixels, m, d); };
    // One rebuild at the end instead of one per style value: the styles tell nobody meanwhile.
    TNotifyEvent stepsChanged = steps_->OnChange();
    steps_->SetOnChange(nullptr);
    {
        const TScopeGuard tellAgain([&] { steps_->SetOnChange(std::move(stepsChanged)); });
        for (TLineStep* style : {steps_->LargeStep(), steps_->MiddleStep(), steps_->SmallStep()}) {
            style->SetOffset(scale(style->Offset()));
            style->SetLength(scale(style->Length()));
        }
    }
    numFont_->SetHeight(scale(numFont_->Height()));
    identStart_ = scale(identStart_);
    identEnd_ = scale(identEnd_);
    minPixelsPerBigStep_ = scale(minPixelsPerBigStep_);
    ComposePixelScale(m, d);
    track_->SetBorderOffset(scale(track_->BorderOffset()));
    track_->SetTrackLen(scale(track_->TrackLen()));
    // A resize rebuilds; a ruler that keeps its size (its bounds were 0) rebuilds here.
    const TRect before = BoundsRect();
    TCustomControl::ChangeScale(m, d);
    if (BoundsRect().Width() == before.Width() && BoundsRect().Height() == before.Height()) RebuildBuffer();
}

void TZelkCustomGraphicRuler::TrackChanged(TObject*) {}
void TZelkCustomGraphicRuler::RangeChanged(TObject*) {}
void TZelkCustomGraphicRuler::StepsChanged(TObject*) { RebuildBuffer(); }

void TZelkCustomGraphicRuler::Paint() { PresentBuffer(); }

// ====================================================================================
// Messages
// ====================================================================================

void TZelkCustomGraphicRuler::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_SIZE: {
            TCustomControl::WndProc(message);
            // The Buffer is copied onto the window, whose surface is bounded: more would never show.
            buffer_->SetWidth(std::min(SizeWidth(message.LParam), SurfaceSideLimit()));
            buffer_->SetHeight(std::min(SizeHeight(message.LParam), SurfaceSideLimit()));
            RebuildBuffer();
            return;
        }
        case WM_ERASEBKGND:
            // PresentBuffer covers the whole client area, so there is nothing to erase and no flicker.
            message.Result = 1;
            return;
        case CM_COLORCHANGED:
            TCustomControl::WndProc(message);
            // A ruler shown in a window it does not own has no Parent, but a window.
            if (Visible() && (Parent() != nullptr || HandleAllocated())) RebuildBuffer();
            return;
        default:
            TCustomControl::WndProc(message);
    }
}

// ====================================================================================
// Property writers
// ====================================================================================

void TZelkCustomGraphicRuler::SetStartPos(double value) { startPos_ = value; RebuildBuffer(); }
void TZelkCustomGraphicRuler::SetScaleFactor(double value) { scaleFactor_ = value; RebuildBuffer(); }
void TZelkCustomGraphicRuler::SetMinPixelsPerBigStep(std::int32_t value) { minPixelsPerBigStep_ = value; RebuildBuffer(); }
void TZelkCustomGraphicRuler::SetIdentStart(std::int32_t value) { identStart_ = value; RebuildBuffer(); }
void TZelkCustomGraphicRuler::SetIdentEnd(std::int32_t value) { identEnd_ = value; RebuildBuffer(); }
void TZelkCustomGraphicRuler::SetOpposite(bool value) { opposite_ = value; RebuildBuffer(); }
void TZelkCustomGraphicRuler::SetMeasureText(const std::string& value) { measureText_ = value; RebuildBuffer(); }
void TZelkCustomGraphicRuler::SetMeasureFactor(double value) { measureFactor_ = value; RebuildBuffer(); }
void TZelkCustomGraphicRuler::SetMeasureVisible(bool value) { measureVisible_ = value; RebuildBuffer(); }
void TZelkCustomGraphicRuler::SetColorTo(TColor value) { colorTo_ = value; RebuildBuffer(); }

void TZelkCustomGraphicRuler::SetMeasure(TRulerMeasure value) {
    measure_ = value;
    measureFactor_ = MeasureFactorOf(value, measureFactor_);
    RebuildBuffer();
}

void TZelkCustomGraphicRuler::SetNumFont(TFont* value) {
    numFont_->Assign(value);
    RebuildBuffer();
}

void TZelkCustomGraphicRuler::SetStepSeries(TRulerStepSeries value) {
    stepSeries_ = value;
    RebuildBuffer();
}

void TZelkCustomGraphicRuler::SetMirrored(bool value) {
    if (value == mirrored_) return;
    mirrored_ = value;
    kindPainter_ = MakePainter(DrawnKind(), this);
    RebuildBuffer();
}

TRulerKind TZelkCustomGraphicRuler::DrawnKind() const {
    if (!mirrored_) return kind_;
    switch (kind_) {
        case rkLeft: return rkRight;
        case rkRight: return rkLeft;
        default: return kind_;
    }
}

void TZelkCustomGraphicRuler::SetKind(TRulerKind value) {
    if (value == kind_) return;
    const bool turns = (IsVerticalKind(kind_) && IsHorizontalKind(value)) ||
                       (IsHorizontalKind(kind_) && IsVerticalKind(value));
    kind_ = value;
    kindPainter_ = MakePainter(DrawnKind(), this);
    if (turns && !ComponentState().Contains(csLoading)) {
        // Stored bounds are read before Kind, so a loading ruler keeps them.
        SetBounds(Left(), Top(), Height(), Width());
    }
    RebuildBuffer();
}
