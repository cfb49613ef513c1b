// A windowed control that draws itself: a canvas on its window's surface and a virtual Paint run
// by every paint request, after which the children without a window are painted over it.
#pragma once

#include <memory>

#include "platform/controls/WinControl.h"
#include "platform/graphics/Canvas.h"

#pragma GCC visibility push(default)

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    // Draws on the window's surface at once, the whole client area; during Paint only the area
    // being painted. Without a window the canvas has no surface and draws nothing. Drawing outside
    // a paint request tells the host that the surface changed.
    TCanvas* Canvas() const { return canvas_.get(); }

protected:
    // Draws the control; the base draws nothing (the background is already erased).
    virtual void Paint();
    void WMPaint(TMessage& message) override;
    void SurfaceReplaced() override;

private:
    std::unique_ptr<TCanvas> canvas_;
};

#pragma GCC visibility pop
