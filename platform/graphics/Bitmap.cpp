/*
 * Pairs an off-screen surface with a canvas that draws on it; size calls go straight to the
 * surface, and Assign copies into the existing surface object so that the canvas's pointer to it
 * stays valid.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/Canvas.h"
#include "platform/raster/Surface.h"

// The surface is declared before the canvas, so it exists when the canvas takes its pointer and is
// destroyed after it.
TBitmap::TBitmap() : surface_(std::make_unique<TSurface>()), canvas_(std::make_unique<TCanvas>(surface_.get())) {}

TBitmap::~TBitmap() = default;

std::int32_t TBitmap::Width() const { return surface_->Width(); }
std::int32_t TBitmap::Height() const { return surface_->Height(); }
void TBitmap::SetWidth(std::int32_t value) { surface_->Resize(value, surface_->Height()); }
void TBitmap::SetHeight(std::int32_t value) { surface_->Resize(surface_->Width(), value); }
void TBitmap::SetSize(std::int32_t width, std::int32_t height) { surface_->Resize(width, height); }

void TBitmap::Assign(TPersistent* source) {
    auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (bitmap == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    if (bitmap == this) return;
    *surface_ = *bitmap->surface_;
    pixelFormat_ = bitmap->pixelFormat_;
}
