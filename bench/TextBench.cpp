// A ruler's worth of numbers written with a font whose glyphs are already cached: after the first
// pass each number costs a few span fills. The floor is that of the bytes of the numbers' cells.
// And the numbers and a caption measured at a size the process has not kept, as a ruler zoomed to
// a new size measures them before it draws the few that fit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Floor.h"
#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"

namespace {

enum TTextCase : std::int64_t { tcUpright, tcTurned, tcAntialiased };

// The numbers of a 1920-pixel ruler with a large tick every 76 pixels: "10", "20", ..., "250".
std::vector<std::string> RulerNumbers() {
    std::vector<std::string> numbers;
    for (int value = 10; value <= 250; value += 10) numbers.push_back(std::to_string(value));
    return numbers;
}

void BM_RulerNumbers(benchmark::State& state) {
    const auto textCase = static_cast<TTextCase>(state.range(0));
    const bool turned = textCase == tcTurned;
    TSurface surface(turned ? 21 : 1920, turned ? 1920 : 21);
    HDC dc = CreateSurfaceDC(&surface);
    LOGFONT record;
    record.lfHeight = -9;
    record.lfEscapement = turned ? 900 : 0;
    record.lfWeight = FW_NORMAL;
    record.lfQuality = textCase == tcAntialiased ? ANTIALIASED_QUALITY : PROOF_QUALITY;
    std::strcpy(record.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirect(&record);
    HGDIOBJ kept = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const std::vector<std::string> numbers = RulerNumbers();
    auto drawAll = [&] {
        std::int32_t p = 5;
        for (const std::string& number : numbers) {
            if (turned) {
                TextOut(dc, 9, p + 5, number.data(), number.size());
            } else {
                TextOut(dc, p - 5, 9, number.data(), number.size());
            }
            p += 76;
        }
    };
    std::size_t cellBytes = 0;
    for (const std::string& number : numbers) {
        TSize extent;
        GetTextExtentPoint32(dc, number.data(), number.size(), &extent);
        cellBytes += static_cast<std::size_t>(extent.cx) * static_cast<std::size_t>(extent.cy) * 3;
    }
    drawAll();   // rasterises the digits once; every pass timed below only blits
    RunAgainstFloor(state, cellBytes, [&] {
        drawAll();
        benchmark::DoNotOptimize(surface.Bits());
        benchmark::ClobberMemory();
    });
    SelectObject(dc, kept);
    DeleteObject(font);
    DeleteDC(dc);
    state.SetLabel(textCase == tcUpright ? "upright" : turned ? "turned" : "antialiased");
}
BENCHMARK(BM_RulerNumbers)->Arg(tcUpright)->Arg(tcTurned)->Arg(tcAntialiased);

// Heights from the argument up, 64 of them in turn: more than the realised fonts the platform keeps
// when no handle uses them, so that every pass meets a size afresh.
void BM_MeasureAtNewSize(benchmark::State& state) {
    const auto smallest = static_cast<std::int32_t>(state.range(0));
    TSurface surface(64, 64);
    HDC dc = CreateSurfaceDC(&surface);
    const std::vector<std::string> numbers = RulerNumbers();
    std::int32_t step = 0;
    std::int64_t width = 0;
    for (auto _ : state) {
        LOGFONT record;
        record.lfHeight = -(smallest + step);
        step = (step + 1) % 64;
        record.lfWeight = FW_NORMAL;
        record.lfQuality = PROOF_QUALITY;
        std::strcpy(record.lfFaceName, "MS Sans Serif");
        HFONT font = CreateFontIndirect(&record);
        HGDIOBJ kept = SelectObject(dc, font);
        TSize extent;
        for (const std::string& number : numbers) {
            GetTextExtentPoint32(dc, number.data(), number.size(), &extent);
            width += extent.cx;
        }
        GetTextExtentPoint32(dc, "cm", 2, &extent);
        width += extent.cx;
        SelectObject(dc, kept);
        DeleteObject(font);
    }
    benchmark::DoNotOptimize(width);
    DeleteDC(dc);
}
BENCHMARK(BM_MeasureAtNewSize)->Arg(9)->Arg(100)->Arg(900);

}  // namespace
