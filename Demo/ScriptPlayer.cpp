#include "Demo/ScriptPlayer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QWidget>

#include <cstdint>
#include <string>

#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/TypInfo.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtInput.h"

namespace {

// Where input for a component goes: its own widget, or for a control painted on its parent
// (a label) the parent's widget at the control's place.
struct TTarget {
    TControl* Control = nullptr;
    QWidget* Widget = nullptr;
    QPoint Offset;
};

TTarget FindTarget(TForm* form, const TScriptCommand& command) {
    TComponent* component =
        SameIdent(form->Name(), command.Target) ? form : form->FindComponent(command.Target);
    auto* control = dynamic_cast<TControl*>(component);
    if (control == nullptr) ThrowScriptError(command.Line, "unknown component " + QuoteScriptWord(command.Target));
    TTarget target{control, nullptr, QPoint()};
    TControl* window = control;
    while (window != nullptr && dynamic_cast<TWinControl*>(window) == nullptr) {
        target.Offset += QPoint(window->Left(), window->Top());
        window = window->Parent();
    }
    if (window != nullptr) target.Widget = QtWidgetOf(static_cast<TWinControl*>(window));
    if (target.Widget == nullptr || !control->Visible())
        ThrowScriptError(command.Line, "component " + QuoteScriptWord(command.Target) + " is not on screen");
    return target;
}

// The command's point, a pixel of the component's client area as the platform counts them (device
// pixels), as the middle of that pixel in the logical coordinates of the widget that gets the
// input; at a device pixel ratio of 1, the pixel's corner, as it always was. Qt keeps points in
// int and adds a widget's place on the screen to them, so a point must leave room for that: one
// more than 2^30 pixels out is refused rather than wrapped around.
QPointF WidgetPoint(const TTarget& target, const TScriptCommand& command) {
    constexpr std::int64_t kReach = std::int64_t{1} << 30;
    const std::int64_t x = std::int64_t{target.Offset.x()} + command.X;
    const std::int64_t y = std::int64_t{target.Offset.y()} + command.Y;
    if (x < -kReach || x > kReach || y < -kReach || y > kReach)
        ThrowScriptError(command.Line, "(" + std::to_string(command.X) + ", " + std::to_string(command.Y) + ") of " +
                                           QuoteScriptWord(command.Target) + " is beyond the reach of the pointer");
    const double ratio = target.Widget->devicePixelRatioF();
    if (ratio == 1.0) return QPointF(static_cast<double>(x), static_cast<double>(y));
    return QPointF((static_cast<double>(x) + 0.5) / ratio, (static_cast<double>(y) + 0.5) / ratio);
}

class TPlayer {
public:
    explicit TPlayer(TForm* form) : form_(form) {}

    void Play(const TScriptCommand& command) {
        const TTarget target = FindTarget(form_, command);
        const QPointF at = WidgetPoint(target, command);
        switch (command.Action) {
            case TScriptAction::Press: {
                const Qt::MouseButton button = ToQtButton(command.Button);
                SendMousePress(target.Widget, at, button, held_);
                held_ |= button;
                break;
            }
            case TScriptAction::Move: SendMouseMove(target.Widget, at, held_); break;
            case TScriptAction::Release: {
                const Qt::MouseButton button = ToQtButton(command.Button);
                held_ &= ~Qt::MouseButtons(button);
                SendMouseRelease(target.Widget, at, button, held_);
                break;
            }
            case TScriptAction::Select: Select(target, command); break;
            case TScriptAction::Click: Click(target); break;
        }
        // Paint requests and whatever else the input caused, before the next line.
        QCoreApplication::processEvents();
    }

private:
    static void Select(const TTarget& target, const TScriptCommand& command) {
        auto* combo = dynamic_cast<TComboBox*>(target.Control);
        auto* list = qobject_cast<QComboBox*>(target.Widget);
        if (combo == nullptr || list == nullptr)
            ThrowScriptError(command.Line, "component " + QuoteScriptWord(command.Target) + " is not a drop-down list");
        const int index = combo->Items()->IndexOf(command.Item);
        if (index < 0)
            ThrowScriptError(command.Line,
                             QuoteScriptWord(command.Target) + " has no item " + QuoteScriptWord(command.Item));
        ActivateItem(list, index);
    }

    void Click(const TTarget& target) {
        if (target.Offset.isNull() && dynamic_cast<TWinControl*>(target.Control) != nullptr) {
            SendClick(target.Widget);
            return;
        }
        const double ratio = target.Widget->devicePixelRatioF();
        const QPointF middle =
            QPointF(target.Offset + QPoint(target.Control->Width() / 2, target.Control->Height() / 2)) / ratio;
        SendMousePress(target.Widget, middle, Qt::LeftButton, held_);
        SendMouseRelease(target.Widget, middle, Qt::LeftButton, held_);
    }

    TForm* form_;
    Qt::MouseButtons held_;
};

}  // namespace

void PlayScript(const std::vector<TScriptCommand>& script, TForm* form) {
    TPlayer player(form);
    for (const TScriptCommand& command : script) player.Play(command);
}
