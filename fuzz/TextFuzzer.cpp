// libFuzzer entry point: text output through the GDI-style calls, driven operation by operation
// from the input: fonts made from hostile logical-font records (heights up to and beyond the
// renderer's largest size, escapements, weights, qualities, face names without a terminating
// zero), selected and deleted in any order, hostile strings (zeros, bytes above 127, broken UTF-8
// pairs, long runs) written at any coordinates under any clip rectangle and origin, and extents
// measured. Checks after each write that nothing outside the clip changed, after each measure
// that the extent is not negative, and at the end that every font made was deleted again.
//
// What a glyph costs grows with the square of its size, and a face keeps the glyphs it has drawn
// for as long as it lives. So the fields of a record that decide its face (face name, height,
// bold, italic, fixed pitch, antialiasing) come, but for one record in 64, from a few faces that
// the target keeps alive for the whole run, and the text from an alphabet of a few dozen codes
// that stand for every kind of glyph: each glyph is drawn once per run instead of once per input,
// also at the largest size. Every other field of the record stays arbitrary.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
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

// The fields of a record that decide its face.
struct TFaceChoice {
    const char* Name;  // up to LF_FACESIZE bytes, the whole 32 without a terminating zero
    std::int32_t Height;
    bool Bold;
    bool Italic;
    bool Fixed;
    bool Antialiased;
};

// A face name of all 32 bytes, with no terminating zero.
constexpr char kUnterminated[] = "DejaVu Sans Mono DejaVu Sans Mon";
static_assert(sizeof kUnterminated == LF_FACESIZE + 1);
constexpr char kHighBytes[] = "\xC3\xA9\xFF\x80 \xC2";

constexpr TFaceChoice kFaces[] = {
    {"DejaVu Sans", -13, false, false, false, true},
    {"DejaVu Sans", 0, false, false, false, false},          // the default height
    {"DejaVu Sans Mono", 13, false, false, true, true},      // a cell height, fixed pitch
    {"MS Sans Serif", -1, true, false, false, false},        // a face that is not installed
    {"No Such Face", 70, false, true, false, true},          // a cell taller than the surface
    {"", -100, true, true, false, false},                    // no name: the default face
    {kUnterminated, 1, false, false, true, false},
    {kHighBytes, -40, false, true, false, true},
    {"DejaVu Sans", 1024, false, false, false, false},       // a cell at the renderer's largest size
    {"DejaVu Sans", std::numeric_limits<std::int32_t>::min(), false, false, false, false},  // beyond it
    {"DejaVu Sans", std::numeric_limits<std::int32_t>::max(), false, false, false, true},
};

LOGFONT Record(FuzzedDataProvider& in) {
    static constexpr std::int32_t kEscapements[] = {0, 900, 1800, 2700, 3600, 450, -900, 3150, INT32_MIN, INT32_MAX};
    // One record in 64 is a face of its own: any name of up to 32 bytes, any height up to a few
    // times the surface's, any style. Its glyphs are made afresh, and small enough to be quick.
    // (Not on an input that has run out, which reads as the least value.)
    const bool own = in.ConsumeIntegralInRange(0, 63) == 63;
    std::string ownName;
    TFaceChoice face = in.PickValueInArray(kFaces);
    if (own) {
        face.Height = in.ConsumeIntegralInRange(-160, 160);
        face.Bold = in.ConsumeBool();
        face.Italic = in.ConsumeBool();
        face.Fixed = in.ConsumeBool();
        face.Antialiased = in.ConsumeBool();
        ownName = in.ConsumeBytesAsString(LF_FACESIZE);
    }
    LOGFONT record;
    record.lfHeight = face.Height;
    record.lfWidth = in.ConsumeIntegral<std::int32_t>();
    record.lfEscapement = in.ConsumeBool() ? in.PickValueInArray(kEscapements) : in.ConsumeIntegral<std::int32_t>();
    record.lfOrientation = in.ConsumeIntegral<std::int32_t>();
    // Any weight, italic flag, quality and pitch byte, on the side of the face's choice.
    record.lfWeight = face.Bold ? in.ConsumeIntegralInRange<std::int32_t>(600, INT32_MAX)
                                : in.ConsumeIntegralInRange<std::int32_t>(INT32_MIN, 599);
    record.lfItalic = face.Italic ? in.ConsumeIntegralInRange<std::uint8_t>(1, 255) : 0;
    record.lfUnderline = in.ConsumeIntegral<std::uint8_t>();
    record.lfStrikeOut = in.ConsumeIntegral<std::uint8_t>();
    record.lfCharSet = in.ConsumeIntegral<std::uint8_t>();
    record.lfQuality = in.ConsumeIntegral<std::uint8_t>();
    if (face.Antialiased) {
        record.lfQuality = ANTIALIASED_QUALITY;
    } else if (record.lfQuality == ANTIALIASED_QUALITY) {
        record.lfQuality = PROOF_QUALITY;
    }
    record.lfPitchAndFamily = in.ConsumeIntegral<std::uint8_t>();
    if (face.Fixed) {
        record.lfPitchAndFamily = static_cast<std::uint8_t>((record.lfPitchAndFamily & ~3) | FIXED_PITCH);
    } else if ((record.lfPitchAndFamily & 3) == FIXED_PITCH) {
        record.lfPitchAndFamily = static_cast<std::uint8_t>(record.lfPitchAndFamily & ~3);
    }
    if (own) {
        // Any bytes, all 32 of them if the input says so: no terminating zero is promised.
        std::copy(ownName.begin(), ownName.end(), record.lfFaceName);
    } else {
        std::copy_n(face.Name, std::min<std::size_t>(std::strlen(face.Name), LF_FACESIZE), record.lfFaceName);
    }
    return record;
}

// The faces of kFaces, made once and kept: a record of the same choice finds its face, with the
// glyphs drawn so far, however many inputs made and deleted fonts of it meanwhile.
void KeepFaces() {
    static std::vector<HFONT> kept;
    TSurface scratch(1, 1);
    const HDC dc = CreateSurfaceDC(&scratch);
    for (const TFaceChoice& face : kFaces) {
        LOGFONT record;
        record.lfHeight = face.Height;
        record.lfWeight = face.Bold ? 700 : 400;
        record.lfItalic = face.Italic ? 1 : 0;
        record.lfQuality = face.Antialiased ? ANTIALIASED_QUALITY : PROOF_QUALITY;
        record.lfPitchAndFamily = face.Fixed ? FIXED_PITCH : DEFAULT_PITCH;
        std::copy_n(face.Name, std::min<std::size_t>(std::strlen(face.Name), LF_FACESIZE), record.lfFaceName);
        const HFONT font = CreateFontIndirect(&record);
        // A font takes its face when it is first used.
        SelectObject(dc, font);
        TSize size;
        GetTextExtentPoint32(dc, "", 0, &size);
        SelectObject(dc, GetStockFont());
        kept.push_back(font);
    }
    DeleteDC(dc);
}

// A zero, a control code, a space, narrow, wide, low and overhanging letters, a code past 127 that
// no face draws, Latin-1 letters as bytes and as UTF-8 pairs, and the pairs' bytes on their own.
constexpr char kAlphabet[] = {'\0', '\t', '\n', ' ', '.', '|', 'i', 'W', 'M', '@', 'g', 'j', '_', 'f', '~',
                              '\x7F', '\x81', '\xAD', '\xC9', '\xFF', '\xC2', '\xC3', '\x80', '\xA9', '\xBF'};

char Letter(FuzzedDataProvider& in) { return in.PickValueInArray(kAlphabet); }

std::string HostileText(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return std::string(in.ConsumeIntegralInRange<std::size_t>(0, 2000), Letter(in));
    std::string text(in.ConsumeIntegralInRange<std::size_t>(0, 256), '\0');
    for (char& c : text) c = Letter(in);
    return text;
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KeepFaces();
    return 0;
}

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
