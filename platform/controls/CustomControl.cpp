#include "platform/controls/CustomControl.h"

#include "platform/controls/Host.h"
#include "platform/core/ScopeGuard.h"

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TCanvas>()) {
    // A paint request shows what it paints; drawing at any other time must be shown by the host.
    canvas_->SetOnChange([this](TObject*) {
        if (HandleAllocated() && !Painting()) Host()->SurfaceChanged(this);
    });
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::SurfaceReplaced() { canvas_->SetSurface(Surface()); }

void TCustomControl::Paint() {}

void TCustomControl::WMPaint(TMessage& message) {
    if (!HandleAllocated() || !Painting()) return;
    const HDC dc = canvas_->Handle();
    const TRect clip = PaintingRect();
    SetDCClip(dc, &clip);
    // The whole surface is the drawing area again however painting ends.
    const TScopeGuard restore([dc] { SetDCClip(dc, nullptr); });
    Paint();
    TWinControl::WMPaint(message);
}
