// The full-route exam sat whole, K303 to K316, by the end-to-end test's scripted learner on the
// real Subject 3 scene: once per car type, from the first question to the pull-over's result,
// with the whole cockpit, every judge, the course sensors and the car in each frame. Beside the
// wall time it reports the game time, the frames and the microseconds a frame, as counters and
// as one line on stderr; the log goes to a sink that drops it, so the figures are the route's
// and not the terminal's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/FreshData.h"
#include "content/scenes/SceneRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/frame/EventCenter.h"
#include "tests/subject3/FullRouteDriver.h"

using namespace engine;
using roaditemtest::FullRouteDriver;

namespace {

// Whether this build runs under AddressSanitizer, where a frame costs some ten times as much and
// the figures mean nothing: the automatic car's route (its D crawls at 3 km/h in an exam, some
// 170 000 frames) would then take minutes of the suite's smoke run.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
#else
constexpr bool kSanitizedBuild = false;
#endif

void BM_FullRoute(benchmark::State& state) {
    const bool manual = state.range(0) != 0;
    for (auto _ : state) {
        bench::FreshData data;
        Runtime rt;
        Log::SetSink([](LogLevel, std::string_view) {});
        EventCenter::Instance().Clear();
        ScriptedInputSource& input = rt.System<InputSystem>().UseScriptedSource();
        input.SetScreenSize(1920, 1080);
        UiSystem::Get();
        content::RegisterScenes(rt.scenes());
        rt.Step();
        FullRouteDriver::Open(rt, manual);
        FullRouteDriver driver(rt, input);
        const float gameStart = Time::time();
        const uint64_t frameStart = Time::frameCount();

        const auto wallStart = std::chrono::steady_clock::now();
        const bool sat = driver.Run();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

        // Only the route counts, not the scene's set-up or its teardown.
        state.SetIterationTime(wall);
        const double game = Time::time() - gameStart;
        const auto frames = static_cast<double>(Time::frameCount() - frameStart);
        state.counters["game_s"] = game;
        state.counters["frames"] = frames;
        state.counters["us_per_frame"] = frames > 0 ? wall * 1e6 / frames : 0;
        std::fprintf(stderr,
                     "full route, %s car: %.2f s wall, %.1f s game, %.0f frames, %.1f us a frame\n",
                     manual ? "manual" : "automatic", wall, game, frames,
                     frames > 0 ? wall * 1e6 / frames : 0);
        Time::SetTimeScale(1);
        EventCenter::Instance().Clear();
        Log::SetSink({});
        if (!sat) {
            // Outlives the driver: the error text is read after the run.
            static std::string why;
            why = driver.failure;
            state.SkipWithError(why.c_str());
            break;
        }
    }
}
// Under the sanitizers, where the automatic car's crawl would take minutes, the manual car only.
BENCHMARK(BM_FullRoute)
    ->ArgName("manual")
    ->Apply([](benchmark::internal::Benchmark* b) {
        b->Arg(1);
        if (!kSanitizedBuild) b->Arg(0);
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace
