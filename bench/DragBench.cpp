// One drag step of the demo window at a screen's size: the pointer moves with the button held, so
// all four rulers scroll (four StartPos writes, each a full rebuild) and then all four refresh.
// The floor is one fill and one copy of the four rulers' buffers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

#include "DemoWindow.h"
#include "Floor.h"
#include "platform/controls/HostInput.h"

namespace {

void DragStep(benchmark::State& state, std::int32_t width, std::int32_t height) {
    auto form = MakeDemoWindow(width, height);
    std::size_t bytes = 0;
    for (TZelkGraphicRuler* ruler :
         {form->ZelkGraphicRuler1, form->ZelkGraphicRuler2, form->ZelkGraphicRuler3, form->ZelkGraphicRuler4}) {
        bytes += static_cast<std::size_t>(ruler->Width()) * static_cast<std::size_t>(ruler->Height()) * 3;
    }
    const int x = form->Panel2->Width() / 2;
    const int y = form->Panel2->Height() / 2;
    DeliverMouseDown(form->Panel2, mbLeft, {}, x, y);
    // Back and forth by a pixel each way, so the scale keeps moving and stays in place on average.
    int step = 0;
    RunAgainstFloor(state, bytes, [&] {
        step ^= 1;
        DeliverMouseMove(form->Panel2, {ssLeft}, x + step, y + step);
        benchmark::ClobberMemory();
    });
    DeliverMouseUp(form->Panel2, mbLeft, {}, x, y);
}

const bool registered = [] {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        const std::string name = "DragStep/" + std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(name.c_str(), [w, h](benchmark::State& s) { DragStep(s, w, h); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
