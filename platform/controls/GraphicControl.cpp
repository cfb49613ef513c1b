#include "platform/controls/GraphicControl.h"

#include <algorithm>

#include "platform/controls/Host.h"
#include "platform/controls/WinControl.h"

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() {
    TWinControl* parent = Parent();
    TSurface* surface = parent != nullptr ? parent->Surface() : nullptr;
    canvas_->SetSurface(surface);
    if (surface == nullptr) return canvas_.get();

    const HDC dc = canvas_->Handle();
    SetDCOrigin(dc, TPoint{Left(), Top()});
    TRect clip = BoundsRect();
    if (parent->Painting()) {
        const TRect& area = parent->PaintingRect();
        clip = TRect{std::max(clip.Left, area.Left), std::max(clip.Top, area.Top), std::min(clip.Right, area.Right),
                     std::min(clip.Bottom, area.Bottom)};
        if (clip.Right < clip.Left) clip.Right = clip.Left;
        if (clip.Bottom < clip.Top) clip.Bottom = clip.Top;
    } else {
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
