#include "ruler/view/RulerView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/controls/HostInput.h"
#include "platform/controls/Messages.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Screen.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/view/RulerUnits_p.h"

namespace {

// A device pixel count as a 32-bit number: NaN is 0, beyond the range saturates.
std::int32_t ToInt32(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(std::clamp(value, double{std::numeric_limits<std::int32_t>::min()},
                                                 double{std::numeric_limits<std::int32_t>::max()}));
}

// The nearest whole device pixels to a logical length, within the surface's limit.
std::int32_t DeviceSide(double logical, double ratio) {
    return std::clamp(ToInt32(std::round(logical * ratio)), 0, TWinControl::SurfaceSideLimit());
}

constexpr double kLeastRatio = 1.0 / 96;
constexpr double kGreatestRatio = 1024;

}  // namespace

// The view's ruler: a write marks the picture stale instead of drawing, and the view presents into
// its picture instead of a window.
class TRulerView::TViewRuler final : public TZelkGraphicRuler {
public:
    explicit TViewRuler(TRulerView* view) : TZelkGraphicRuler(nullptr), view_(view) {
        // No parent to take a font from: the caption's font is the ruler's own, so that a new
        // density scales it as it scales the numbers'.
        SetParentFont(false);
        // A ruler of its own shows a font written in place at its next rebuild; the picture shows
        // what the values are whenever it is asked for, so such a write is one like any other.
        NumFont()->SetOnChange([this](TObject*) { FontWritten(); });
    }

    std::int32_t ScreenPixelsPerInch() const override { return view_->ScreenPixelsPerInch(); }

    void RebuildBuffer() override {
        if (view_->drawing_) {
            TZelkGraphicRuler::RebuildBuffer();
            return;
        }
        view_->RulerChanged(true);
    }
    // The scale was drawn into the Buffer: the picture is a copy of it with the overlays over it.
    void PresentBuffer() override { view_->Present(); }
    void TrackChanged(TObject* sender) override {
        TZelkGraphicRuler::TrackChanged(sender);
        view_->RulerChanged(false);
    }
    void RangeChanged(TObject* sender) override {
        TZelkGraphicRuler::RangeChanged(sender);
        view_->RulerChanged(false);
    }

    // The fonts and the bounds it scales are no writes of their own: the view hears of the scaled
    // ruler once, at the end.
    void ChangeScale(std::int32_t m, std::int32_t d) override {
        {
            const auto scaling = ScopedValue(scaling_, true);
            TZelkGraphicRuler::ChangeScale(m, d);
        }
        view_->RulerChanged(true);
    }

    // Draws the scale now, into the Buffer and the picture.
    void Rebuild() { TZelkGraphicRuler::RebuildBuffer(); }

protected:
    void WndProc(TMessage& message) override {
        TZelkGraphicRuler::WndProc(message);
        // A ruler rebuilds on a new colour only where it shows in a window, and shows a new
        // caption font at its next rebuild; this one shows in the view's picture.
        if (message.Msg == CM_COLORCHANGED) RebuildBuffer();
        if (message.Msg == CM_FONTCHANGED) FontWritten();
    }

    // A size written to the ruler itself (its Width, a turn) reaches no window: the view hears of
    // it as of any write, and gives the ruler the front end's size again.
    void BoundsChanged(const TRect& oldBounds, bool resized) override {
        TZelkGraphicRuler::BoundsChanged(oldBounds, resized);
        if (resized && !view_->placing_ && !scaling_) view_->RulerChanged(true);
    }

private:
    void FontWritten() {
        if (!scaling_) RebuildBuffer();
    }

    TRulerView* view_;
    bool scaling_ = false;
};

// =============================================================================================
// Construction

TRulerView::TRulerView(std::function<void()> changed) : picture_(std::make_unique<TBitmap>()) {
    picture_->SetPixelFormat(pf24bit);
    ruler_ = std::make_unique<TViewRuler>(this);
    unitCaption_ = ruler_->MeasureText();
    changed_ = std::move(changed);
    Place();
}

TRulerView::~TRulerView() {
    changed_ = nullptr;
    ruler_.reset();
}

TZelkGraphicRuler* TRulerView::Ruler() const { return ruler_.get(); }

void TRulerView::Write(const std::function<void()>& write) { Deliver(write); }

// =============================================================================================
// Changes and the picture

void TRulerView::RulerChanged(bool scale) {
    (scale ? scaleStale_ : overlayStale_) = true;
    if (scale) NoticeCaption();
    if (handlingChange_) return;
    const auto handling = ScopedValue(handlingChange_, true);
    // A ruler that turned takes the view's size across again, and the start value follows the
    // scale it now has.
    Place();
    if (following_) Refollow();
    if (changed_) changed_();
}

const TSurface& TRulerView::Picture() {
    if (scaleStale_) {
        scaleStale_ = false;
        overlayStale_ = false;
        const auto drawing = ScopedValue(drawing_, true);
        Deliver([this] { ruler_->Rebuild(); });
    } else if (overlayStale_) {
        overlayStale_ = false;
        Present();
    }
    return *picture_->Surface();
}

void TRulerView::Present() {
    const TRect client{0, 0, deviceWidth_, deviceHeight_};
    TCanvas* canvas = picture_->Canvas();
    CopyBufferRect(ruler_->Buffer(), canvas, client, client, false, clNone);
    if (enabled_) ruler_->Track()->DrawTrack(canvas);
    if (ruler_->Range()->Enabled()) ruler_->Range()->DrawRange(canvas);
}

// =============================================================================================
// The unit and its caption

void TRulerView::NoticeCaption() {
    // Also a caption written through the ruler and then set back: every write is seen here.
    if (!captionClaimed_ && ruler_ != nullptr && ruler_->MeasureText() != unitCaption_) captionClaimed_ = true;
}

void TRulerView::SetMeasure(TRulerMeasure measure) {
    Write([&] { ruler_->SetMeasure(measure); });
    const std::string_view symbol = UnitSymbol(ruler_->Measure());
    if (captionClaimed_ || symbol.empty() || ruler_->MeasureText() == symbol) return;
    // Taken as the view's own before the write, which is noticed as it happens.
    unitCaption_ = symbol;
    Write([&] { ruler_->SetMeasureText(unitCaption_); });
}

// =============================================================================================
// Density and size

bool TRulerView::SetRatio(double ratio) {
    // ChangeScale takes whole numbers: the ratios as 96ths, which hold the ratios Qt offers
    // (quarters and eighths) exactly. A ratio of no 96ths would scale every distance to nothing,
    // for good.
    const auto ninetySixths = [](double r) { return ToInt32(std::round(r * 96)); };
    if (ratio == ratio_ || !(ratio >= kLeastRatio && ratio <= kGreatestRatio)) return false;
    const double before = ratio_;
    ratio_ = ratio;
    // The heights the theme set are scaled with the rest, then set afresh for the new ratio.
    NoticeClaims();
    Write([&] { ruler_->ChangeScale(ninetySixths(ratio), ninetySixths(before)); });
    for (const auto& [slot, height] : {std::pair{tsNumHeight, ruler_->NumFont()->Height()},
                                       std::pair{tsCaptionHeight, ruler_->Font()->Height()}}) {
        if (themed_[slot].Applied) themed_[slot].Colour = height;
    }
    ApplyTheme();
    Place();
    return true;
}

void TRulerView::SetLogicalDpi(double dpi) {
    if (dpi == logicalDpi_) return;
    logicalDpi_ = dpi;
    // Physical units measure differently on the new screen.
    RulerChanged(true);
}

std::int32_t TRulerView::ScreenPixelsPerInch() const {
    const double dpi = logicalDpi_ * ratio_;
    if (!std::isfinite(dpi) || dpi < 1 || dpi > 10000) return Screen->PixelsPerInch();
    return ToInt32(std::round(dpi));
}

void TRulerView::SetLogicalSize(double width, double height) {
    logicalWidth_ = std::isnan(width) ? 0 : width;
    logicalHeight_ = std::isnan(height) ? 0 : height;
    Place();
}

void TRulerView::Place() {
    deviceWidth_ = DeviceSide(logicalWidth_, ratio_);
    deviceHeight_ = DeviceSide(logicalHeight_, ratio_);
    if (picture_->Width() != deviceWidth_ || picture_->Height() != deviceHeight_) {
        picture_->SetSize(deviceWidth_, deviceHeight_);
        overlayStale_ = true;
    }
    // The ruler may have taken the size already without hearing of it (ChangeScale scales the
    // bounds, a turn swaps them); its Buffer shows whether it did.
    const TBitmap& buffer = *ruler_->Buffer();
    if (ruler_->Width() == deviceWidth_ && ruler_->Height() == deviceHeight_ && buffer.Width() == deviceWidth_ &&
        buffer.Height() == deviceHeight_) {
        return;
    }
    // The ruler has no window to hear of its size: it is told as a window would be.
    const auto placing = ScopedValue(placing_, true);
    Write([this] {
        ruler_->SetBounds(0, 0, deviceWidth_, deviceHeight_);
        ruler_->Perform(WM_SIZE, SIZE_RESTORED, MakeSizeLParam(deviceWidth_, deviceHeight_));
    });
}

bool TRulerView::Horizontal() const { return IsHorizontalKind(ruler_->Kind()); }

std::int32_t TRulerView::ToDevice(std::int32_t logical) const {
    if (ratio_ == 1.0) return logical;
    return SaturateToInt32(std::llround(logical * ratio_));
}

std::int32_t TRulerView::ToLogical(std::int32_t device) const {
    if (ratio_ == 1.0) return device;
    return SaturateToInt32(std::llround(device / ratio_));
}

// =============================================================================================
// Pixel values

std::int32_t TRulerView::MinPixelsPerBigStep() const { return ToLogical(ruler_->MinPixelsPerBigStep()); }
void TRulerView::SetMinPixelsPerBigStep(std::int32_t logical) {
    Write([&] { ruler_->SetMinPixelsPerBigStep(ToDevice(logical)); });
}
std::int32_t TRulerView::IdentStart() const { return ToLogical(ruler_->IdentStart()); }
void TRulerView::SetIdentStart(std::int32_t logical) {
    Write([&] { ruler_->SetIdentStart(ToDevice(logical)); });
}
std::int32_t TRulerView::IdentEnd() const { return ToLogical(ruler_->IdentEnd()); }
void TRulerView::SetIdentEnd(std::int32_t logical) {
    Write([&] { ruler_->SetIdentEnd(ToDevice(logical)); });
}
std::int32_t TRulerView::TrackPosition() const { return ToLogical(ruler_->Track()->Position()); }
void TRulerView::SetTrackPosition(std::int32_t logical) {
    Write([&] { ruler_->Track()->SetPosition(ToDevice(logical)); });
}
std::int32_t TRulerView::RangeStart() const { return ToLogical(ruler_->Range()->PosStart()); }
void TRulerView::SetRangeStart(std::int32_t logical) {
    Write([&] { ruler_->Range()->SetPosStart(ToDevice(logical)); });
}
std::int32_t TRulerView::RangeEnd() const { return ToLogical(ruler_->Range()->PosEnd()); }
void TRulerView::SetRangeEnd(std::int32_t logical) {
    Write([&] { ruler_->Range()->SetPosEnd(ToDevice(logical)); });
}

// =============================================================================================
// Values and pixels

double TRulerView::ValueAt(std::int32_t pixel) const {
    if (ratio_ == 1.0) return ValueAtDevice(pixel);
    // The first device pixel that lies in the logical one.
    return ValueAtDevice(static_cast<std::int64_t>(std::ceil(pixel * ratio_)));
}

double TRulerView::ValueAtDevice(std::int64_t device) const {
    const std::int32_t pixel = SaturateToInt32(device);
    const TZelkGraphicRuler& r = *ruler_;
    const std::int64_t steps = std::int64_t{pixel} - r.IdentStart();
    const long double offset = static_cast<long double>(r.UnitsPerPixel()) * static_cast<long double>(steps);
    double value = static_cast<double>(static_cast<long double>(r.StartPos()) + (r.Opposite() ? -offset : offset));
    // Rounded to a double, the value may fall on the far side of the pixel's edge; a few units in
    // the last place bring it back onto the pixel where the ruler draws it.
    for (int i = 0; i < 4 && std::isfinite(value); ++i) {
        const std::int32_t at = r.ValueToPixel(value);
        if (at == pixel) break;
        const bool larger = (at < pixel) != r.Opposite();
        value = std::nextafter(value, larger ? std::numeric_limits<double>::infinity()
                                             : -std::numeric_limits<double>::infinity());
    }
    return value;
}

std::int32_t TRulerView::PixelOf(double value) const {
    const std::int32_t device = ruler_->ValueToPixel(value);
    if (ratio_ == 1.0) return device;
    return SaturateToInt32(static_cast<std::int64_t>(std::floor(device / ratio_)));
}

std::int32_t TRulerView::DeviceAlong(double x, double y) const {
    return ToInt32(std::floor((Horizontal() ? x : y) * ratio_));
}

double TRulerView::ValueAtPoint(double x, double y) const { return ValueAtDevice(DeviceAlong(x, y)); }

// =============================================================================================
// The pointer

void TRulerView::PointerDown(TMouseButton button, TShiftState shift, double x, double y) {
    DeliverMouseDown(ruler_.get(), button, shift, ToInt32(std::floor(x * ratio_)), ToInt32(std::floor(y * ratio_)));
}

void TRulerView::PointerMove(TShiftState shift, double x, double y) {
    DeliverMouseMove(ruler_.get(), shift, ToInt32(std::floor(x * ratio_)), ToInt32(std::floor(y * ratio_)));
}

void TRulerView::PointerUp(TMouseButton button, TShiftState shift, double x, double y) {
    DeliverMouseUp(ruler_.get(), button, shift, ToInt32(std::floor(x * ratio_)), ToInt32(std::floor(y * ratio_)));
}
