// The memory-bandwidth floor of a benchmark: the time it takes to fill and then copy as many
// bytes as the benchmark's work touches. Each benchmark reports floor_ratio, its own time per
// iteration over that floor, so results compare across machines.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

// This thread's processor time: on a shared machine it counts only the work itself, so a ratio of
// two such times holds steady while other programs compete for the cores.
struct TThreadClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<TThreadClock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec));
    }
};

// What a floor measures: a fill and a copy, or a copy alone (a present only moves pixels).
enum class TFloorKind { FillAndCopy, CopyOnly };

// Seconds for one memset plus one memcpy of bytes bytes (or the memcpy alone), measured now: the
// best of several timed batches, with the buffers warm.
inline double MeasureFloor(std::size_t bytes, TFloorKind kind) {
    std::vector<unsigned char> from(std::max<std::size_t>(bytes, 1)), to(from.size());
    using Clock = TThreadClock;
    const bool fill = kind == TFloorKind::FillAndCopy;
    const auto pass = [&](int value) {
        if (fill) {
            std::memset(from.data(), value, bytes);
        } else {
            from[static_cast<std::size_t>(value) % from.size()] = static_cast<unsigned char>(value);
        }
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
    return best;
}

// The floor for a size and kind: the lowest measured in this run so far. On a shared machine a
// measurement can only come out slow, never fast (a virtual processor that is held up for a few
// milliseconds still counts as running), so the lowest is the one to trust.
inline double& KnownFloor(std::size_t bytes, TFloorKind kind) {
    static std::map<std::pair<std::size_t, TFloorKind>, double> lowest;
    return lowest[{bytes, kind}];
}

inline double FloorSeconds(std::size_t bytes, TFloorKind kind = TFloorKind::FillAndCopy) {
    double& known = KnownFloor(bytes, kind);
    const double now = MeasureFloor(bytes, kind);
    if (known == 0 || now < known) known = now;
    return known;
}

// Seconds one call of body takes: the best of several timed batches, each long enough that the
// clock's resolution does not count. For the peers, which every benchmark of a size relates to.
template <class Body>
double BestSecondsOf(Body&& body) {
    using Clock = TThreadClock;
    body();  // fonts and glyph caches warm
    int repetitions = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < repetitions; ++i) body();
        if (Clock::now() - start > std::chrono::milliseconds(5) || repetitions >= (1 << 20)) break;
        repetitions *= 2;
    }
    double best = 0;
    for (int batch = 0; batch < 7; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < repetitions; ++i) body();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / repetitions;
        best = batch == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// Runs body once per iteration and reports floor_ratio for bytes bytes of work per iteration.
// Returns the seconds one iteration took on average (0 when none ran).
template <class Body>
double RunAgainstFloor(benchmark::State& state, std::size_t bytes, Body&& body,
                       TFloorKind kind = TFloorKind::FillAndCopy) {
    FloorSeconds(bytes, kind);
    const auto start = TThreadClock::now();
    for (auto _ : state) body();
    const double elapsed = std::chrono::duration<double>(TThreadClock::now() - start).count();
    // Measured before and after the benchmark, so one disturbed measurement does not set the ratio.
    const double floor = FloorSeconds(bytes, kind);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    if (state.iterations() <= 0) return 0;
    const double perIteration = elapsed / static_cast<double>(state.iterations());
    if (floor > 0) state.counters["floor_ratio"] = perIteration / floor;
    return perIteration;
}
