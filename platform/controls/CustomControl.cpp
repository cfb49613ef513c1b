#include "platform/controls/CustomControl.h"

#include "platform/controls/Host.h"
#include "platform/core/ScopeGuard.h"

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() {
    canvas_->SetSurface(Surface());
    if (HandleAllocated() && !Painting()) Host()->SurfaceChanged(this);
    return canvas_.get();
}

void TCustomControl::Paint() {}

void TCustomControl::WMPaint(TMessage& message) {
    if (!HandleAllocated() || !Painting()) return;
    canvas_->SetSurface(Surface());
    const HDC dc = canvas_->Handle();
    const TRect clip = PaintingRect();
    SetDCClip(dc, &clip);
    // The whole surface is the drawing area again however painting ends.
    const TScopeGuard restore([dc] { SetDCClip(dc, nullptr); });
    Paint();
    TWinControl::WMPaint(message);
}
