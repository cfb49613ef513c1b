/*
 * Carries state both ways between the core's controls and their Qt widgets. The Sync methods copy
 * a control's state, geometry, visibility and text into Qt; event handlers and signal lambdas
 * convert Qt's logical coordinates, buttons and states and hand them to the core. Painting runs
 * from Invalidate, which records a region, through a scheduled paint event, where the core draws
 * that region into its surface, to the copy onto the widget. Code in the core may detach the
 * control during a hand-over, so control_ can turn null between two statements.
 */
#include "platform/qt/QtWindows.h"

#include <QCloseEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/Forms.h"
#include "platform/controls/HostInput.h"
#include "platform/controls/StdCtrls.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtSurfacePaint.h"

namespace {

// A count and not a flag, because hand-overs nest: a form resized from inside a mouse handler
// raises it from 1 to 2, and leaving the inner scope must still show that the outer one is
// running.
int gDispatchDepth = 0;

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, TColor color) {
    const std::optional<QColor> q = ToQColor(color);
    if (!q) return;
    QPalette palette = widget.palette();
    if (palette.color(role) == *q) return;
    palette.setColor(role, *q);
    widget.setPalette(palette);
}

Qt::WindowStates ToQtWindowState(TWindowState state) {
    switch (state) {
        case wsMaximized: return Qt::WindowMaximized;
        case wsMinimized: return Qt::WindowMinimized;
        case wsNormal: break;
    }
    return Qt::WindowNoState;
}

TWindowState FromQtWindowState(Qt::WindowStates state) {
    // Qt's states are flags that combine: a maximized window that is then minimized carries both,
    // so minimized is tested first and that window reports wsMinimized.
    if (state.testFlag(Qt::WindowMinimized)) return wsMinimized;
    if (state.testFlag(Qt::WindowMaximized) || state.testFlag(Qt::WindowFullScreen)) return wsMaximized;
    return wsNormal;
}

// The device pixel under the pointer.
QPoint Position(const QMouseEvent& event, double ratio) {
    return QPoint(ToDevicePixel(event.position().x(), ratio), ToDevicePixel(event.position().y(), ratio));
}

}  // namespace

int DispatchDepth() { return gDispatchDepth; }
TDispatchScope::TDispatchScope() { ++gDispatchDepth; }
TDispatchScope::~TDispatchScope() { --gDispatchDepth; }

// ---------------------------------------------------------------------------------------------
// TQtWindow

void TQtWindow::SyncState() {
    if (control_ == nullptr) return;
    QWidget* w = Widget();
    w->setEnabled(control_->Enabled());
    const QFont font = ToQFont(*control_->Font(), Ratio());
    if (w->font() != font) w->setFont(font);
    if (const std::optional<Qt::CursorShape> shape = ToQtCursor(control_->Cursor())) {
        w->setCursor(*shape);
    } else {
        w->unsetCursor();
    }
}

void TQtWindow::SyncGeometry() {
    if (control_ == nullptr) return;
    const QRect r = ToLogicalGeometry(control_->BoundsRect(), Ratio());
    if (Widget()->geometry() != r) Widget()->setGeometry(r);
}

void TQtWindow::Invalidate(const TRect& rect) { Show(rect); }

// update only schedules a paint event, so the core can call this often while drawing. It leaves
// pending_ alone: the coming paint then copies the surface without asking the core to draw this
// area again.
void TQtWindow::Show(const TRect& rect) { Widget()->update(ToLogicalArea(rect, Ratio())); }

void TQtWindow::SyncVisible() {
    if (control_ == nullptr) return;
    Widget()->setVisible(control_->Visible());
}

// ---------------------------------------------------------------------------------------------
// TQtSurfaceWidget

TQtSurfaceWidget::TQtSurfaceWidget(TWinControl* control, QWidget* parent) : QWidget(parent), TQtWindow(control) {
    // Every pixel comes from the surface: Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Nothing has been painted into the surface yet.
    pending_ = QRegion(ToQRect(control->ClientRect()));
}

// Null for a detached widget, for a child and for a top-level control that is not a form; callers
// then leave out window state and close handling.
TForm* TQtSurfaceWidget::TopLevelForm() const {
    if (control_ == nullptr || !isWindow()) return nullptr;
    return dynamic_cast<TForm*>(control_);
}

void TQtSurfaceWidget::SyncState() {
    TQtWindow::SyncState();
    if (TForm* form = TopLevelForm()) {
        const Qt::WindowStates wanted = ToQtWindowState(form->WindowState());
        if (!syncingFromQt_ && windowState() != wanted) setWindowState(wanted);
    }
}

// A window's geometry is left alone while Qt is reporting its own, and while the window is
// maximized, minimized or full screen, when the stored bounds would fight that state.
void TQtSurfaceWidget::SyncGeometry() {
    if (control_ == nullptr) return;
    if (!isWindow()) {
        TQtWindow::SyncGeometry();
        return;
    }
    // Qt's window is the client area; the form's Left and Top are where its frame starts.
    if (syncingFromQt_ || windowState() != Qt::WindowNoState) return;
    const double ratio = Ratio();
    const QSize size(ToLogicalGeometry(control_->ClientRect(), ratio).size());
    if (this->size() != size) resize(size);
    // A rectangle without size, since only its corner is converted. For a top-level widget move
    // includes the frame while resize does not, which is why position and size come from different
    // rectangles.
    const TRect corner{control_->Left(), control_->Top(), control_->Left(), control_->Top()};
    const QPoint pos = ToLogicalGeometry(corner, ratio).topLeft();
    if (this->pos() != pos) move(pos);
}

void TQtSurfaceWidget::SyncVisible() {
    if (control_ == nullptr) return;
    if (!isWindow()) {
        TQtWindow::SyncVisible();
        return;
    }
    if (control_->Visible()) {
        ShowAsStored();
    } else {
        hide();
    }
}

// The state is set before show so that a maximized form appears maximized at once, not first at
// its normal size.
void TQtSurfaceWidget::ShowAsStored() {
    if (TForm* form = TopLevelForm()) setWindowState(ToQtWindowState(form->WindowState()));
    show();
}

void TQtSurfaceWidget::SyncText() {
    if (control_ == nullptr) return;
    if (isWindow()) setWindowTitle(QString::fromStdString(control_->Caption()));
}

void TQtSurfaceWidget::Invalidate(const TRect& rect) {
    pending_ += ToQRect(rect);
    Show(rect);
}

void TQtSurfaceWidget::paintEvent(QPaintEvent* event) {
    TDispatchScope scope;
    if (control_ != nullptr && !pending_.isEmpty()) {
        // Taken and cleared before the core runs: a handler that invalidates again adds to a fresh
        // region, which a later paint event serves. Clearing after the loop would lose such
        // requests.
        const QRegion todo = pending_;
        pending_ = QRegion();
        for (const QRect& r : todo) {
            if (control_ == nullptr) break;
            DeliverPaint(control_, FromQRect(r));
        }
    }
    if (control_ == nullptr) return;
    QPainter painter(this);
    const TSurface* surface = control_->Surface();
    const double ratio = Ratio();
    const QRect wanted = ToQRect(ToDeviceArea(event->rect(), ratio));
    QRect shown;
    if (surface != nullptr && !surface->Empty()) {
        // At ratio 2 an exposed logical area of 100 by 50 at the origin is 200 by 100 device
        // pixels; with a surface of 150 by 100, shown becomes 150 by 100 and the strip left over,
        // logical columns 75 to 99, is filled below.
        shown = wanted & QRect(0, 0, surface->Width(), surface->Height());
        QRegion region;
        for (const QRect& r : event->region()) region += ToQRect(ToDeviceArea(r, ratio));
        region &= shown;
        if (!ConvertIntoBackingImage(painter, *surface, region)) DrawSurface(painter, *surface, shown, ratio);
    }
    // Beyond the surface (the widget is larger than a surface may be) the control's colour shows.
    if (shown != wanted) {
        // The widget is declared opaque, so Qt has not cleared these pixels and they must be
        // painted here. Without a surface, shown stays empty.
        const QRegion rest = QRegion(event->rect()) - QRegion(ToLogicalArea(FromQRect(shown), ratio));
        const QColor fill = ToQColor(control_->Color()).value_or(palette().color(QPalette::Window));
        for (const QRect& r : rest) painter.fillRect(r, fill);
    }
}

void TQtSurfaceWidget::mousePressEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> button = FromQtButton(event->button());
    if (control_ == nullptr || !button) return;
    TDispatchScope scope;
    const QPoint p = Position(*event, Ratio());
    DeliverMouseDown(control_, *button, FromQtShift(event->modifiers(), event->buttons()), p.x(), p.y());
}

// Qt sends the second press of a double click as this event in place of mousePressEvent, so it
// must reach the core as a mouse down too, marked with ssDouble; otherwise the release that
// follows would have no press.
void TQtSurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> button = FromQtButton(event->button());
    if (control_ == nullptr || !button) return;
    TDispatchScope scope;
    const QPoint p = Position(*event, Ratio());
    DeliverMouseDown(control_, *button, FromQtShift(event->modifiers(), event->buttons()) + TShiftState{ssDouble},
                     p.x(), p.y());
}

void TQtSurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    if (control_ == nullptr) return;
    TDispatchScope scope;
    const QPoint p = Position(*event, Ratio());
    DeliverMouseMove(control_, FromQtShift(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TQtSurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> button = FromQtButton(event->button());
    if (control_ == nullptr || !button) return;
    TDispatchScope scope;
    const QPoint p = Position(*event, Ratio());
    DeliverMouseUp(control_, *button, FromQtShift(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TQtSurfaceWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a window's size comes from Qt (the user or the window manager); children follow the
    // core's layout.
    if (control_ == nullptr || !isWindow()) return;
    TDispatchScope scope;
    // The old value is kept and restored, not reset to false, because a move or state event can
    // arrive inside this one and must not end the outer guard early.
    const bool saved = std::exchange(syncingFromQt_, true);
    const double ratio = Ratio();
    DeliverResize(control_, ToDeviceLength(width(), ratio), ToDeviceLength(height(), ratio));
    syncingFromQt_ = saved;
}

void TQtSurfaceWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (control_ == nullptr || !isWindow()) return;
    TDispatchScope scope;
    const bool saved = std::exchange(syncingFromQt_, true);
    const double ratio = Ratio();
    DeliverMove(control_, ToDeviceLength(pos().x(), ratio), ToDeviceLength(pos().y(), ratio));
    syncingFromQt_ = saved;
}

void TQtSurfaceWidget::closeEvent(QCloseEvent* event) {
    TForm* form = TopLevelForm();
    if (form == nullptr) {
        event->accept();
        return;
    }
    // The form decides: closing it hides it, and closing the main form ends the program.
    event->ignore();
    TDispatchScope scope;
    DeliverClose(form);
}

void TQtSurfaceWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    TForm* form = TopLevelForm();
    if (form == nullptr) return;
    const TWindowState state = FromQtWindowState(windowState());
    // Stops the echo of changes the core began: after setWindowState in SyncState or ShowAsStored
    // the form already has this state and is not told again.
    if (form->WindowState() == state) return;
    TDispatchScope scope;
    const bool saved = std::exchange(syncingFromQt_, true);
    Deliver([&] { form->SetWindowState(state); });
    syncingFromQt_ = saved;
}

// ---------------------------------------------------------------------------------------------
// TQtComboBox

TQtComboBox::TQtComboBox(TComboBox* control, QWidget* parent) : QComboBox(parent), TQtWindow(control) {
    // activated is emitted for the user's picks only, never for the core's own selection.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (TComboBox* combo = Combo()) {
            TDispatchScope scope;
            combo->SelectByUser(index);
        }
    });
}

// The constructor accepts only a TComboBox, so the static cast holds; after Detach the result is
// null and callers test for it.
TComboBox* TQtComboBox::Combo() const { return static_cast<TComboBox*>(control_); }

void TQtComboBox::SyncState() {
    TQtWindow::SyncState();
    TComboBox* combo = Combo();
    if (combo == nullptr) return;
    const QSignalBlocker blocker(this);
    const bool editable = combo->Style() == csDropDown || combo->Style() == csSimple;
    if (isEditable() != editable) {
        setEditable(editable);
        if (editable) {
            // The line edit is new each time the list becomes editable.
            connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
                if (TComboBox* c = Combo()) {
                    TDispatchScope scope;
                    c->EditByUser(text.toStdString());
                }
            });
        }
    }
    QStringList items;
    for (const std::string& item : combo->Items()->Items()) items.push_back(QString::fromStdString(item));
    QStringList shown;
    for (int i = 0; i < count(); ++i) shown.push_back(itemText(i));
    // Rebuilt only when it differs, since clear() drops the current index. Filling an empty list
    // makes Qt select entry 0, so the index is set afterwards: with ItemIndex -1 the box would
    // otherwise show its first entry as chosen.
    if (shown != items) {
        clear();
        addItems(items);
    }
    if (currentIndex() != combo->ItemIndex()) setCurrentIndex(combo->ItemIndex());
    SetPaletteColor(*this, QPalette::Text, combo->Font()->Color());
    SetPaletteColor(*this, QPalette::ButtonText, combo->Font()->Color());
    SetPaletteColor(*this, QPalette::Base, combo->Color());
    // Comes last because choosing an index overwrites the edit field with that entry's text, while
    // the core's Text may match no entry.
    SyncText();
}

void TQtComboBox::SyncText() {
    TComboBox* combo = Combo();
    if (combo == nullptr || !isEditable()) return;
    const QString text = QString::fromStdString(combo->Text());
    // Typed text goes to the core through EditByUser and may come straight back here. Setting the
    // same text again would move the caret to the end in the middle of typing.
    if (currentText() == text) return;
    const QSignalBlocker blocker(this);
    setEditText(text);
}

// ---------------------------------------------------------------------------------------------
// TQtCheckBox

TQtCheckBox::TQtCheckBox(TCheckBox* control, QWidget* parent) : QCheckBox(parent), TQtWindow(control) {
    // clicked comes from the user's mouse and keyboard (and click()), never from setCheckState.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (TCheckBox* box = Box()) {
            // Qt has already changed its own check state by now. The scope stays open across
            // SyncState, which still uses the widget after the core's handler has run; if that
            // detached the control, SyncState returns early.
            TDispatchScope scope;
            box->ClickByUser();
            // The core decides the new state (grayed or not); show what it chose.
            SyncState();
        }
    });
}

TCheckBox* TQtCheckBox::Box() const { return static_cast<TCheckBox*>(control_); }

void TQtCheckBox::SyncState() {
    TQtWindow::SyncState();
    TCheckBox* box = Box();
    if (box == nullptr) return;
    const QSignalBlocker blocker(this);
    setTristate(box->AllowGrayed());
    const Qt::CheckState state = box->State() == cbChecked   ? Qt::Checked
                                 : box->State() == cbGrayed ? Qt::PartiallyChecked
                                                            : Qt::Unchecked;
    if (checkState() != state) setCheckState(state);
    // taLeftJustify puts the caption left of the box.
    const Qt::LayoutDirection direction = box->Alignment() == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight;
    if (layoutDirection() != direction) setLayoutDirection(direction);
    SetPaletteColor(*this, QPalette::WindowText, box->Font()->Color());
    SetPaletteColor(*this, QPalette::Window, box->Color());
}

void TQtCheckBox::SyncText() {
    TCheckBox* box = Box();
    if (box == nullptr) return;
    const QString text = QString::fromStdString(box->Caption());
    if (this->text() != text) setText(text);
}
