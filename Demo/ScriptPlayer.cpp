/*
 * Replays parsed commands against a live form. For each command it finds the named component,
 * works out which window receives input for it, converts the point to that window's coordinates
 * and hands the result to a TScriptInput, then lets that settle before the next command. Names,
 * items and points are therefore checked only when their command's turn comes, after the earlier
 * ones have taken effect. The second half is the delivery that goes straight to the core's
 * controls; it remembers held buttons between commands.
 */
#include "Demo/ScriptPlayer.h"

#include <cstdint>
#include <string>

#include "platform/Forms.h"
#include "platform/controls/HostInput.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/TypInfo.h"

namespace {

// Resolves a name to the control, the window that gets its input and the control's offset inside
// that window. The name may be the form's own or that of a component FindComponent knows. A
// component that is not a TControl is reported as unknown too, since there is nothing to point at.
TScriptTarget FindTarget(TForm* form, const TScriptInput& input, const TScriptCommand& command) {
    TComponent* component =
        SameIdent(form->Name(), command.Target) ? form : form->FindComponent(command.Target);
    auto* control = dynamic_cast<TControl*>(component);
    if (control == nullptr) ThrowScriptError(command.Line, "unknown component " + QuoteScriptWord(command.Target));
    TScriptTarget target{control, nullptr, TPoint{}};
    TControl* window = control;
    // Offsets add up in 64 bits: a stored form may place controls anywhere in the 32-bit range.
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    // Only a TWinControl receives input, so a control of another kind is reached through the
    // nearest one above it. A label at (12, 5) placed directly on a panel yields the panel as
    // Window and (12, 5) as Offset. A control that is itself a TWinControl skips the loop and
    // keeps the offset (0, 0).
    while (window != nullptr && dynamic_cast<TWinControl*>(window) == nullptr) {
        dx += window->Left();
        dy += window->Top();
        window = window->Parent();
    }
    target.Window = static_cast<TWinControl*>(window);
    // The null test comes first because Shows may use the window it is given. A control without
    // any window above it thus gets the same message as a hidden one.
    if (target.Window == nullptr || !input.Shows(target.Window) || !control->Visible())
        ThrowScriptError(command.Line, "component " + QuoteScriptWord(command.Target) + " is not on screen");
    // Offsets outside the 32-bit range are held at its end; WindowPoint then judges the sum with
    // the command's point.
    target.Offset = TPoint{SaturateToInt32(dx), SaturateToInt32(dy)};
    return target;
}

// The command's point in the coordinates of the window that gets the input. Hosts keep points in
// int and add a window's place on the screen to them, so a point must leave room for that: one
// more than 2^30 pixels out is refused rather than wrapped around.
TPoint WindowPoint(const TScriptTarget& target, const TScriptCommand& command) {
    constexpr std::int64_t kReach = std::int64_t{1} << 30;
    // Added in 64 bits, as two 32-bit values can exceed 32 bits. With an offset of 12 and a
    // command X of 30 the window gets 42. Negative results are allowed, so a drag may leave the
    // window at the left or top.
    const std::int64_t x = std::int64_t{target.Offset.X} + command.X;
    const std::int64_t y = std::int64_t{target.Offset.Y} + command.Y;
    if (x < -kReach || x > kReach || y < -kReach || y > kReach)
        ThrowScriptError(command.Line, "(" + std::to_string(command.X) + ", " + std::to_string(command.Y) + ") of " +
                                           QuoteScriptWord(command.Target) + " is beyond the reach of the pointer");
    // The check above keeps both values within 2^30 either way, so the casts lose nothing.
    return TPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

// Also vouches for the control's type: TCoreScriptInput::Select casts to TComboBox without a check
// of its own.
int ItemToSelect(const TScriptTarget& target, const TScriptCommand& command) {
    auto* combo = dynamic_cast<TComboBox*>(target.Control);
    if (combo == nullptr)
        ThrowScriptError(command.Line, "component " + QuoteScriptWord(command.Target) + " is not a drop-down list");
    const int index = combo->Items()->IndexOf(command.Item);
    if (index < 0)
        ThrowScriptError(command.Line, QuoteScriptWord(command.Target) + " has no item " + QuoteScriptWord(command.Item));
    return index;
}

// The point or the item is worked out before the input call is made, so a command that is refused
// delivers nothing.
void Play(TForm* form, TScriptInput& input, const TScriptCommand& command) {
    const TScriptTarget target = FindTarget(form, input, command);
    switch (command.Action) {
        case TScriptAction::Press: input.Press(target, WindowPoint(target, command), command.Button); break;
        case TScriptAction::Move: input.Move(target, WindowPoint(target, command)); break;
        case TScriptAction::Release: input.Release(target, WindowPoint(target, command), command.Button); break;
        case TScriptAction::Select: input.Select(target, ItemToSelect(target, command)); break;
        case TScriptAction::Click: input.Click(target); break;
        case TScriptAction::Resize:
            // X and Y are a width and height here and bypass WindowPoint; ParseScript has already
            // limited them to the range of a window side.
            if (dynamic_cast<TForm*>(target.Control) == nullptr)
                ThrowScriptError(command.Line, "component " + QuoteScriptWord(command.Target) + " is not a window");
            input.Resize(target, command.X, command.Y);
            break;
    }
    // Runs after every command, so that the next one is looked up in the state this one left
    // behind.
    input.Settle();
}

TShiftStateFlag HeldFlag(TMouseButton button) {
    switch (button) {
        case mbRight: return ssRight;
        case mbMiddle: return ssMiddle;
        default: return ssLeft;
    }
}

}  // namespace

// An error stops the replay at its command, and what the earlier ones did stays done. Buttons held
// by input are not released at the end, so a press without its release carries over into the next
// replay with the same object.
void PlayScript(const std::vector<TScriptCommand>& script, TForm* form, TScriptInput& input) {
    for (const TScriptCommand& command : script) Play(form, input, command);
}

// ---- The core's own delivery ----

bool TCoreScriptInput::Shows(TWinControl* window) const { return window->HandleAllocated(); }

void TCoreScriptInput::Press(const TScriptTarget& target, TPoint at, TMouseButton button) {
    // The button joins the held set before the event goes out, so a handler sees it in the shift
    // state of its own press.
    held_.Include(HeldFlag(button));
    DeliverMouseDown(target.Window, button, held_, at.X, at.Y);
}

void TCoreScriptInput::Move(const TScriptTarget& target, TPoint at) {
    DeliverMouseMove(target.Window, held_, at.X, at.Y);
}

void TCoreScriptInput::Release(const TScriptTarget& target, TPoint at, TMouseButton button) {
    // The mirror of Press: the button leaves the set first, so the release event no longer shows
    // it as held.
    held_.Exclude(HeldFlag(button));
    DeliverMouseUp(target.Window, button, held_, at.X, at.Y);
}

void TCoreScriptInput::Select(const TScriptTarget& target, int index) {
    auto* combo = static_cast<TComboBox*>(target.Control);
    Deliver([&] { combo->SelectByUser(index); });
}

void TCoreScriptInput::Click(const TScriptTarget& target) {
    // A check box is clicked through its own method, without mouse events or a position.
    if (auto* box = dynamic_cast<TCheckBox*>(target.Control)) {
        Deliver([&] { box->ClickByUser(); });
        return;
    }
    // Anything else is clicked in its middle, as a user would.
    const std::int64_t x = std::int64_t{target.Offset.X} + target.Control->Width() / 2;
    const std::int64_t y = std::int64_t{target.Offset.Y} + target.Control->Height() / 2;
    // A copy with the left button added, for the press alone. held_ itself stays as it is, so
    // buttons the script holds down survive the click.
    const TShiftState shift = held_ + TShiftState{ssLeft};
    // The middle is taken within the receiving window: an offset of 10 and a width of 75 give x =
    // 10 + 37 = 47. The sum is made in 64 bits and limited to the 32-bit range, as a click does
    // not pass through WindowPoint.
    DeliverMouseDown(target.Window, mbLeft, shift, SaturateToInt32(x), SaturateToInt32(y));
    DeliverMouseUp(target.Window, mbLeft, held_, SaturateToInt32(x), SaturateToInt32(y));
}

void TCoreScriptInput::Resize(const TScriptTarget& target, int width, int height) {
    DeliverResize(target.Window, width, height);
}
