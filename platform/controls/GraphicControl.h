// A control without a window of its own: it paints on its parent's surface, over the parent's
// own painting, with its canvas's (0, 0) at its top-left corner and clipped to its bounds.
#pragma once

#include <memory>

#include "platform/controls/Control.h"
#include "platform/graphics/Canvas.h"

#pragma GCC visibility push(default)

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    // Draws on the parent's surface at once, inside this control's bounds (and, while the parent
    // paints, inside the area being painted). Without a parent window it draws nothing.
    TCanvas* Canvas();

protected:
    // Draws the control; the base draws nothing.
    virtual void Paint();
    void WndProc(TMessage& message) override;
    virtual void WMPaint(TMessage& message);

private:
    std::unique_ptr<TCanvas> canvas_;
};

#pragma GCC visibility pop
