#include "Demo/QtScriptInput.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QWidget>

#include "platform/Forms.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtInput.h"

namespace {

QWidget* WidgetOf(const TScriptTarget& target) { return QtWidgetOf(target.Window); }

// A pixel of the window's client area as the platform counts them (device pixels), as the middle
// of that pixel in the widget's logical coordinates; at a device pixel ratio of 1, the pixel's
// corner, as it always was.
QPointF WidgetPoint(const QWidget* widget, double x, double y) {
    const double ratio = widget->devicePixelRatioF();
    if (ratio == 1.0) return QPointF(x, y);
    return QPointF((x + 0.5) / ratio, (y + 0.5) / ratio);
}

QPointF WidgetPoint(const QWidget* widget, TPoint p) { return WidgetPoint(widget, p.X, p.Y); }

}  // namespace

bool TQtScriptInput::Shows(TWinControl* window) const { return QtWidgetOf(window) != nullptr; }

void TQtScriptInput::Press(const TScriptTarget& target, TPoint at, TMouseButton button) {
    const Qt::MouseButton qtButton = ToQtButton(button);
    QWidget* widget = WidgetOf(target);
    SendMousePress(widget, WidgetPoint(widget, at), qtButton, held_);
    held_ |= qtButton;
}

void TQtScriptInput::Move(const TScriptTarget& target, TPoint at) {
    QWidget* widget = WidgetOf(target);
    SendMouseMove(widget, WidgetPoint(widget, at), held_);
}

void TQtScriptInput::Release(const TScriptTarget& target, TPoint at, TMouseButton button) {
    const Qt::MouseButton qtButton = ToQtButton(button);
    held_ &= ~Qt::MouseButtons(qtButton);
    QWidget* widget = WidgetOf(target);
    SendMouseRelease(widget, WidgetPoint(widget, at), qtButton, held_);
}

void TQtScriptInput::Select(const TScriptTarget& target, int index) {
    // The host shows every drop-down list as a QComboBox.
    if (auto* list = qobject_cast<QComboBox*>(WidgetOf(target))) ActivateItem(list, index);
}

void TQtScriptInput::Click(const TScriptTarget& target) {
    QWidget* widget = WidgetOf(target);
    if (target.Offset == TPoint{} && target.Control == target.Window) {
        SendClick(widget);
        return;
    }
    const QPointF middle = WidgetPoint(widget, static_cast<double>(target.Offset.X) + target.Control->Width() / 2,
                                       static_cast<double>(target.Offset.Y) + target.Control->Height() / 2);
    SendMousePress(widget, middle, Qt::LeftButton, held_);
    SendMouseRelease(widget, middle, Qt::LeftButton, held_);
}

void TQtScriptInput::Resize(const TScriptTarget& target, int width, int height) {
    // The window manager's resize: Qt resizes the top-level widget and tells the core. The size is
    // in device pixels, as the script's coordinates are.
    QWidget* widget = WidgetOf(target);
    widget->resize(ToLogicalGeometry(TRect{0, 0, width, height}, widget->devicePixelRatioF()).size());
}

void TQtScriptInput::Settle() { QCoreApplication::processEvents(); }
