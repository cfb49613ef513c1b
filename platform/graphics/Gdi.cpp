#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/graphics/GdiObjects_p.h"
#include "platform/raster/Surface.h"
#include "platform/text/FontFace_p.h"
#include "platform/text/TextRender_p.h"

namespace {

// The registry owns every object behind a handle. A handle is a number that is never given out
// twice, not an address: a deleted handle stays refused even after its memory is reused, and a
// made-up one is looked up, never dereferenced. The registry lives until exit; calls made during
// static destruction after it has gone find nothing and are refused.
struct TRegistry {
    // Live objects by handle. Handles only grow, so a new object goes at the end and the list
    // stays sorted without a hash: making a font and deleting it again, as every drawing pass
    // does, moves a few pointers at most.
    struct TEntry {
        std::uintptr_t Id = 0;
        std::unique_ptr<TGdiObject> Object;
    };
    std::vector<TEntry> Objects;
    std::unordered_map<std::uintptr_t, std::unique_ptr<TDeviceContext>> Contexts;
    // Emptied objects of deleted fonts, reused by the next fonts: a drawing pass that makes its
    // fonts and deletes them again then does not touch the heap.
    static constexpr std::size_t MaxSpare = 16;
    std::vector<std::unique_ptr<TGdiObject>> Spare;
    HFONT StockFont = nullptr;
    std::size_t FontCount = 0;
    std::uintptr_t LastHandle = 0;
    // The context looked up before the last one (lastContext): a pass draws into a buffer's
    // context and copies it through a window's by turns.
    TLastContext PreviousContext;

    TRegistry();
    ~TRegistry();

    std::uintptr_t NewHandle() {
        // Steps of 16 keep handles looking like aligned pointers to whoever prints one.
        LastHandle += 16;
        return LastHandle;
    }
    HFONT AddObject(std::unique_ptr<TGdiObject> object) {
        const std::uintptr_t id = NewHandle();
        Objects.push_back(TEntry{id, std::move(object)});
        return reinterpret_cast<HFONT>(id);
    }
    HFONT AddFont(const LOGFONT& record) {
        std::unique_ptr<TGdiObject> font;
        if (Spare.empty()) {
            font = std::make_unique<TGdiObject>();
        } else {
            font = std::move(Spare.back());
            Spare.pop_back();
        }
        font->Font = record;
        return AddObject(std::move(font));
    }
    std::vector<TEntry>::iterator Locate(std::uintptr_t id) {
        const auto it = std::lower_bound(Objects.begin(), Objects.end(), id,
                                         [](const TEntry& entry, std::uintptr_t key) { return entry.Id < key; });
        return it != Objects.end() && it->Id == id ? it : Objects.end();
    }
    // Objects recently looked up, by handle: a drawing pass asks for the same few fonts hundreds of
    // times. Handles are never reused, so an entry is right until its object is removed.
    struct TRecent {
        std::uintptr_t Id = 0;  // 0 is never a handle
        TGdiObject* Object = nullptr;
    };
    std::array<TRecent, 8> Recent;
    TRecent& RecentSlot(std::uintptr_t id) { return Recent[(id / 16) % Recent.size()]; }
    TGdiObject* FindObject(std::uintptr_t id) {
        TRecent& slot = RecentSlot(id);
        if (slot.Id == id) return slot.Object;
        const auto it = Locate(id);
        if (it == Objects.end()) return nullptr;
        slot = TRecent{id, it->Object.get()};
        return slot.Object;
    }
    void RemoveObject(std::uintptr_t id) {
        if (TRecent& slot = RecentSlot(id); slot.Id == id) slot = TRecent{};
        const auto it = Locate(id);
        if (it == Objects.end()) return;
        std::unique_ptr<TGdiObject> object = std::move(it->Object);
        Objects.erase(it);
        if (Spare.size() >= MaxSpare) return;
        // Emptied at once, so the face it used is released as it would be with the object.
        *object = TGdiObject{};
        Spare.push_back(std::move(object));
    }
};

bool registryGone = false;
// The registry once it is built and until it is gone: every drawing call asks for it, so the
// common answer is one load instead of a guarded static's check.
TRegistry* builtRegistry = nullptr;

TRegistry* BuildRegistry() {
    static TRegistry registry;
    return registryGone ? nullptr : &registry;
}

TRegistry* Registry() { return builtRegistry != nullptr ? builtRegistry : BuildRegistry(); }

TRegistry::TRegistry() {
    auto stock = std::make_unique<TGdiObject>();
    stock->Stock = true;
    stock->Font.lfHeight = -13;
    stock->Font.lfWeight = FW_NORMAL;
    std::copy_n("Sans", 5, stock->Font.lfFaceName);
    StockFont = AddObject(std::move(stock));
    Spare.reserve(MaxSpare);
    Objects.reserve(64);
    builtRegistry = this;
}

TRegistry::~TRegistry() {
    registryGone = true;
    builtRegistry = nullptr;
    lastContext = TLastContext{};
}

std::uintptr_t Id(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

TGdiObject* LiveObject(HGDIOBJ object) {
    TRegistry* registry = Registry();
    if (registry == nullptr || object == nullptr) return nullptr;
    return registry->FindObject(Id(object));
}

TLastContext lastContext;

TDeviceContext* FindDC(HDC dc) {
    TRegistry* registry = Registry();
    if (registry == nullptr || dc == nullptr) return nullptr;
    if (Id(dc) == registry->PreviousContext.Id) {
        std::swap(lastContext, registry->PreviousContext);
        return lastContext.Context;
    }
    const auto it = registry->Contexts.find(Id(dc));
    if (it == registry->Contexts.end()) return nullptr;
    registry->PreviousContext = lastContext;
    lastContext = TLastContext{Id(dc), it->second.get()};
    return lastContext.Context;
}

HDC CreateSurfaceDC(TSurface* surface) {
    TRegistry* registry = Registry();
    if (registry == nullptr) return nullptr;
    auto dc = std::make_unique<TDeviceContext>();
    dc->Surface = surface;
    dc->Font = registry->StockFont;
    ++LiveObject(registry->StockFont)->SelectedIn;
    const std::uintptr_t id = registry->NewHandle();
    registry->Contexts.emplace(id, std::move(dc));
    return reinterpret_cast<HDC>(id);
}

void DeleteDC(HDC dc) {
    TDeviceContext* context = LiveDC(dc);
    if (context == nullptr) return;
    if (TGdiObject* font = LiveObject(context->Font)) --font->SelectedIn;
    TRegistry* registry = Registry();
    for (TLastContext* known : {&lastContext, &registry->PreviousContext}) {
        if (known->Id == Id(dc)) *known = TLastContext{};
    }
    registry->Contexts.erase(Id(dc));
}

void SetDCSurface(HDC dc, TSurface* surface) {
    if (TDeviceContext* context = LiveDC(dc)) context->Surface = surface;
}

TSurface* DCSurface(HDC dc) {
    const TDeviceContext* context = LiveDC(dc);
    return context == nullptr ? nullptr : context->Surface;
}

void SetDCOrigin(HDC dc, TPoint origin) {
    if (TDeviceContext* context = LiveDC(dc)) context->Origin = origin;
}

TPoint DCOrigin(HDC dc) {
    const TDeviceContext* context = LiveDC(dc);
    return context == nullptr ? TPoint{} : context->Origin;
}

void SetDCClip(HDC dc, const TRect* clip) {
    TDeviceContext* context = LiveDC(dc);
    if (context == nullptr) return;
    if (clip == nullptr) {
        context->Clip.reset();
    } else {
        context->Clip = *clip;
    }
}

TRect DCClip(HDC dc) {
    const TDeviceContext* context = LiveDC(dc);
    return context == nullptr ? TRect{} : ContextClip(*context);
}

HFONT CreateFontIndirect(const LOGFONT* record) {
    TRegistry* registry = Registry();
    if (registry == nullptr || record == nullptr) return nullptr;
    LOGFONT font = *record;
    // A face name without its terminator must not be read past its end.
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    ++registry->FontCount;
    return registry->AddFont(font);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    TDeviceContext* context = LiveDC(dc);
    TGdiObject* incoming = LiveObject(object);
    if (context == nullptr || incoming == nullptr) return nullptr;
    HGDIOBJ previous = context->Font;
    if (TGdiObject* outgoing = LiveObject(previous)) --outgoing->SelectedIn;
    ++incoming->SelectedIn;
    context->Font = object;
    return previous;
}

bool DeleteObject(HGDIOBJ object) {
    TGdiObject* target = LiveObject(object);
    if (target == nullptr || target->Stock || target->SelectedIn > 0) return false;
    TRegistry* registry = Registry();
    registry->RemoveObject(Id(object));
    --registry->FontCount;
    return true;
}

HGDIOBJ GetCurrentObject(HDC dc) {
    const TDeviceContext* context = LiveDC(dc);
    return context == nullptr ? nullptr : context->Font;
}

HFONT GetStockFont() {
    TRegistry* registry = Registry();
    return registry == nullptr ? nullptr : registry->StockFont;
}

TColor SetTextColor(HDC dc, TColor rgb) {
    TDeviceContext* context = LiveDC(dc);
    if (context == nullptr) return 0;
    return std::exchange(context->TextColor, rgb);
}

TColor GetTextColor(HDC dc) {
    const TDeviceContext* context = LiveDC(dc);
    return context == nullptr ? 0 : context->TextColor;
}

TColor SetBkColor(HDC dc, TColor rgb) {
    TDeviceContext* context = LiveDC(dc);
    if (context == nullptr) return 0;
    return std::exchange(context->BkColor, rgb);
}

int SetBkMode(HDC dc, int mode) {
    TDeviceContext* context = LiveDC(dc);
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(context->BkMode, mode);
}

namespace {

TTextOutObserver& TextOutObserver() {
    static TTextOutObserver observer;
    return observer;
}

}  // namespace

void SetTextOutObserver(TTextOutObserver observer) { TextOutObserver() = std::move(observer); }

namespace {

// The font a context draws with, realised on first use and kept with its handle.
TFontFace* SelectedFace(const TDeviceContext& context) {
    TGdiObject* font = LiveObject(context.Font);
    if (font == nullptr) return nullptr;
    if (!font->Face) font->Face = AcquireFontFace(font->Font);
    return font->Face.get();
}

}  // namespace

bool TextOut(HDC dc, std::int32_t x, std::int32_t y, const char* text, std::size_t length) {
    const TDeviceContext* context = LiveDC(dc);
    if (context == nullptr || (text == nullptr && length != 0)) return false;
    if (context->Surface == nullptr) return false;
    TFontFace* face = SelectedFace(*context);
    if (face == nullptr) return false;
    const LOGFONT& font = LiveObject(context->Font)->Font;
    TTextStyle style;
    // Only plain RGB reaches a context; a system colour must be resolved by the caller.
    style.Color = context->TextColor & 0xFFFFFF;
    if (context->BkMode == OPAQUE) style.Background = context->BkColor & 0xFFFFFF;
    style.Underline = font.lfUnderline != 0;
    style.StrikeOut = font.lfStrikeOut != 0;
    style.QuarterTurns = QuarterTurnsOf(font.lfEscapement);
    if (const TTextOutObserver& observer = TextOutObserver()) {
        observer(dc, x, y, std::string_view(text == nullptr ? "" : text, length), font, style.Color);
    }
    if (length == 0) return true;
    RenderText(*context->Surface, DCClip(dc), std::int64_t{x} + context->Origin.X,
               std::int64_t{y} + context->Origin.Y, *face, std::string_view(text, length), style);
    return true;
}

bool GetTextExtentPoint32(HDC dc, const char* text, std::size_t length, TSize* size) {
    const TDeviceContext* context = LiveDC(dc);
    if (context == nullptr || size == nullptr || (text == nullptr && length != 0)) return false;
    TFontFace* face = SelectedFace(*context);
    if (face == nullptr) return false;
    size->cx = length == 0 ? 0 : TextAdvance(*face, std::string_view(text, length));
    size->cy = face->Metrics().CellHeight();
    return true;
}

std::size_t GdiObjectCount() {
    const TRegistry* registry = Registry();
    return registry == nullptr ? 0 : registry->FontCount;
}
