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

QPoint ToQPoint(TPoint p) { return QPoint(p.X, p.Y); }

}  // namespace

bool TQtScriptInput::Shows(TWinControl* window) const { return QtWidgetOf(window) != nullptr; }

void TQtScriptInput::Press(const TScriptTarget& target, TPoint at, TMouseButton button) {
    const Qt::MouseButton qtButton = ToQtButton(button);
    SendMousePress(WidgetOf(target), ToQPoint(at), qtButton, held_);
    held_ |= qtButton;
}

void TQtScriptInput::Move(const TScriptTarget& target, TPoint at) {
    SendMouseMove(WidgetOf(target), ToQPoint(at), held_);
}

void TQtScriptInput::Release(const TScriptTarget& target, TPoint at, TMouseButton button) {
    const Qt::MouseButton qtButton = ToQtButton(button);
    held_ &= ~Qt::MouseButtons(qtButton);
    SendMouseRelease(WidgetOf(target), ToQPoint(at), qtButton, held_);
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
    const QPoint middle = ToQPoint(target.Offset) + QPoint(target.Control->Width() / 2, target.Control->Height() / 2);
    SendMousePress(widget, middle, Qt::LeftButton, held_);
    SendMouseRelease(widget, middle, Qt::LeftButton, held_);
}

void TQtScriptInput::Resize(const TScriptTarget& target, int width, int height) {
    // The window manager's resize: Qt resizes the top-level widget and tells the core.
    WidgetOf(target)->resize(width, height);
}

void TQtScriptInput::Settle() { QCoreApplication::processEvents(); }
