// The memory-bandwidth floor of a benchmark: the time it takes to fill and then copy as many
// bytes as the benchmark's work touches. Each benchmark reports floor_ratio, its own time per
// iteration over that floor, so results compare across machines.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

// Seconds for one memset plus one memcpy of bytes bytes: the best of several timed batches, with
// the buffers warm. Measured once per size and remembered.
inline double FloorSeconds(std::size_t bytes) {
    static std::map<std::size_t, double> measured;
    if (const auto known = measured.find(bytes); known != measured.end()) return known->second;

    std::vector<unsigned char> from(std::max<std::size_t>(bytes, 1)), to(from.size());
    using Clock = std::chrono::steady_clock;
    const auto pass = [&](int value) {
        std::memset(from.data(), value, bytes);
        benchmark::ClobberMemory();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    };
    // Enough repetitions per batch to make the clock's resolution negligible.
    int repetitions = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < repetitions; ++i) pass(i);
        if (Clock::now() - start > std::chrono::microseconds(500) || repetitions >= (1 << 24)) break;
        repetitions *= 2;
    }
    double best = 0;
    for (int batch = 0; batch < 7; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < repetitions; ++i) pass(i);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / repetitions;
        best = batch == 0 ? seconds : std::min(best, seconds);
    }
    measured[bytes] = best;
    return best;
}

// Runs body once per iteration and reports floor_ratio for bytes bytes of work per iteration.
template <class Body>
void RunAgainstFloor(benchmark::State& state, std::size_t bytes, Body&& body) {
    const double floor = FloorSeconds(bytes);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0 && floor > 0) {
        state.counters["floor_ratio"] = elapsed / static_cast<double>(state.iterations()) / floor;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
