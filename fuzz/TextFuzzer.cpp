// libFuzzer entry point: text output through the GDI-style calls, driven operation by operation
// from the input: fonts made from arbitrary logical-font records (heights, escapements, weights,
// qualities, face names without a terminating zero), selected and deleted in any order, hostile
// strings (zeros, bytes above 127, long runs) written at any coordinates under any clip rectangle
// and origin, and extents measured. Checks after each write that nothing outside the clip
// changed, after each measure that the extent is not negative, and at the end that every font
// made was deleted again.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_text: %s\n", what);
    std::abort();
}

// Kept small: a cell of a 1024-pixel em still reaches far beyond it, which is what clipping is for.
constexpr int kSurfaceWidth = 96;
constexpr int kSurfaceHeight = 64;
constexpr std::size_t kMaxFonts = 8;

enum class TOp : std::uint8_t { MakeFont, Select, Delete, Clip, Origin, Colors, Write, Measure, kMaxValue = Measure };

// Interesting values more often than a uniform draw would give them.
std::int32_t Coordinate(FuzzedDataProvider& in) {
    static constexpr std::int32_t kEdges[] = {0, 1, -1, kSurfaceWidth, kSurfaceHeight, INT32_MIN, INT32_MAX,
                                              INT32_MIN + 1, INT32_MAX - 1, 1 << 30, -(1 << 30)};
    if (in.ConsumeBool()) return in.PickValueInArray(kEdges);
    return in.ConsumeIntegral<std::int32_t>();
}

LOGFONT Record(FuzzedDataProvider& in) {
    static constexpr std::int32_t kHeights[] = {0, -1, 1, -13, 13, -1024, -1025, 1024, INT32_MIN, INT32_MAX};
    static constexpr std::int32_t kEscapements[] = {0, 900, 1800, 2700, 3600, 450, -900, 3150, INT32_MIN, INT32_MAX};
    static const char* const kFaces[] = {"DejaVu Sans", "DejaVu Sans Mono", "MS Sans Serif", "", "No Such Face"};
    LOGFONT record;
    record.lfHeight = in.ConsumeBool() ? in.PickValueInArray(kHeights) : in.ConsumeIntegral<std::int32_t>();
    record.lfWidth = in.ConsumeIntegral<std::int32_t>();
    record.lfEscapement = in.ConsumeBool() ? in.PickValueInArray(kEscapements) : in.ConsumeIntegral<std::int32_t>();
    record.lfOrientation = in.ConsumeIntegral<std::int32_t>();
    record.lfWeight = in.ConsumeIntegral<std::int32_t>();
    record.lfItalic = in.ConsumeIntegral<std::uint8_t>();
    record.lfUnderline = in.ConsumeIntegral<std::uint8_t>();
    record.lfStrikeOut = in.ConsumeIntegral<std::uint8_t>();
    record.lfCharSet = in.ConsumeIntegral<std::uint8_t>();
    record.lfQuality = in.ConsumeIntegral<std::uint8_t>();
    record.lfPitchAndFamily = in.ConsumeIntegral<std::uint8_t>();
    if (in.ConsumeBool()) {
        const std::string face = in.PickValueInArray(kFaces);
        std::copy(face.begin(), face.end(), record.lfFaceName);
    } else {
        // Any bytes, all 32 of them if the input says so: no terminating zero is promised.
        const std::string face = in.ConsumeBytesAsString(LF_FACESIZE);
        std::copy(face.begin(), face.end(), record.lfFaceName);
    }
    return record;
}

std::string HostileText(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return std::string(in.ConsumeIntegralInRange<std::size_t>(0, 2000), in.ConsumeIntegral<char>());
    return in.ConsumeRandomLengthString(256);
}

class TSession {
public:
    TSession() : surface_(kSurfaceWidth, kSurfaceHeight), dc_(CreateSurfaceDC(&surface_)) {}
    ~TSession() {
        SelectObject(dc_, GetStockFont());
        for (HFONT font : fonts_) DeleteObject(font);
        DeleteDC(dc_);
    }
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    void Run(FuzzedDataProvider& in) {
        while (in.remaining_bytes() > 0) Step(in, in.ConsumeEnum<TOp>());
    }

private:
    HFONT PickFont(FuzzedDataProvider& in) {
        const std::size_t i = in.ConsumeIntegralInRange<std::size_t>(0, fonts_.size());
        return i < fonts_.size() ? fonts_[i] : GetStockFont();
    }

    void Step(FuzzedDataProvider& in, TOp op) {
        switch (op) {
            case TOp::MakeFont: {
                if (fonts_.size() >= kMaxFonts) break;
                const LOGFONT record = Record(in);
                if (HFONT font = CreateFontIndirect(&record)) fonts_.push_back(font);
                break;
            }
            case TOp::Select: SelectObject(dc_, PickFont(in)); break;
            case TOp::Delete: {
                if (fonts_.empty()) break;
                const std::size_t i = in.ConsumeIntegralInRange<std::size_t>(0, fonts_.size() - 1);
                // A selected font is refused and stays ours to delete.
                if (DeleteObject(fonts_[i])) fonts_.erase(fonts_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            case TOp::Clip: {
                if (in.ConsumeBool()) {
                    SetDCClip(dc_, nullptr);
                    break;
                }
                const TRect clip{Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in)};
                SetDCClip(dc_, &clip);
                break;
            }
            case TOp::Origin: SetDCOrigin(dc_, TPoint{Coordinate(in), Coordinate(in)}); break;
            case TOp::Colors:
                SetTextColor(dc_, in.ConsumeIntegral<TColor>());
                SetBkColor(dc_, in.ConsumeIntegral<TColor>());
                SetBkMode(dc_, in.ConsumeIntegral<int>());
                break;
            case TOp::Write: Write(in); break;
            case TOp::Measure: {
                const std::string text = HostileText(in);
                TSize size{-1, -1};
                if (GetTextExtentPoint32(dc_, text.data(), text.size(), &size) && (size.cx < 0 || size.cy < 0))
                    Fail("a negative text extent");
                break;
            }
        }
    }

    // Nothing outside the clip may change.
    void Write(FuzzedDataProvider& in) {
        const std::int32_t x = Coordinate(in);
        const std::int32_t y = Coordinate(in);
        const std::string text = HostileText(in);
        const TRect clip = DCClip(dc_);
        if (clip.Left < 0 || clip.Top < 0 || clip.Right > kSurfaceWidth || clip.Bottom > kSurfaceHeight)
            Fail("the effective clip reaches outside the surface");
        const std::vector<std::uint8_t> before(surface_.Bits(), surface_.Bits() + surface_.Stride() * kSurfaceHeight);
        TextOut(dc_, x, y, text.data(), text.size());
        for (int row = 0; row < kSurfaceHeight; ++row)
            for (int col = 0; col < kSurfaceWidth; ++col) {
                if (col >= clip.Left && col < clip.Right && row >= clip.Top && row < clip.Bottom) continue;
                const std::size_t at = static_cast<std::size_t>(row) * surface_.Stride() + static_cast<std::size_t>(col) * 3;
                if (!std::equal(before.begin() + static_cast<std::ptrdiff_t>(at),
                                before.begin() + static_cast<std::ptrdiff_t>(at + 3), surface_.Bits() + at))
                    Fail("text drawn outside the clip rectangle");
            }
    }

    TSurface surface_;
    HDC dc_;
    std::vector<HFONT> fonts_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t live = GdiObjectCount();
    {
        FuzzedDataProvider in(data, size);
        TSession session;
        session.Run(in);
    }
    if (GdiObjectCount() != live) Fail("fonts left alive after every one made was deleted");
    return 0;
}
