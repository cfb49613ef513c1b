// The objects behind GDI handles: fonts and device contexts, and the registry that tells a live
// handle from a stale or forged one before anything is dereferenced.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"

class TFontFace;

struct TGdiObject {
    LOGFONT Font;
    bool Stock = false;
    std::size_t SelectedIn = 0;   // how many contexts have it selected; such an object is not deleted
    // Resolved on first use and kept while the object lives; owned by the face cache.
    std::shared_ptr<TFontFace> Face;
};

struct TDeviceContext {
    TSurface* Surface = nullptr;
    TPoint Origin;
    std::optional<TRect> Clip;
    HFONT Font = nullptr;
    TColor TextColor = 0x000000;
    TColor BkColor = 0xFFFFFF;
    int BkMode = OPAQUE;
};

// The object behind a handle; nullptr for anything that is not a live handle.
TGdiObject* LiveObject(HGDIOBJ object);
TDeviceContext* FindDC(HDC dc);

// The context last looked up: a canvas asks for its own at every line it draws, so that answer is
// given inline. The registry forgets it when that context is deleted and when the registry goes.
struct TLastContext {
    std::uintptr_t Id = 0;  // 0 is never a handle
    TDeviceContext* Context = nullptr;
};
extern TLastContext lastContext;

inline TDeviceContext* LiveDC(HDC dc) {
    const auto id = reinterpret_cast<std::uintptr_t>(dc);
    if (id != 0 && id == lastContext.Id) return lastContext.Context;
    return FindDC(dc);
}
// The context's clip within its surface, in surface coordinates; empty without a surface. Asked
// for at every line drawn, so it is inline.
inline TRect ContextClip(const TDeviceContext& context) {
    if (context.Surface == nullptr) return TRect{};
    TRect r{0, 0, context.Surface->Width(), context.Surface->Height()};
    if (context.Clip) {
        r.Left = std::max(r.Left, context.Clip->Left);
        r.Top = std::max(r.Top, context.Clip->Top);
        r.Right = std::min(r.Right, context.Clip->Right);
        r.Bottom = std::min(r.Bottom, context.Clip->Bottom);
    }
    // An empty clip is reported as an empty rectangle at the origin, never inverted.
    if (r.Right <= r.Left || r.Bottom <= r.Top) return TRect{};
    return r;
}
