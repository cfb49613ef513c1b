// What a host calls to hand input back to the core. Every delivery runs inside Deliver: an
// exception that leaves a handler goes to ReportError (ErrorReport.h) and the host carries on.
#pragma once

#include <functional>

#include "platform/controls/ControlTypes.h"
#include "platform/core/Types.h"

#pragma GCC visibility push(default)

class TControl;
class TWinControl;

// Runs action; an exception that escapes it is reported (ReportError), not thrown on.
void Deliver(const std::function<void()>& action);

// Mouse input at (x, y) in target's client coordinates; shift holds the modifier keys and the
// buttons down (ssDouble on a press makes it a double click). While a control holds the mouse
// capture (from a left press on it to the left release) the input goes to that control, the
// point converted to its coordinates, negative ones included. Otherwise a window hands it to
// its child without a window under the point. A disabled control gets nothing.
void DeliverMouseDown(TControl* target, TMouseButton button, TShiftState shift, int x, int y);
void DeliverMouseMove(TControl* target, TShiftState shift, int x, int y);
void DeliverMouseUp(TControl* target, TMouseButton button, TShiftState shift, int x, int y);

// The window's client area is now width x height on screen (the user resized or maximised it);
// the control's bounds follow, its frame keeping its width.
void DeliverResize(TWinControl* target, int width, int height);
// The window's outer top-left corner is now (left, top) in its parent or on the desktop.
void DeliverMove(TWinControl* target, int left, int top);
// Paints rect (client coordinates) of the window, or all of it, into its surface.
void DeliverPaint(TWinControl* target, const TRect& rect);
void DeliverPaint(TWinControl* target);
// The user closes the window (a form's title bar's close button): the window gets WM_CLOSE.
void DeliverClose(TWinControl* target);

#pragma GCC visibility pop
