// Line drawing at the size of a ruler's back buffer: every row of a 1920 x 21 bitmap crossed by
// one full-width horizontal line, with a new pen colour per line as a background blend does. And
// the present's copy of such a buffer with the destination at several distances past the source's
// place in its page, where the library's copy can be many times slower (CopyAhead/16).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Floor.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/raster/RasterOps.h"
#include "platform/raster/Surface.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 21;

void HorizontalLines(benchmark::State& state, TPenMode mode) {
    TBitmap bitmap;
    bitmap.SetSize(Width, Height);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen()->SetMode(mode);
    RunAgainstFloor(state, static_cast<std::size_t>(Width) * Height * 3, [&] {
        for (int y = 0; y < Height; ++y) {
            canvas->Pen()->SetColor(0xF5B789 + y * 0x010101);
            canvas->MoveTo(0, y);
            canvas->LineTo(Width, y);
        }
        benchmark::DoNotOptimize(bitmap.Surface()->Bits());
        benchmark::ClobberMemory();
    });
}

void BM_HorizontalLinesCopy(benchmark::State& state) { HorizontalLines(state, pmCopy); }
void BM_HorizontalLinesNotXor(benchmark::State& state) { HorizontalLines(state, pmNotXor); }

// A plain copy of a 1920 x 21 buffer to a destination `ahead` bytes past the source within its
// page; its floor is a copy alone.
void BM_CopyAhead(benchmark::State& state) {
    constexpr std::size_t kBytes = std::size_t{Width} * Height * 3;
    constexpr std::uintptr_t kPage = 4096;
    const auto ahead = static_cast<std::uintptr_t>(state.range(0));
    std::vector<std::uint8_t> memory(2 * kBytes + 3 * kPage, 1);
    const auto at = [&](std::uintptr_t pageOffset, std::size_t skip) {
        const auto base = reinterpret_cast<std::uintptr_t>(memory.data()) + skip;
        return memory.data() + skip + ((pageOffset - base) & (kPage - 1));
    };
    const std::uint8_t* from = at(0, 0);
    std::uint8_t* to = at(ahead, kBytes + kPage);
    RunAgainstFloor(
        state, kBytes,
        [&] {
            CopySpanUnclipped(to, from, kBytes / 3, cmSrcCopy, 0);
            benchmark::DoNotOptimize(to);
            benchmark::ClobberMemory();
        },
        TFloorKind::CopyOnly);
}

}  // namespace

BENCHMARK(BM_CopyAhead)->Arg(0)->Arg(16)->Arg(48)->Arg(2048);
BENCHMARK(BM_HorizontalLinesCopy);
BENCHMARK(BM_HorizontalLinesNotXor);
