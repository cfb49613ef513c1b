#include "ruler/qt/ZelkRulerWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include <optional>

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtPropertyWatch.h"
#include "platform/qt/QtSurfacePaint.h"
#include "platform/raster/Surface.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/RulerWidgetAccessible_p.h"
#include "ruler/view/RulerUnits_p.h"
#include "ruler/view/RulerView.h"

static_assert(int{ZelkRulerWidget::Left} == rkLeft && int{ZelkRulerWidget::Top} == rkTop &&
              int{ZelkRulerWidget::Right} == rkRight && int{ZelkRulerWidget::Bottom} == rkBottom);
static_assert(int{ZelkRulerWidget::Custom} == rmCustom && int{ZelkRulerWidget::Mm} == rmMm &&
              int{ZelkRulerWidget::Cm} == rmCm && int{ZelkRulerWidget::Dm} == rmDm && int{ZelkRulerWidget::M} == rmM &&
              int{ZelkRulerWidget::Inch} == rmInch && int{ZelkRulerWidget::Pixel} == rmPixel);
static_assert(int{ZelkRulerWidget::PowersOfTen} == rsPowersOfTen && int{ZelkRulerWidget::OneTwoFive} == rsOneTwoFive);

namespace {

// The ruler's default thickness and length.
constexpr int kThickness = 21;
constexpr int kLength = 257;

}  // namespace

// =============================================================================================
// Construction

ZelkRulerWidget::ZelkRulerWidget(QWidget* parent) : QWidget(parent) {
    // The host gives the platform the application's screen, system colours and error reports.
    AttachQtHost();
    view_ = std::make_unique<TRulerView>([this] { viewChanged(); });
    // A ruler placed in an interface shows true units, numbered as other rulers number them.
    ruler()->SetScaleFactor(1);
    ruler()->SetStepSeries(rsOneTwoFive);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    // The ruler is printed on the palette's text field, in its text colour.
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    // The picture covers every pixel: Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // pointerMoved reports moves without a button too.
    setMouseTracking(true);
    takeScreen();
    view_->SetLogicalSize(width(), height());
    followLook();
    watch_ = std::make_unique<TQtPropertyWatch>(this);
    attachRulerAccessibility(this);
    // The name says which ruler it is and its unit: it changes with them, not with every write.
    connect(this, &ZelkRulerWidget::kindChanged, this, &ZelkRulerWidget::nameForAccessibility);
    connect(this, &ZelkRulerWidget::measureChanged, this, &ZelkRulerWidget::nameForAccessibility);
    connect(this, &ZelkRulerWidget::measureTextChanged, this, &ZelkRulerWidget::nameForAccessibility);
    nameForAccessibility();
}

ZelkRulerWidget::~ZelkRulerWidget() {
    letGo();
    view_.reset();
}

TZelkGraphicRuler* ZelkRulerWidget::ruler() const { return view_->Ruler(); }

double ZelkRulerWidget::rulerPixelRatio() const { return view_->Ratio(); }

// =============================================================================================
// What the view reports

void ZelkRulerWidget::viewChanged() {
    // During construction the values are taken as they are, once everything exists.
    if (watch_ == nullptr) return;
    if (view_->Horizontal() != horizontal_) kindTurned();
    watch_->Announce(this);
    update();
}

void ZelkRulerWidget::kindTurned() {
    // As Qt's sliders do: the policy turns with the widget, whoever set it.
    horizontal_ = view_->Horizontal();
    QSizePolicy policy = sizePolicy();
    policy.transpose();
    setSizePolicy(policy);
    updateGeometry();
}

void ZelkRulerWidget::nameForAccessibility() {
    // A name the application gave the widget is its own to keep.
    if (accessibleName() != accessibleName_) return;
    const QString named = RulerSpeech::name(rulerFacts(*this, width(), height()));
    if (named == accessibleName_) return;
    accessibleName_ = named;
    setAccessibleName(accessibleName_);
}

void ZelkRulerWidget::takeScreen() {
    const QScreen* shownOn = screen();
    if (shownOn != nullptr) view_->SetLogicalDpi(shownOn->logicalDotsPerInch());
    if (view_->SetRatio(devicePixelRatioF())) {
        view_->SetLogicalSize(width(), height());
        viewChanged();
    }
}

void ZelkRulerWidget::watchWindow() {
    QWindow* shownIn = window()->windowHandle();
    if (shownIn == watchedWindow_) return;
    disconnect(screenLink_);
    watchedWindow_ = shownIn;
    if (shownIn != nullptr) screenLink_ = connect(shownIn, &QWindow::screenChanged, this, [this] { takeScreen(); });
}

// =============================================================================================
// Properties

ZelkRulerWidget::Kind ZelkRulerWidget::kind() const { return static_cast<Kind>(ruler()->Kind()); }
void ZelkRulerWidget::setKind(Kind value) {
    if (value < Left || value > Bottom) return;
    view_->Write([&] { ruler()->SetKind(static_cast<TRulerKind>(value)); });
}

double ZelkRulerWidget::startPos() const { return ruler()->StartPos(); }
void ZelkRulerWidget::setStartPos(double value) {
    if (!DrawableStartPos(value)) {
        refuseUndrawable("startPos", value);
        return;
    }
    view_->Write([&] { ruler()->SetStartPos(value); });
}

double ZelkRulerWidget::scaleFactor() const { return ruler()->ScaleFactor(); }
void ZelkRulerWidget::setScaleFactor(double value) {
    if (!DrawableScaleFactor(value)) {
        refuseUndrawable("scaleFactor", value);
        return;
    }
    view_->Write([&] { ruler()->SetScaleFactor(value); });
}

int ZelkRulerWidget::minPixelsPerBigStep() const { return view_->MinPixelsPerBigStep(); }
void ZelkRulerWidget::setMinPixelsPerBigStep(int value) {
    if (!DrawableMinPixelsPerBigStep(value)) {
        refuseUndrawable("minPixelsPerBigStep", value);
        return;
    }
    view_->SetMinPixelsPerBigStep(value);
}

ZelkRulerWidget::Measure ZelkRulerWidget::measure() const { return static_cast<Measure>(ruler()->Measure()); }
void ZelkRulerWidget::setMeasure(Measure value) {
    if (value < Custom || value > Pixel) return;
    view_->SetMeasure(static_cast<TRulerMeasure>(value));
}

double ZelkRulerWidget::measureFactor() const { return ruler()->MeasureFactor(); }
void ZelkRulerWidget::setMeasureFactor(double value) {
    if (!DrawableMeasureFactor(value)) {
        refuseUndrawable("measureFactor", value);
        return;
    }
    view_->Write([&] { ruler()->SetMeasureFactor(value); });
}

QString ZelkRulerWidget::measureText() const {
    // Read after every write to announce it: converted only when the caption changed.
    if (ruler()->MeasureText() != measureTextSeen_) {
        measureTextSeen_ = ruler()->MeasureText();
        measureText_ = QString::fromStdString(measureTextSeen_);
    }
    return measureText_;
}
void ZelkRulerWidget::setMeasureText(const QString& value) {
    view_->ClaimCaption();
    view_->Write([&] { ruler()->SetMeasureText(value.toStdString()); });
}

bool ZelkRulerWidget::measureVisible() const { return ruler()->MeasureVisible(); }
void ZelkRulerWidget::setMeasureVisible(bool value) {
    view_->Write([&] { ruler()->SetMeasureVisible(value); });
}

bool ZelkRulerWidget::opposite() const { return ruler()->Opposite(); }
void ZelkRulerWidget::setOpposite(bool value) {
    view_->Write([&] { ruler()->SetOpposite(value); });
}

int ZelkRulerWidget::identStart() const { return view_->IdentStart(); }
void ZelkRulerWidget::setIdentStart(int value) { view_->SetIdentStart(value); }

int ZelkRulerWidget::identEnd() const { return view_->IdentEnd(); }
void ZelkRulerWidget::setIdentEnd(int value) { view_->SetIdentEnd(value); }

QColor ZelkRulerWidget::color() const { return ToQColor(ruler()->Color()).value_or(QColor()); }
void ZelkRulerWidget::setColor(const QColor& value) {
    if (!value.isValid()) return;
    view_->ClaimColor(TRulerView::tcColor);
    view_->Write([&] { ruler()->SetColor(FromQColor(value)); });
}

QColor ZelkRulerWidget::colorTo() const { return ToQColor(ruler()->ColorTo()).value_or(QColor()); }
void ZelkRulerWidget::setColorTo(const QColor& value) {
    if (!value.isValid()) return;
    view_->ClaimColor(TRulerView::tcColorTo);
    view_->Write([&] { ruler()->SetColorTo(FromQColor(value)); });
}

int ZelkRulerWidget::trackPosition() const { return view_->TrackPosition(); }
void ZelkRulerWidget::setTrackPosition(int value) { view_->SetTrackPosition(value); }

bool ZelkRulerWidget::trackVisible() const { return ruler()->Track()->Visible(); }
void ZelkRulerWidget::setTrackVisible(bool value) {
    view_->Write([&] { ruler()->Track()->SetVisible(value); });
}

bool ZelkRulerWidget::rangeEnabled() const { return ruler()->Range()->Enabled(); }
void ZelkRulerWidget::setRangeEnabled(bool value) {
    view_->Write([&] { ruler()->Range()->SetEnabled(value); });
}

int ZelkRulerWidget::rangeStart() const { return view_->RangeStart(); }
void ZelkRulerWidget::setRangeStart(int value) { view_->SetRangeStart(value); }

int ZelkRulerWidget::rangeEnd() const { return view_->RangeEnd(); }
void ZelkRulerWidget::setRangeEnd(int value) { view_->SetRangeEnd(value); }

bool ZelkRulerWidget::rangeToTrack() const { return ruler()->Range()->ToTrack(); }
void ZelkRulerWidget::setRangeToTrack(bool value) {
    view_->Write([&] { ruler()->Range()->SetToTrack(value); });
}

// =============================================================================================
// Mapping and size

ZelkRulerWidget::StepSeries ZelkRulerWidget::stepSeries() const { return static_cast<StepSeries>(ruler()->StepSeries()); }
void ZelkRulerWidget::setStepSeries(StepSeries value) {
    if (value < PowersOfTen || value > OneTwoFive) return;
    view_->Write([&] { ruler()->SetStepSeries(static_cast<TRulerStepSeries>(value)); });
}

double ZelkRulerWidget::valueAt(int pixel) const { return view_->ValueAt(pixel); }
int ZelkRulerWidget::pixelOf(double value) const { return view_->PixelOf(value); }

QSize ZelkRulerWidget::sizeHint() const {
    return view_->Horizontal() ? QSize(kLength, kThickness) : QSize(kThickness, kLength);
}

QSize ZelkRulerWidget::minimumSizeHint() const { return QSize(kThickness, kThickness); }

// =============================================================================================
// Qt's events

void ZelkRulerWidget::paintEvent(QPaintEvent* event) {
    // Painted on a device of another density than the window was last seen at (a grab or render
    // before the window showed on its new screen): drawn at the density it paints at.
    takeScreen();
    const TSurface& picture = view_->Picture();
    QPainter painter(this);
    const double ratio = view_->Ratio();
    const QRect whole(0, 0, picture.Width(), picture.Height());
    const QRect wanted = ToQRect(ToDeviceArea(event->rect(), ratio)) & whole;
    if (!wanted.isEmpty()) {
        QRegion region;
        for (const QRect& r : event->region()) region += ToQRect(ToDeviceArea(r, ratio));
        if (!ConvertIntoBackingImage(painter, picture, region & whole)) DrawSurface(painter, picture, wanted, ratio);
    }
    // Beyond the picture (a widget larger than a surface may be) the ruler's colour shows.
    const QRegion rest = event->region() - QRegion(ToLogicalArea(FromQRect(whole), ratio));
    for (const QRect& r : rest) painter.fillRect(r, color());
}

void ZelkRulerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    takeScreen();
    view_->SetLogicalSize(width(), height());
    if (area_ != nullptr) follow();
}

void ZelkRulerWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window moved onto a screen of another density or resolution.
    if (isWindow()) takeScreen();
    if (area_ != nullptr) follow();
}

bool ZelkRulerWidget::event(QEvent* event) {
    // A window shown on a screen of another density, or moved to one; on another screen of the
    // same ratio the scale follows that screen's resolution.
    switch (event->type()) {
        case QEvent::Show:
            watchWindow();
            takeScreen();
            break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange: takeScreen(); break;
#endif
        default: break;
    }
    return QWidget::event(event);
}

namespace {

TShiftState shiftOf(const QMouseEvent& event) { return FromQtShift(event.modifiers(), event.buttons()); }

}  // namespace

// The ruler gets the pointer first, as it would on a window of its own (its mouse events and
// capture run), then the application hears of it.
void ZelkRulerWidget::mousePressEvent(QMouseEvent* event) {
    if (const std::optional<TMouseButton> button = FromQtButton(event->button())) {
        view_->PointerDown(*button, shiftOf(*event), event->position().x(), event->position().y());
    }
    emitPointer(event);
}

void ZelkRulerWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const std::optional<TMouseButton> button = FromQtButton(event->button())) {
        view_->PointerDown(*button, shiftOf(*event) + TShiftState{ssDouble}, event->position().x(),
                           event->position().y());
    }
    emitPointer(event);
}

void ZelkRulerWidget::mouseMoveEvent(QMouseEvent* event) {
    view_->PointerMove(shiftOf(*event), event->position().x(), event->position().y());
    emitPointer(event);
}

void ZelkRulerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (const std::optional<TMouseButton> button = FromQtButton(event->button())) {
        view_->PointerUp(*button, shiftOf(*event), event->position().x(), event->position().y());
    }
    emitPointer(event);
}

void ZelkRulerWidget::emitPointer(QMouseEvent* event) {
    pointerPosition_ = event->position();
    const double value = view_->ValueAtPoint(event->position().x(), event->position().y());
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: emit pointerPressed(value, event->button()); break;
        case QEvent::MouseButtonRelease: emit pointerReleased(value, event->button()); break;
        default: emit pointerMoved(value); break;
    }
}
