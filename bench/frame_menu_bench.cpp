// The menu scene: building "Main" with its first frame (the pictures are painted once per
// process, so the first build also pays for painting them; the figure is the steady one) and
// one frame of the menu at rest with the preview camera filming, on the null backend.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "content/menu/MenuSprites.h"
#include "content/scenes/SceneRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Host.h"
#include "game/frame/AppUtil.h"

using namespace engine;

namespace {

// A settings file is not needed: the menu falls back to its defaults without one.
void QuietAndFresh() {
    Log::SetSink([](LogLevel, std::string_view) {});
    setenv("DRIVESIM_DATA_DIR", "/tmp/drivesim-menu-bench-none", 1);
}

void BM_BuildMainWithFirstFrame(benchmark::State& state) {
    QuietAndFresh();
    {
        Runtime warm;
        content::MenuArt();  // painted once per process, as in the game
    }
    for (auto _ : state) {
        auto rt = std::make_unique<Runtime>();
        content::RegisterScenes(rt->scenes());
        rt->scenes().LoadNow(content::kMainSceneIndex);
        rt->Step();
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildMainWithFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    QuietAndFresh();
    Runtime rt;
    content::RegisterScenes(rt.scenes());
    rt.scenes().LoadNow(content::kMainSceneIndex);
    rt.System<HostBridge>().Deliver(AppUtil::kObjectName, AppUtil::kReceiveMethod, "a|b|2|d|e|f");
    rt.RunFrames(20);
    for (auto _ : state)
        rt.Step();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
