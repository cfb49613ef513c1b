/*
 * Puts a TRulerView on screen as a scene graph texture and passes property writes and pointer
 * input on to it. A write reaches the ruler through the view, whose callback, viewChanged,
 * announces the new values and asks for a polish. updatePolish then draws the picture into one of
 * two images on the GUI thread, and updatePaintNode turns that image into a texture. The window
 * supplies the pixel ratio and the dpi, so both are read again before each picture and when the
 * window changes screen. The constructor makes the view first, since the later steps already use
 * it, and the property watch near the end.
 */
#include "ruler/quick/ZelkRulerItem.h"

#include <QMouseEvent>
#include <QQmlInfo>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QScreen>

#include <optional>

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtPropertyWatch.h"
#include "platform/qt/QtSurfacePaint.h"
#include "platform/raster/Surface.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/quick/RulerItemAccessible_p.h"
#include "ruler/view/RulerUnits_p.h"
#include "ruler/view/RulerView.h"

// The getters and setters cast between the item's enumerations and the ruler's without a table, so
// the numbers must agree. A value renumbered on one side stops the build here instead of turning,
// say, Top into Left.
static_assert(int{ZelkRulerItem::Left} == rkLeft && int{ZelkRulerItem::Top} == rkTop &&
              int{ZelkRulerItem::Right} == rkRight && int{ZelkRulerItem::Bottom} == rkBottom);
static_assert(int{ZelkRulerItem::Custom} == rmCustom && int{ZelkRulerItem::Mm} == rmMm &&
              int{ZelkRulerItem::Cm} == rmCm && int{ZelkRulerItem::Dm} == rmDm && int{ZelkRulerItem::M} == rmM &&
              int{ZelkRulerItem::Inch} == rmInch && int{ZelkRulerItem::Pixel} == rmPixel);
static_assert(int{ZelkRulerItem::PowersOfTen} == rsPowersOfTen && int{ZelkRulerItem::OneTwoFive} == rsOneTwoFive);

namespace {

// The ruler's default thickness and length.
constexpr int kThickness = 21;
constexpr int kLength = 257;

}  // namespace

// =============================================================================================
// Construction

ZelkRulerItem::ZelkRulerItem(QQuickItem* parent) : QQuickItem(parent) {
    // Made before anything else in the body: setImplicitSize below can resize the item, and
    // geometryChange then uses view_. A callback that comes during construction finds watch_ still
    // null and is dropped by viewChanged.
    view_ = std::make_unique<TRulerView>([this] { viewChanged(); });
    // A ruler placed in an interface shows true units, numbered as other rulers number them.
    ruler()->SetScaleFactor(1);
    ruler()->SetStepSeries(rsOneTwoFive);
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::AllButtons);
    // pointerMoved reports moves without a button too.
    setAcceptHoverEvents(true);
    setImplicitSize(kLength, kThickness);
    // Takes the palette, font and enabled state before watch_ exists, so the first look is part of
    // the starting values and not announced as a change.
    watchLook();
    watch_ = std::make_unique<TQtPropertyWatch>(this);
    attachRulerItemAccessibility(this);
}

// Lets go of the flickable and the window while the view still exists, since the screen link and
// the event filter lead back into this item. view_ is the first member declared, so without the
// reset it would be destroyed last, after watch_ and the images.
ZelkRulerItem::~ZelkRulerItem() {
    letGo();
    watchWindow(nullptr);
    view_.reset();
}

TZelkGraphicRuler* ZelkRulerItem::ruler() const { return view_->Ruler(); }

double ZelkRulerItem::rulerPixelRatio() const { return view_->Ratio(); }

// =============================================================================================
// What the view reports, and the frame

void ZelkRulerItem::viewChanged() {
    // During construction the values are taken as they are, once everything exists.
    if (watch_ == nullptr) return;
    // Done before the announcement, so that a handler of kindChanged already finds the implicit
    // size of the new orientation.
    if (view_->Horizontal() != horizontal_) kindTurned();
    watch_->Announce(this);
    // polish only schedules: ten writes before the next frame still lead to one picture.
    polish();
}

// Swaps the implicit size when the ruler turns: 257 by 21 lying, 21 by 257 standing. Going from
// Left to Right keeps the orientation and does not come here. A width or height that the
// application set itself is left as it is.
void ZelkRulerItem::kindTurned() {
    // Stored before the resize: should setImplicitSize lead back into viewChanged, the
    // orientations already match and this method is not entered again.
    horizontal_ = view_->Horizontal();
    if (horizontal_) {
        setImplicitSize(kLength, kThickness);
    } else {
        setImplicitSize(kThickness, kLength);
    }
}

// The picture is drawn here, on the GUI thread before the frame is synchronised: a rebuild may run
// the application's handlers, which must not run on the render thread.
void ZelkRulerItem::updatePolish() {
    // Comes before the test for a stale picture, because a new ratio or dpi can be what makes it
    // stale.
    takeScreen();
    if (!view_->Stale() && !images_[shown_].isNull()) return;
    // Into the image that the texture on screen does not hold, so that neither is copied.
    const int next = 1 - shown_;
    ConvertSurface(view_->Picture(), images_[next]);
    images_[next].setDevicePixelRatio(view_->Ratio());
    shown_ = next;
    // Tells updatePaintNode to upload. A polish that returned early leaves the flag alone, and the
    // texture in use stays.
    imageChanged_ = true;
    update();
}

// Runs during synchronisation, on the render thread where Qt Quick has one, with the GUI thread
// blocked; that is why it may read the view and the images without a lock. The scene graph owns
// the node returned. With no window or no pixels the old node is deleted here, as returning null
// requires.
QSGNode* ZelkRulerItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
    QQuickWindow* shownIn = window();
    const QImage& image = images_[shown_];
    if (shownIn == nullptr || image.isNull() || image.width() == 0 || image.height() == 0) {
        delete node;
        return nullptr;
    }
    auto* imageNode = static_cast<QSGImageNode*>(node);
    if (imageNode == nullptr) {
        imageNode = shownIn->createImageNode();
        // The node deletes its texture when it gets another or is itself destroyed, so the
        // setTexture below leaks nothing.
        imageNode->setOwnsTexture(true);
        // One texture pixel per device pixel: nothing to smooth.
        imageNode->setFiltering(QSGTexture::Nearest);
        // A new node has no texture, even if the image was uploaded for an earlier node and has
        // not changed since.
        imageChanged_ = true;
    }
    if (imageChanged_) {
        imageChanged_ = false;
        imageNode->setTexture(shownIn->createTextureFromImage(image));
    }
    // The target is in logical pixels, the source in the image's own: an image 514 wide at ratio 2
    // covers 257 of the item. The rectangle is set each time, since the image size and the ratio
    // may have changed.
    const double ratio = view_->Ratio();
    imageNode->setRect(QRectF(0, 0, image.width() / ratio, image.height() / ratio));
    imageNode->setSourceRect(QRectF(0, 0, image.width(), image.height()));
    return imageNode;
}

// Without a window the last dpi and ratio stay in force. The effective ratio is asked for because
// it also holds when the window is rendered into a redirected target.
void ZelkRulerItem::takeScreen() {
    const QQuickWindow* shownIn = window();
    if (shownIn == nullptr) return;
    if (const QScreen* screen = shownIn->screen()) view_->SetLogicalDpi(screen->logicalDotsPerInch());
    if (view_->SetRatio(shownIn->effectiveDevicePixelRatio())) {
        // The logical size is handed over again under the new ratio, and viewChanged is called
        // from here to announce what moved with it.
        view_->SetLogicalSize(width(), height());
        viewChanged();
    }
}

// Moves the screen link and the event filter from the old window to the new one; null just drops
// them. The same window again changes nothing, so the filter is not installed twice.
// watchedWindow_ reads null once its window is destroyed, and then there is no filter to remove.
void ZelkRulerItem::watchWindow(QQuickWindow* shownIn) {
    if (shownIn == watchedWindow_) return;
    disconnect(screenLink_);
    if (watchedWindow_ != nullptr) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = shownIn;
    if (shownIn == nullptr) return;
    screenLink_ = connect(shownIn, &QWindow::screenChanged, this, [this] {
        takeScreen();
        polish();
    });
    // The pointer over a followed Flickable reaches the window, not this item.
    shownIn->installEventFilter(this);
}

void ZelkRulerItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    view_->SetLogicalSize(newGeometry.width(), newGeometry.height());
    // After the view has the new size, so that following works with the current length.
    follow();
    polish();
}

// The base class's constructor and destructor do not reach this override, so view_ exists whenever
// it runs. value.window is null when the item leaves a scene, which also ends the watch on the old
// window.
void ZelkRulerItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    switch (change) {
        case ItemSceneChange:
            watchWindow(value.window);
            // The palette comes down from the window the item is shown in.
            followLook();
            if (value.window != nullptr) polish();
            break;
        case ItemParentHasChanged: followLook(); break;
        // The new ratio is not read here: updatePolish fetches it through takeScreen.
        case ItemDevicePixelRatioHasChanged: polish(); break;
        default: break;
    }
}

// =============================================================================================
// Properties

ZelkRulerItem::Kind ZelkRulerItem::kind() const { return static_cast<Kind>(ruler()->Kind()); }
// The kinds run from 0 to 3 without gaps, so two comparisons cover them: 4 is warned of and leaves
// the ruler as it was, with no signal. The check must come before the cast to the ruler's type.
void ZelkRulerItem::setKind(Kind value) {
    if (value < Left || value > Bottom) {
        qmlWarning(this) << "kind: " << int{value} << " is not a Ruler kind";
        return;
    }
    view_->Write([&] { ruler()->SetKind(static_cast<TRulerKind>(value)); });
}

double ZelkRulerItem::startPos() const { return ruler()->StartPos(); }
void ZelkRulerItem::setStartPos(double value) {
    if (!DrawableStartPos(value)) {
        refuseUndrawable("startPos", value);
        return;
    }
    view_->Write([&] { ruler()->SetStartPos(value); });
}

double ZelkRulerItem::scaleFactor() const { return ruler()->ScaleFactor(); }
void ZelkRulerItem::setScaleFactor(double value) {
    // Tested before the write, so the warning can read the property back and name the value kept:
    // writing 0 over 1 reports that scaleFactor keeps 1.
    if (!DrawableScaleFactor(value)) {
        refuseUndrawable("scaleFactor", value);
        return;
    }
    view_->Write([&] { ruler()->SetScaleFactor(value); });
}

int ZelkRulerItem::minPixelsPerBigStep() const { return view_->MinPixelsPerBigStep(); }
void ZelkRulerItem::setMinPixelsPerBigStep(int value) {
    if (!DrawableMinPixelsPerBigStep(value)) {
        refuseUndrawable("minPixelsPerBigStep", value);
        return;
    }
    view_->SetMinPixelsPerBigStep(value);
}

ZelkRulerItem::Measure ZelkRulerItem::measure() const { return static_cast<Measure>(ruler()->Measure()); }
void ZelkRulerItem::setMeasure(Measure value) {
    if (value < Custom || value > Pixel) {
        qmlWarning(this) << "measure: " << int{value} << " is not a Ruler measure";
        return;
    }
    // Goes to the view's own setter and not through Write, because the view also keeps the caption
    // in step with the unit.
    view_->SetMeasure(static_cast<TRulerMeasure>(value));
}

double ZelkRulerItem::measureFactor() const { return ruler()->MeasureFactor(); }
void ZelkRulerItem::setMeasureFactor(double value) {
    if (!DrawableMeasureFactor(value)) {
        refuseUndrawable("measureFactor", value);
        return;
    }
    view_->Write([&] { ruler()->SetMeasureFactor(value); });
}

// The two cached members start out empty and so agree before the first conversion. They change
// together; setting one alone would return a caption that is out of date.
QString ZelkRulerItem::measureText() const {
    // Read after every write to announce it: converted only when the caption changed.
    if (ruler()->MeasureText() != measureTextSeen_) {
        measureTextSeen_ = ruler()->MeasureText();
        measureText_ = QString::fromStdString(measureTextSeen_);
    }
    return measureText_;
}
void ZelkRulerItem::setMeasureText(const QString& value) {
    // Claims the caption for the application, even when the text written equals the one shown;
    // from then on a change of unit leaves it alone.
    view_->ClaimCaption();
    view_->Write([&] { ruler()->SetMeasureText(value.toStdString()); });
}

bool ZelkRulerItem::measureVisible() const { return ruler()->MeasureVisible(); }
void ZelkRulerItem::setMeasureVisible(bool value) {
    view_->Write([&] { ruler()->SetMeasureVisible(value); });
}

bool ZelkRulerItem::opposite() const { return ruler()->Opposite(); }
void ZelkRulerItem::setOpposite(bool value) {
    view_->Write([&] { ruler()->SetOpposite(value); });
}

int ZelkRulerItem::identStart() const { return view_->IdentStart(); }
void ZelkRulerItem::setIdentStart(int value) { view_->SetIdentStart(value); }

int ZelkRulerItem::identEnd() const { return view_->IdentEnd(); }
void ZelkRulerItem::setIdentEnd(int value) { view_->SetIdentEnd(value); }

// A ruler colour without a QColor equivalent reads as an invalid QColor, which setColor would
// refuse if it were written back.
QColor ZelkRulerItem::color() const { return ToQColor(ruler()->Color()).value_or(QColor()); }
void ZelkRulerItem::setColor(const QColor& value) {
    if (!value.isValid()) {
        qmlWarning(this) << "color: an invalid colour is not taken";
        return;
    }
    // Takes the colour away from the theme until resetColor releases it. The validity check stands
    // before the claim, so a refused write leaves the colour following the palette.
    view_->ClaimColor(TRulerView::tcColor);
    view_->Write([&] { ruler()->SetColor(FromQColor(value)); });
}

QColor ZelkRulerItem::colorTo() const { return ToQColor(ruler()->ColorTo()).value_or(QColor()); }
void ZelkRulerItem::setColorTo(const QColor& value) {
    if (!value.isValid()) {
        qmlWarning(this) << "colorTo: an invalid colour is not taken";
        return;
    }
    // Claimed apart from color: an application may fix one end and let the palette supply the
    // other.
    view_->ClaimColor(TRulerView::tcColorTo);
    view_->Write([&] { ruler()->SetColorTo(FromQColor(value)); });
}

int ZelkRulerItem::trackPosition() const { return view_->TrackPosition(); }
void ZelkRulerItem::setTrackPosition(int value) { view_->SetTrackPosition(value); }

bool ZelkRulerItem::trackVisible() const { return ruler()->Track()->Visible(); }
void ZelkRulerItem::setTrackVisible(bool value) {
    view_->Write([&] { ruler()->Track()->SetVisible(value); });
}

bool ZelkRulerItem::rangeEnabled() const { return ruler()->Range()->Enabled(); }
void ZelkRulerItem::setRangeEnabled(bool value) {
    view_->Write([&] { ruler()->Range()->SetEnabled(value); });
}

int ZelkRulerItem::rangeStart() const { return view_->RangeStart(); }
void ZelkRulerItem::setRangeStart(int value) { view_->SetRangeStart(value); }

int ZelkRulerItem::rangeEnd() const { return view_->RangeEnd(); }
void ZelkRulerItem::setRangeEnd(int value) { view_->SetRangeEnd(value); }

bool ZelkRulerItem::rangeToTrack() const { return ruler()->Range()->ToTrack(); }
void ZelkRulerItem::setRangeToTrack(bool value) {
    view_->Write([&] { ruler()->Range()->SetToTrack(value); });
}

ZelkRulerItem::StepSeries ZelkRulerItem::stepSeries() const { return static_cast<StepSeries>(ruler()->StepSeries()); }
void ZelkRulerItem::setStepSeries(StepSeries value) {
    if (value < PowersOfTen || value > OneTwoFive) {
        qmlWarning(this) << "stepSeries: " << int{value} << " is not a Ruler step series";
        return;
    }
    view_->Write([&] { ruler()->SetStepSeries(static_cast<TRulerStepSeries>(value)); });
}

double ZelkRulerItem::valueAt(int pixel) const { return view_->ValueAt(pixel); }
int ZelkRulerItem::pixelOf(double value) const { return view_->PixelOf(value); }

// =============================================================================================
// The pointer on the ruler

namespace {

// Takes the common base of mouse and hover events, so one conversion serves all the handlers.
// buttons() lists those held after the event: a press includes its own button, a release no longer
// does.
TShiftState shiftOf(const QSinglePointEvent& event) { return FromQtShift(event.modifiers(), event.buttons()); }

}  // namespace

void ZelkRulerItem::mousePressEvent(QMouseEvent* event) {
    // A button with no counterpart in TMouseButton passes the view by, but pointerPressed is still
    // emitted for it.
    if (const std::optional<TMouseButton> button = FromQtButton(event->button())) {
        view_->PointerDown(*button, shiftOf(*event), event->position().x(), event->position().y());
    }
    emitPointer(QEvent::MouseButtonPress, event->position(), event->button());
    // Accepting the press makes the item the mouse grabber, so the moves and the release that
    // follow arrive here even outside its bounds.
    event->accept();
}

void ZelkRulerItem::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const std::optional<TMouseButton> button = FromQtButton(event->button())) {
        // The view is told of a second press by ssDouble in the shift state; the signal below is a
        // plain pointerPressed, the same as for a single press.
        view_->PointerDown(*button, shiftOf(*event) + TShiftState{ssDouble}, event->position().x(),
                           event->position().y());
    }
    emitPointer(QEvent::MouseButtonPress, event->position(), event->button());
    event->accept();
}

void ZelkRulerItem::mouseMoveEvent(QMouseEvent* event) {
    view_->PointerMove(shiftOf(*event), event->position().x(), event->position().y());
    emitPointer(QEvent::MouseMove, event->position(), Qt::NoButton);
}

void ZelkRulerItem::mouseReleaseEvent(QMouseEvent* event) {
    if (const std::optional<TMouseButton> button = FromQtButton(event->button())) {
        view_->PointerUp(*button, shiftOf(*event), event->position().x(), event->position().y());
    }
    emitPointer(QEvent::MouseButtonRelease, event->position(), event->button());
}

// Moves with no button held arrive as hover events and take the same path as a drag, so
// pointerMoved covers both.
void ZelkRulerItem::hoverMoveEvent(QHoverEvent* event) {
    view_->PointerMove(shiftOf(*event), event->position().x(), event->position().y());
    emitPointer(QEvent::MouseMove, event->position(), Qt::NoButton);
}

// Called after the view has handled the event, so the value reflects any change the view made in
// response. It is computed once, before a handler can alter the scale. Any type other than a press
// or a release counts as a move, which carries no button.
void ZelkRulerItem::emitPointer(QEvent::Type type, QPointF position, Qt::MouseButton button) {
    const double value = view_->ValueAtPoint(position.x(), position.y());
    switch (type) {
        case QEvent::MouseButtonPress: emit pointerPressed(value, button); break;
        case QEvent::MouseButtonRelease: emit pointerReleased(value, button); break;
        default: emit pointerMoved(value); break;
    }
}
