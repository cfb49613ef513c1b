// A ruler's full rebuild and present (also with steps of 1, 2 and 5), and a track move, on the
// demo window's rulers; next to them
// the same picture drawn with a plain QPainter and, where cairo is installed, with cairo and Pango. Horizontal rulers are named by width
// (RebuildAndPresent/1920), vertical ones by height (RebuildAndPresent/v1038). The rebuild's
// floor is one fill and one copy of the ruler's buffer, the track move's one copy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DemoWindow.h"
#include "Floor.h"
#include "QPainterPeer.h"
#if ZELK_BENCH_CAIRO
#include "CairoPeer.h"
#endif
#include "platform/text/FontFace_p.h"

namespace {

constexpr std::int32_t kThickness = 21;
// The side rulers sit between the top and bottom ones.
constexpr std::int32_t kSideInset = 2 * kThickness;

std::string Named(const char* base, std::int32_t length, bool vertical) {
    return std::string(base) + (vertical ? "/v" : "/") + std::to_string(length);
}

// The demo's top ruler for a horizontal length, its left ruler for a vertical one.
struct TDemoRuler {
    std::unique_ptr<TForm1> Form;
    TZelkGraphicRuler* Ruler = nullptr;

    TDemoRuler(std::int32_t length, bool vertical) {
        Form = vertical ? MakeDemoWindow(400, length + kSideInset) : MakeDemoWindow(length, 400);
        Ruler = vertical ? Form->ZelkGraphicRuler2 : Form->ZelkGraphicRuler1;
    }
    bool Sized(std::int32_t length, bool vertical) const {
        return vertical ? Ruler->Height() == length && Ruler->Width() == kThickness
                        : Ruler->Width() == length && Ruler->Height() == kThickness;
    }
    std::size_t BufferBytes() const {
        return static_cast<std::size_t>(Ruler->Width()) * static_cast<std::size_t>(Ruler->Height()) * 3;
    }
};

// Seconds of RebuildAndPresent by length, measured in this run, for the step series' comparison.
std::map<std::pair<std::int32_t, bool>, double>& RebuildSeconds() {
    static std::map<std::pair<std::int32_t, bool>, double> measured;
    return measured;
}

void RebuildAndPresent(benchmark::State& state, std::int32_t length, bool vertical) {
    const double peer = PeerSeconds(length, vertical);
#if ZELK_BENCH_CAIRO
    const double cairo = CairoPeerSeconds(length, vertical);
#endif
    TDemoRuler demo(length, vertical);
    if (!demo.Sized(length, vertical)) {
        state.SkipWithError("the demo window did not give the ruler the asked size");
        return;
    }
    demo.Ruler->RebuildBuffer();  // fonts realised, glyphs rasterised
    const std::size_t rasterised = GlyphRasterisationCount();
    const double seconds = RunAgainstFloor(state, demo.BufferBytes(), [&] {
        demo.Ruler->RebuildBuffer();
        benchmark::ClobberMemory();
    });
    if (seconds > 0) RebuildSeconds()[{length, vertical}] = seconds;
    if (seconds > 0 && peer > 0) state.counters["peer_ratio"] = seconds / peer;
#if ZELK_BENCH_CAIRO
    if (seconds > 0 && cairo > 0) state.counters["cairo_ratio"] = seconds / cairo;
#endif
    state.counters["glyphs_rasterised"] = static_cast<double>(GlyphRasterisationCount() - rasterised);
}

// The same rebuild with big steps of 1, 2 and 5, which measures the numbers to keep them apart;
// series_ratio is its time over the powers of ten's in the same run.
void RebuildOneTwoFive(benchmark::State& state, std::int32_t length, bool vertical) {
    TDemoRuler demo(length, vertical);
    demo.Ruler->SetStepSeries(rsOneTwoFive);
    const double seconds = RunAgainstFloor(state, demo.BufferBytes(), [&] {
        demo.Ruler->RebuildBuffer();
        benchmark::ClobberMemory();
    });
    const auto powers = RebuildSeconds().find({length, vertical});
    if (seconds > 0 && powers != RebuildSeconds().end()) state.counters["series_ratio"] = seconds / powers->second;
}

// A peer's drawing of the picture (DrawPeerRuler, DrawCairoRuler).
void Peer(benchmark::State& state, std::int32_t length, bool vertical, void (*draw)(std::int32_t, bool)) {
    draw(length, vertical);
    RunAgainstFloor(state, static_cast<std::size_t>(length) * kThickness * 3, [&] {
        draw(length, vertical);
        benchmark::ClobberMemory();
    });
}

// Two positions taken in turn, so every move really moves the line.
void TrackMove(benchmark::State& state, std::int32_t length) {
    TDemoRuler demo(length, false);
    if (!demo.Sized(length, false)) {
        state.SkipWithError("the demo window did not give the ruler the asked size");
        return;
    }
    TRulerTrack* track = demo.Ruler->Track();
    std::int32_t position = length / 3;
    RunAgainstFloor(
        state, demo.BufferBytes(),
        [&] {
            position ^= 1;
            track->SetPosition(position);
            demo.Ruler->Refresh();
            benchmark::ClobberMemory();
        },
        TFloorKind::CopyOnly);
}

// The demo's top ruler with its indent far before its first pixel: up to about a million ticks
// before the ruler are added up one by one, farther ones skipped. MinPixelsPerBigStep 1 puts ten
// ticks on every pixel, so -100000 is the most the walk adds up.
void RebuildFarIndent(benchmark::State& state, std::int32_t indent, std::int32_t minPixelsPerBigStep) {
    TDemoRuler demo(963, false);
    demo.Ruler->SetMinPixelsPerBigStep(minPixelsPerBigStep);
    demo.Ruler->SetIdentStart(indent);
    RunAgainstFloor(state, demo.BufferBytes(), [&] {
        demo.Ruler->RebuildBuffer();
        benchmark::ClobberMemory();
    });
}

const bool registered = [] {
    for (const std::int32_t width : {257, 963, 1920, 3840}) {
        benchmark::RegisterBenchmark(Named("RebuildAndPresent", width, false).c_str(),
                                     [width](benchmark::State& s) { RebuildAndPresent(s, width, false); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("RebuildOneTwoFive/1920", [](benchmark::State& s) { RebuildOneTwoFive(s, 1920, false); })
        ->Unit(benchmark::kMicrosecond);
    for (const std::int32_t height : {564, 1038, 2118}) {
        benchmark::RegisterBenchmark(Named("RebuildAndPresent", height, true).c_str(),
                                     [height](benchmark::State& s) { RebuildAndPresent(s, height, true); })
            ->Unit(benchmark::kMicrosecond);
    }
    std::vector<std::pair<const char*, void (*)(std::int32_t, bool)>> peers{{"QPainterPeer", DrawPeerRuler}};
#if ZELK_BENCH_CAIRO
    peers.emplace_back("CairoPeer", DrawCairoRuler);
#endif
    for (const auto& [name, draw] : peers) {
        for (const auto& [length, vertical] : {std::pair{257, false}, std::pair{963, false}, std::pair{1920, false},
                                               std::pair{3840, false}, std::pair{564, true}, std::pair{1038, true},
                                               std::pair{2118, true}}) {
            benchmark::RegisterBenchmark(Named(name, length, vertical).c_str(),
                                         [length, vertical, draw](benchmark::State& s) {
                                             Peer(s, length, vertical, draw);
                                         })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (const std::int32_t width : {257, 963, 1920, 3840}) {
        benchmark::RegisterBenchmark(Named("TrackMove", width, false).c_str(),
                                     [width](benchmark::State& s) { TrackMove(s, width); })
            ->Unit(benchmark::kMicrosecond);
    }
    for (const auto& [indent, minPixels] : {std::pair{-3000, 50}, std::pair{-100000, 50}, std::pair{-100000, 1},
                                            std::pair{std::numeric_limits<std::int32_t>::min(), 1}}) {
        const std::string name = "RebuildFarIndent/" + std::to_string(indent) + "/" + std::to_string(minPixels);
        benchmark::RegisterBenchmark(name.c_str(), [indent, minPixels](benchmark::State& s) {
            RebuildFarIndent(s, indent, minPixels);
        })->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
