/*
 * Lets a control without a window draw on its parent's surface. Canvas sets surface, origin and
 * clip anew on each call, so drawing code should fetch it again after the control moves or changes
 * parent.
 */
#include "platform/controls/GraphicControl.h"

#include <algorithm>

#include "platform/controls/Host.h"
#include "platform/controls/WinControl.h"
#include "platform/core/RectOps.h"

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() {
    TWinControl* parent = Parent();
    TSurface* surface = parent != nullptr ? parent->Surface() : nullptr;
    canvas_->SetSurface(surface);
    if (surface == nullptr) return canvas_.get();

    const HDC dc = canvas_->Handle();
    SetDCOrigin(dc, TPoint{Left(), Top()});
    // The clip is in the parent's coordinates, while drawing is relative to the origin set above.
    TRect clip = BoundsRect();
    if (parent->Painting()) {
        clip = Collapsed(Intersect(clip, parent->PaintingRect()));
    } else {
        // The host is told as the canvas is handed out, before the caller draws.
        Host()->SurfaceChanged(parent);
    }
    SetDCClip(dc, &clip);
    return canvas_.get();
}

void TGraphicControl::Paint() {}

void TGraphicControl::WndProc(TMessage& message) {
    if (message.Msg == WM_PAINT) {
        WMPaint(message);
        return;
    }
    TControl::WndProc(message);
}

void TGraphicControl::WMPaint(TMessage&) {
    const TWinControl* parent = Parent();
    if (parent == nullptr || !parent->Painting() || !Visible()) return;
    Paint();
}
