// What a ruler presents: its Buffer with the track line and the range band drawn over a copy, as
// the ruler's own drawing cycle draws them. What a front end shows must be this, pixel for pixel.
#pragma once

#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "ruler/ZelkGraphicRuler.h"

inline std::unique_ptr<TBitmap> PresentedPicture(const TZelkGraphicRuler& ruler) {
    auto presented = std::make_unique<TBitmap>();
    presented->SetPixelFormat(pf24bit);
    presented->SetSize(ruler.Buffer()->Width(), ruler.Buffer()->Height());
    const TRect whole{0, 0, presented->Width(), presented->Height()};
    presented->Canvas()->CopyRect(whole, ruler.Buffer()->Canvas(), whole);
    ruler.Track()->DrawTrack(presented->Canvas());
    if (ruler.Range()->Enabled()) ruler.Range()->DrawRange(presented->Canvas());
    return presented;
}
