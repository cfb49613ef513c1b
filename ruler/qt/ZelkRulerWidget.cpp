#include "ruler/qt/ZelkRulerWidget.h"

#include <QMouseEvent>
#include <QScreen>
#include <QResizeEvent>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/controls/HostInput.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Screen.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtWindows.h"
#include "ruler/ZelkGraphicRuler.h"

static_assert(int{ZelkRulerWidget::Left} == rkLeft && int{ZelkRulerWidget::Top} == rkTop &&
              int{ZelkRulerWidget::Right} == rkRight && int{ZelkRulerWidget::Bottom} == rkBottom);
static_assert(int{ZelkRulerWidget::Custom} == rmCustom && int{ZelkRulerWidget::Mm} == rmMm &&
              int{ZelkRulerWidget::Cm} == rmCm && int{ZelkRulerWidget::Dm} == rmDm && int{ZelkRulerWidget::M} == rmM &&
              int{ZelkRulerWidget::Inch} == rmInch && int{ZelkRulerWidget::Pixel} == rmPixel);

namespace {

// The ruler's default thickness and length.
constexpr int kThickness = 21;
constexpr int kLength = 257;

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}

}  // namespace

// The ruler that the widget owns: it tells the widget when its scale was redrawn and when its
// track or range changed, however the change was made.
class ZelkRulerWidget::TRuler final : public TZelkGraphicRuler {
public:
    explicit TRuler(ZelkRulerWidget* widget) : TZelkGraphicRuler(nullptr), widget_(widget) {}

    // The widget is going: the ruler no longer speaks to it.
    void LetGo() { widget_ = nullptr; }

    // The screen the widget is on, at the ratio the ruler is drawn at.
    std::int32_t ScreenPixelsPerInch() const override {
        if (widget_ == nullptr) return TZelkGraphicRuler::ScreenPixelsPerInch();
        return widget_->ScreenPixelsPerInch();
    }

    void RebuildBuffer() override {
        TZelkGraphicRuler::RebuildBuffer();
        if (widget_ != nullptr) widget_->RulerRebuilt();
    }
    void TrackChanged(TObject* sender) override {
        TZelkGraphicRuler::TrackChanged(sender);
        if (widget_ != nullptr) widget_->OverlayChanged();
    }
    void RangeChanged(TObject* sender) override {
        TZelkGraphicRuler::RangeChanged(sender);
        if (widget_ != nullptr) widget_->OverlayChanged();
    }

private:
    ZelkRulerWidget* widget_;
};

// The values as last announced through the notify signals.
struct ZelkRulerWidget::TShown {
    // Pixel values as the widget reads them back, in logical pixels.
    TShown(const ZelkRulerWidget& w, const TZelkGraphicRuler& r)
        : Kind(r.Kind()), StartPos(r.StartPos()), ScaleFactor(r.ScaleFactor()),
          MinPixelsPerBigStep(w.minPixelsPerBigStep()), Measure(r.Measure()), MeasureFactor(r.MeasureFactor()),
          MeasureText(r.MeasureText()), MeasureVisible(r.MeasureVisible()), Opposite(r.Opposite()),
          IdentStart(w.identStart()), IdentEnd(w.identEnd()), Color(r.Color()), ColorTo(r.ColorTo()),
          TrackPosition(w.trackPosition()), TrackVisible(r.Track()->Visible()), RangeEnabled(r.Range()->Enabled()),
          RangeStart(w.rangeStart()), RangeEnd(w.rangeEnd()), RangeToTrack(r.Range()->ToTrack()) {}

    TRulerKind Kind;
    double StartPos;
    double ScaleFactor;
    std::int32_t MinPixelsPerBigStep;
    TRulerMeasure Measure;
    double MeasureFactor;
    std::string MeasureText;
    bool MeasureVisible;
    bool Opposite;
    std::int32_t IdentStart;
    std::int32_t IdentEnd;
    TColor Color;
    TColor ColorTo;
    std::int32_t TrackPosition;
    bool TrackVisible;
    bool RangeEnabled;
    std::int32_t RangeStart;
    std::int32_t RangeEnd;
    bool RangeToTrack;
};

// =============================================================================================
// Construction

ZelkRulerWidget::ZelkRulerWidget(QWidget* parent) : QWidget(parent) {
    AttachQtHost();
    ruler_ = std::make_unique<TRuler>(this);
    shown_ = std::make_unique<TShown>(*this, *ruler_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    // pointerMoved reports moves without a button too.
    setMouseTracking(true);
    // Sized before its window exists, the ruler draws its scale once, at the widget's size and
    // the density it will be shown at.
    TakeRatio();
    PlaceRuler();
    // The ruler's window is a child widget of this one that covers it. It shows the ruler's
    // picture one to one; the pointer passes through it to this widget.
    ruler_->SetParentWindow(static_cast<QWidget*>(this));
    NameForAccessibility();
}

ZelkRulerWidget::~ZelkRulerWidget() {
    LetGo();
    ruler_->LetGo();
    // The ruler's window goes with it, before this widget deletes its children.
    ruler_.reset();
}

TZelkGraphicRuler* ZelkRulerWidget::ruler() const { return ruler_.get(); }

// =============================================================================================
// What the ruler reports

void ZelkRulerWidget::RulerRebuilt() {
    // A new scale moves the value at the viewport's first pixel: put it back before announcing.
    if (area_ != nullptr) Follow();
    Announce();
}

void ZelkRulerWidget::OverlayChanged() {
    // The ruler keeps its rule that a track or range change repaints nothing; the widget does.
    ruler_->Invalidate();
    Announce();
}

void ZelkRulerWidget::Announce() {
    TShown& s = *shown_;
    const TZelkGraphicRuler& r = *ruler_;
    // Each value is read when its turn comes, so a handler that writes another value while an
    // earlier signal runs is announced with what it wrote, not with a value read before it.
    const auto update = [](auto& shown, const auto& now, auto&& notify) {
        if (Same(shown, now)) return;
        shown = now;
        notify();
    };
    update(s.Kind, r.Kind(), [this] {
        KindTurned();
        emit kindChanged(kind());
    });
    update(s.StartPos, r.StartPos(), [this] { emit startPosChanged(startPos()); });
    update(s.ScaleFactor, r.ScaleFactor(), [this] { emit scaleFactorChanged(scaleFactor()); });
    update(s.MinPixelsPerBigStep, minPixelsPerBigStep(),
           [this] { emit minPixelsPerBigStepChanged(minPixelsPerBigStep()); });
    update(s.Measure, r.Measure(), [this] {
        NameForAccessibility();
        emit measureChanged(measure());
    });
    update(s.MeasureFactor, r.MeasureFactor(), [this] { emit measureFactorChanged(measureFactor()); });
    update(s.MeasureText, r.MeasureText(), [this] {
        NameForAccessibility();
        emit measureTextChanged(measureText());
    });
    update(s.MeasureVisible, r.MeasureVisible(), [this] { emit measureVisibleChanged(measureVisible()); });
    update(s.Opposite, r.Opposite(), [this] { emit oppositeChanged(opposite()); });
    update(s.IdentStart, identStart(), [this] { emit identStartChanged(identStart()); });
    update(s.IdentEnd, identEnd(), [this] { emit identEndChanged(identEnd()); });
    update(s.Color, r.Color(), [this] { emit colorChanged(color()); });
    update(s.ColorTo, r.ColorTo(), [this] { emit colorToChanged(colorTo()); });
    update(s.TrackPosition, trackPosition(), [this] { emit trackPositionChanged(trackPosition()); });
    update(s.TrackVisible, r.Track()->Visible(), [this] { emit trackVisibleChanged(trackVisible()); });
    update(s.RangeEnabled, r.Range()->Enabled(), [this] { emit rangeEnabledChanged(rangeEnabled()); });
    update(s.RangeStart, rangeStart(), [this] { emit rangeStartChanged(rangeStart()); });
    update(s.RangeEnd, rangeEnd(), [this] { emit rangeEndChanged(rangeEnd()); });
    update(s.RangeToTrack, r.Range()->ToTrack(), [this] { emit rangeToTrackChanged(rangeToTrack()); });
}

void ZelkRulerWidget::KindTurned() {
    if (Horizontal() != horizontal_) {
        // As Qt's sliders do: the policy turns with the widget, whoever set it.
        horizontal_ = Horizontal();
        QSizePolicy policy = sizePolicy();
        policy.transpose();
        setSizePolicy(policy);
    }
    updateGeometry();
    // The ruler turns its own bounds when it turns; the widget's layout decides them here.
    PlaceRuler();
    if (area_ != nullptr) Follow();
    NameForAccessibility();
}

void ZelkRulerWidget::NameForAccessibility() {
    // A name the application gave the widget is its own to keep.
    if (accessibleName() != accessibleName_) return;
    QString unit;
    switch (ruler_->Measure()) {
        case rmMm: unit = tr("millimetres"); break;
        case rmCm: unit = tr("centimetres"); break;
        case rmDm: unit = tr("decimetres"); break;
        case rmM: unit = tr("metres"); break;
        case rmInch: unit = tr("inches"); break;
        case rmPixel: unit = tr("pixels"); break;
        default: unit = measureText(); break;
    }
    const QString ruler = Horizontal() ? tr("Horizontal ruler") : tr("Vertical ruler");
    accessibleName_ = unit.isEmpty() ? ruler : tr("%1 in %2").arg(ruler, unit);
    setAccessibleName(accessibleName_);
}

void ZelkRulerWidget::PlaceRuler() {
    Deliver([this] { ruler_->SetBounds(0, 0, ToDeviceLength(width(), ratio_), ToDeviceLength(height(), ratio_)); });
}

bool ZelkRulerWidget::TakeRatio() {
    const double now = devicePixelRatioF();
    if (now == ratio_ || !(now > 0)) return false;
    // ChangeScale takes whole numbers: the ratios as 96ths, which hold the ratios Qt offers
    // (quarters and eighths) exactly.
    const auto ninetySixths = [](double ratio) { return static_cast<std::int32_t>(std::lround(ratio * 96)); };
    const double before = ratio_;
    ratio_ = now;
    Deliver([&] { ruler_->ChangeScale(ninetySixths(now), ninetySixths(before)); });
    PlaceRuler();
    if (area_ != nullptr) Follow();
    Announce();
    return true;
}

std::int32_t ZelkRulerWidget::ScreenPixelsPerInch() const {
    const QScreen* shownOn = screen();
    const double dpi = shownOn != nullptr ? shownOn->logicalDotsPerInch() * ratio_ : 0.0;
    if (!std::isfinite(dpi) || dpi < 1 || dpi > 10000) return Screen->PixelsPerInch();
    return static_cast<std::int32_t>(std::lround(dpi));
}

int ZelkRulerWidget::ToDevice(int logical) const {
    if (ratio_ == 1.0) return logical;
    return SaturateToInt32(std::llround(logical * ratio_));
}

int ZelkRulerWidget::ToLogical(int device) const {
    if (ratio_ == 1.0) return device;
    return SaturateToInt32(std::llround(device / ratio_));
}

bool ZelkRulerWidget::Horizontal() const { return IsHorizontalKind(ruler_->Kind()); }

int ZelkRulerWidget::AlongDevice(const QPointF& position) const {
    return ToDevicePixel(Horizontal() ? position.x() : position.y(), ratio_);
}

// =============================================================================================
// Properties

namespace {

// Exceptions stay on our side: a failed write is reported as the host reports errors.
template <class F>
void Write(F&& write) {
    Deliver(std::forward<F>(write));
}

}  // namespace

ZelkRulerWidget::Kind ZelkRulerWidget::kind() const { return static_cast<Kind>(ruler_->Kind()); }
void ZelkRulerWidget::setKind(Kind value) {
    if (value < Left || value > Bottom) return;
    Write([&] { ruler_->SetKind(static_cast<TRulerKind>(value)); });
}

double ZelkRulerWidget::startPos() const { return ruler_->StartPos(); }
void ZelkRulerWidget::setStartPos(double value) {
    Write([&] { ruler_->SetStartPos(value); });
}

double ZelkRulerWidget::scaleFactor() const { return ruler_->ScaleFactor(); }
void ZelkRulerWidget::setScaleFactor(double value) {
    Write([&] { ruler_->SetScaleFactor(value); });
}

int ZelkRulerWidget::minPixelsPerBigStep() const { return ToLogical(ruler_->MinPixelsPerBigStep()); }
void ZelkRulerWidget::setMinPixelsPerBigStep(int value) {
    Write([&] { ruler_->SetMinPixelsPerBigStep(ToDevice(value)); });
}

ZelkRulerWidget::Measure ZelkRulerWidget::measure() const { return static_cast<Measure>(ruler_->Measure()); }
void ZelkRulerWidget::setMeasure(Measure value) {
    if (value < Custom || value > Pixel) return;
    Write([&] { ruler_->SetMeasure(static_cast<TRulerMeasure>(value)); });
}

double ZelkRulerWidget::measureFactor() const { return ruler_->MeasureFactor(); }
void ZelkRulerWidget::setMeasureFactor(double value) {
    Write([&] { ruler_->SetMeasureFactor(value); });
}

QString ZelkRulerWidget::measureText() const { return QString::fromStdString(ruler_->MeasureText()); }
void ZelkRulerWidget::setMeasureText(const QString& value) {
    Write([&] { ruler_->SetMeasureText(value.toStdString()); });
}

bool ZelkRulerWidget::measureVisible() const { return ruler_->MeasureVisible(); }
void ZelkRulerWidget::setMeasureVisible(bool value) {
    Write([&] { ruler_->SetMeasureVisible(value); });
}

bool ZelkRulerWidget::opposite() const { return ruler_->Opposite(); }
void ZelkRulerWidget::setOpposite(bool value) {
    Write([&] { ruler_->SetOpposite(value); });
}

int ZelkRulerWidget::identStart() const { return ToLogical(ruler_->IdentStart()); }
void ZelkRulerWidget::setIdentStart(int value) {
    Write([&] { ruler_->SetIdentStart(ToDevice(value)); });
}

int ZelkRulerWidget::identEnd() const { return ToLogical(ruler_->IdentEnd()); }
void ZelkRulerWidget::setIdentEnd(int value) {
    Write([&] { ruler_->SetIdentEnd(ToDevice(value)); });
}

QColor ZelkRulerWidget::color() const { return ToQColor(ruler_->Color()).value_or(QColor()); }
void ZelkRulerWidget::setColor(const QColor& value) {
    if (!value.isValid()) return;
    Write([&] { ruler_->SetColor(FromQColor(value)); });
}

QColor ZelkRulerWidget::colorTo() const { return ToQColor(ruler_->ColorTo()).value_or(QColor()); }
void ZelkRulerWidget::setColorTo(const QColor& value) {
    if (!value.isValid()) return;
    Write([&] { ruler_->SetColorTo(FromQColor(value)); });
}

int ZelkRulerWidget::trackPosition() const { return ToLogical(ruler_->Track()->Position()); }
void ZelkRulerWidget::setTrackPosition(int value) {
    Write([&] { ruler_->Track()->SetPosition(ToDevice(value)); });
}

bool ZelkRulerWidget::trackVisible() const { return ruler_->Track()->Visible(); }
void ZelkRulerWidget::setTrackVisible(bool value) {
    Write([&] { ruler_->Track()->SetVisible(value); });
}

bool ZelkRulerWidget::rangeEnabled() const { return ruler_->Range()->Enabled(); }
void ZelkRulerWidget::setRangeEnabled(bool value) {
    Write([&] { ruler_->Range()->SetEnabled(value); });
}

int ZelkRulerWidget::rangeStart() const { return ToLogical(ruler_->Range()->PosStart()); }
void ZelkRulerWidget::setRangeStart(int value) {
    Write([&] { ruler_->Range()->SetPosStart(ToDevice(value)); });
}

int ZelkRulerWidget::rangeEnd() const { return ToLogical(ruler_->Range()->PosEnd()); }
void ZelkRulerWidget::setRangeEnd(int value) {
    Write([&] { ruler_->Range()->SetPosEnd(ToDevice(value)); });
}

bool ZelkRulerWidget::rangeToTrack() const { return ruler_->Range()->ToTrack(); }
void ZelkRulerWidget::setRangeToTrack(bool value) {
    Write([&] { ruler_->Range()->SetToTrack(value); });
}

// =============================================================================================
// Mapping and size

double ZelkRulerWidget::valueAt(int pixel) const {
    if (ratio_ == 1.0) return ValueAtDevice(pixel);
    // The first device pixel that lies in the logical one.
    return ValueAtDevice(static_cast<std::int64_t>(std::ceil(pixel * ratio_)));
}

double ZelkRulerWidget::ValueAtDevice(std::int64_t device) const {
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

int ZelkRulerWidget::pixelOf(double value) const {
    const std::int32_t device = ruler_->ValueToPixel(value);
    if (ratio_ == 1.0) return device;
    return SaturateToInt32(static_cast<std::int64_t>(std::floor(device / ratio_)));
}

QSize ZelkRulerWidget::sizeHint() const {
    return Horizontal() ? QSize(kLength, kThickness) : QSize(kThickness, kLength);
}

QSize ZelkRulerWidget::minimumSizeHint() const { return QSize(kThickness, kThickness); }

// =============================================================================================
// Qt's events

void ZelkRulerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    TakeRatio();
    PlaceRuler();
    if (area_ != nullptr) Follow();
}

void ZelkRulerWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (area_ != nullptr) Follow();
}

bool ZelkRulerWidget::event(QEvent* event) {
    // A window shown on a screen of another density, or moved to one; on another screen of the
    // same ratio the scale follows that screen's resolution.
    if (event->type() == QEvent::Show) TakeRatio();
    if (event->type() == QEvent::ScreenChangeInternal && !TakeRatio()) Deliver([this] { ruler_->RebuildBuffer(); });
    return QWidget::event(event);
}

namespace {

// The device pixel under the pointer.
QPoint PixelOfPointer(const QMouseEvent& event, double ratio) {
    return QPoint(ToDevicePixel(event.position().x(), ratio), ToDevicePixel(event.position().y(), ratio));
}

TShiftState Shift(const QMouseEvent& event) { return FromQtShift(event.modifiers(), event.buttons()); }

}  // namespace

// The ruler gets the pointer first, as it would on a window of its own (its mouse events and
// capture run), then the application hears of it.
void ZelkRulerWidget::mousePressEvent(QMouseEvent* event) {
    if (const std::optional<TMouseButton> button = FromQtButton(event->button())) {
        const TDispatchScope scope;
        const QPoint at = PixelOfPointer(*event, ratio_);
        DeliverMouseDown(ruler_.get(), *button, Shift(*event), at.x(), at.y());
    }
    pointerPosition_ = event->position();
    emit pointerPressed(ValueAtDevice(AlongDevice(event->position())), event->button());
}

void ZelkRulerWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const std::optional<TMouseButton> button = FromQtButton(event->button())) {
        const TDispatchScope scope;
        const QPoint at = PixelOfPointer(*event, ratio_);
        DeliverMouseDown(ruler_.get(), *button, Shift(*event) + TShiftState{ssDouble}, at.x(), at.y());
    }
    pointerPosition_ = event->position();
    emit pointerPressed(ValueAtDevice(AlongDevice(event->position())), event->button());
}

void ZelkRulerWidget::mouseMoveEvent(QMouseEvent* event) {
    {
        const TDispatchScope scope;
        const QPoint at = PixelOfPointer(*event, ratio_);
        DeliverMouseMove(ruler_.get(), Shift(*event), at.x(), at.y());
    }
    pointerPosition_ = event->position();
    emit pointerMoved(ValueAtDevice(AlongDevice(event->position())));
}

void ZelkRulerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (const std::optional<TMouseButton> button = FromQtButton(event->button())) {
        const TDispatchScope scope;
        const QPoint at = PixelOfPointer(*event, ratio_);
        DeliverMouseUp(ruler_.get(), *button, Shift(*event), at.x(), at.y());
    }
    pointerPosition_ = event->position();
    emit pointerReleased(ValueAtDevice(AlongDevice(event->position())), event->button());
}
