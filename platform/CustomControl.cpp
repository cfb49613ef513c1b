#include "platform/CustomControl.h"

#include "platform/Host.h"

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
    TClipRestore restore(dc);
    Paint();
    TWinControl::WMPaint(message);
}
