// Benchmarks that draw into a window need an X display. Without one they are skipped with a
// label rather than an error, so the smoke tests can fail on every real error (a benchmark
// whose set-up did not hold) while still running on a machine with no display.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

// True when there is no display: the benchmark has been marked skipped and must return.
inline bool SkippedWithoutDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return false;
    state.SetLabel("skipped: no X display (run under xvfb-run)");
    for (auto _ : state) {
    }
    return true;
}

}  // namespace bench
