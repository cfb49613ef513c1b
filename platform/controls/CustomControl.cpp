#include "platform/controls/CustomControl.h"

#include "platform/controls/Host.h"

namespace {

// Puts the whole surface back as the drawing area however painting ends.
class TClipRestore {
public:
    explicit TClipRestore(HDC dc) : dc_(dc) {}
    ~TClipRestore() { SetDCClip(dc_, nullptr); }
    TClipRestore(const TClipRestore&) = delete;
    TClipRestore& operator=(const TClipRestore&) = delete;

private:
    HDC dc_;
};

}  // namespace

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
    TClipRestore restore(dc);
    Paint();
    TWinControl::WMPaint(message);
}
