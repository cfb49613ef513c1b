// Line drawing at the size of a ruler's back buffer: every row of a 1920 x 21 bitmap crossed by
// one full-width horizontal line, with a new pen colour per line as a background blend does.
#include <benchmark/benchmark.h>

#include "Floor.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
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

}  // namespace

BENCHMARK(BM_HorizontalLinesCopy);
BENCHMARK(BM_HorizontalLinesNotXor);
