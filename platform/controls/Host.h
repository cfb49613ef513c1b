// What the core tells a GUI host about windows, and what it asks of it: the host shows each
// window's surface, owns the event loop and hands input back through HostInput.h, which knows
// nothing of hosts. Without a GUI
// host the null host runs: windows and surfaces exist, nothing is shown, and a paint request
// paints into the surface at once.
#pragma once

#include "platform/core/Types.h"

#pragma GCC visibility push(default)

class TWinControl;

class THost {
public:
    virtual ~THost() = default;

    // The control's window (and its surface, sized to the client area) now exists. A window made
    // while its control's stored values are being read gets no StateChanged until they are all
    // read: a host need not show the defaults that the stored values are about to replace.
    virtual void WindowCreated(TWinControl* control) = 0;
    // The window is about to go. Also called from the control's destructor: the host must not
    // call the control's virtual functions here.
    virtual void WindowDestroyed(TWinControl* control) = 0;
    virtual void BoundsChanged(TWinControl* control) = 0;
    virtual void VisibleChanged(TWinControl* control) = 0;
    virtual void TextChanged(TWinControl* control) = 0;
    // Anything else the host may show: enabled, colour, font, list items and selection, check
    // state, cursor, the form's window state.
    virtual void StateChanged(TWinControl* control) = 0;

    // Part of the window needs painting: the host answers with DeliverPaint when it can.
    virtual void InvalidateRect(TWinControl* control, const TRect& rect) = 0;
    // The core has just painted rect of the window's surface (Repaint, Refresh): show it now.
    virtual void Flush(TWinControl* control, const TRect& rect) = 0;
    // The core drew on the surface outside a paint request (a control drawing at once through
    // its canvas): show it when convenient.
    virtual void SurfaceChanged(TWinControl* control) = 0;

    // Runs the event loop until Terminate; returns at once when there is no loop.
    virtual void Run() = 0;
    virtual void Terminate() = 0;
    // Handles the input and paint requests that are waiting, then returns.
    virtual void ProcessMessages() = 0;

    // Widths of a form's frame (border and title bar) on each side: Width and Height of a form
    // are its outer size, its client area lies inside this frame.
    virtual TRect FormFrame() const = 0;
};

// No display: everything happens in the surfaces. A paint request is served at once, except
// while that window is already painting.
class TNullHost : public THost {
public:
    void WindowCreated(TWinControl*) override {}
    void WindowDestroyed(TWinControl*) override {}
    void BoundsChanged(TWinControl*) override {}
    void VisibleChanged(TWinControl*) override {}
    void TextChanged(TWinControl*) override {}
    void StateChanged(TWinControl*) override {}
    void InvalidateRect(TWinControl* control, const TRect& rect) override;
    void Flush(TWinControl*, const TRect&) override {}
    void SurfaceChanged(TWinControl*) override {}
    void Run() override {}
    void Terminate() override {}
    void ProcessMessages() override {}
    // A classic frame: 4 pixels of border and a 26-pixel title bar.
    TRect FormFrame() const override { return TRect{4, 30, 4, 4}; }
};

// The host in use; the null host until SetHost installs another. SetHost(nullptr) goes back to
// the null host. The caller keeps ownership of the host it installs and must install it before
// the first form is created.
THost* Host();
void SetHost(THost* host);

#pragma GCC visibility pop
