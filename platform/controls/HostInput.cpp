/*
 * Turns a host's events into messages and calls on controls. Mouse input goes through
 * DeliverMouse, where Route picks the receiver and converts the point before the message is
 * performed; resize, move, paint and close act on the target window directly. A null target is
 * ignored before Deliver is entered.
 */
#include "platform/controls/HostInput.h"

#include "platform/controls/ErrorReport.h"
#include "platform/controls/WinControl.h"

namespace {

// The receiver and the point in its own coordinates; a null Control means that the input is
// dropped.
struct TRouted {
    TControl* Control = nullptr;
    int X = 0;
    int Y = 0;
};

// Who receives mouse input aimed at (x, y) of target.
TRouted Route(TControl* target, int x, int y) {
    // Capture is looked at before Enabled, so the capturing control gets its input even when
    // target is disabled.
    if (TControl* capture = GetCaptureControl()) {
        if (capture == target) return TRouted{capture, x, y};
        // Screen coordinates are the common ground between two controls that may lie in different
        // windows.
        const TPoint p = capture->ScreenToClient(target->ClientToScreen(TPoint{x, y}));
        return TRouted{capture, p.X, p.Y};
    }
    if (!target->Enabled()) return TRouted{};
    if (auto* window = dynamic_cast<TWinControl*>(target)) {
        if (TControl* child = window->ControlAtPos(TPoint{x, y})) {
            // Child positions are relative to the window: (35, 12) over a child at Left 30, Top 10
            // becomes (5, 2).
            return TRouted{child, SaturateToInt32(std::int64_t{x} - child->Left()),
                           SaturateToInt32(std::int64_t{y} - child->Top())};
        }
    }
    return TRouted{target, x, y};
}

std::uint32_t DownMessage(TMouseButton button, TShiftState shift) {
    switch (button) {
        case mbRight: return WM_RBUTTONDOWN;
        case mbMiddle: return WM_MBUTTONDOWN;
        // Only the left button has a double-click message here; a double press of another button
        // is sent as an ordinary press.
        default: return shift.Contains(ssDouble) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    }
}

std::uint32_t UpMessage(TMouseButton button) {
    switch (button) {
        case mbRight: return WM_RBUTTONUP;
        case mbMiddle: return WM_MBUTTONUP;
        default: return WM_LBUTTONUP;
    }
}

void DeliverMouse(TControl* target, std::uint32_t msg, TShiftState shift, int x, int y) {
    if (target == nullptr) return;
    // The action captures one reference: a std::function keeps so small a callable in place, so a
    // pointer move (dozens a second during a drag) does not reach the heap.
    const struct {
        TControl* Target;
        std::uint32_t Msg;
        TShiftState Shift;
        int X;
        int Y;
    } input{target, msg, shift, x, y};
    // Deliver runs the action before it returns, so the reference to input stays valid. Routing
    // happens inside it too, so an exception thrown while finding the receiver is also reported.
    Deliver([&input] {
        const TRouted to = Route(input.Target, input.X, input.Y);
        if (to.Control == nullptr) return;
        to.Control->Perform(input.Msg, static_cast<std::intptr_t>(input.Shift.Mask()), MakePointLParam(to.X, to.Y));
    });
}

}  // namespace

void Deliver(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        ReportError(e);
    } catch (...) {
        // ReportError takes a std::exception, so anything else that was thrown is replaced by one
        // with a fixed text.
        ReportError(Exception("An unknown exception left an event handler"));
    }
}

void DeliverMouseDown(TControl* target, TMouseButton button, TShiftState shift, int x, int y) {
    DeliverMouse(target, DownMessage(button, shift), shift, x, y);
}

void DeliverMouseMove(TControl* target, TShiftState shift, int x, int y) {
    DeliverMouse(target, WM_MOUSEMOVE, shift, x, y);
}

void DeliverMouseUp(TControl* target, TMouseButton button, TShiftState shift, int x, int y) {
    DeliverMouse(target, UpMessage(button), shift, x, y);
}

void DeliverResize(TWinControl* target, int width, int height) {
    if (target == nullptr) return;
    Deliver([&] {
        // The frame is whatever the outer size has beyond the client size. With Width 208 and
        // ClientWidth 200 it is 8, so a new client width of 300 sets Width to 308. A negative size
        // from the host counts as 0.
        const std::int64_t frameWidth = std::int64_t{target->Width()} - target->ClientWidth();
        const std::int64_t frameHeight = std::int64_t{target->Height()} - target->ClientHeight();
        target->SetBounds(target->Left(), target->Top(), SaturateToInt32(std::max(width, 0) + frameWidth),
                          SaturateToInt32(std::max(height, 0) + frameHeight));
    });
}

void DeliverMove(TWinControl* target, int left, int top) {
    if (target == nullptr) return;
    Deliver([&] { target->SetBounds(left, top, target->Width(), target->Height()); });
}

void DeliverPaint(TWinControl* target, const TRect& rect) {
    if (target == nullptr) return;
    Deliver([&] { target->PaintArea(rect); });
}

void DeliverPaint(TWinControl* target) {
    if (target == nullptr) return;
    DeliverPaint(target, target->ClientRect());
}

void DeliverClose(TWinControl* target) {
    if (target == nullptr) return;
    Deliver([&] { target->Perform(WM_CLOSE, 0, 0); });
}
