// The drive scenes: one headless frame of the Subject 3 scene (the road course with its lanes,
// lines and signalled junction, the car driving in its lane under the driver's view, the whole
// in-drive interface and the following minimap), and a drive scene's build with its start-up
// frame (car created and set up, panels started).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/FreshData.h"
#include "content/scenes/DriveScenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace {

struct DriveScene {
    bench::FreshData data;
    Runtime rt;
    explicit DriveScene() {
        Log::SetSink([](LogLevel, std::string_view) {});
        EventCenter::Instance().Clear();
        rt.System<InputSystem>().UseScriptedSource().SetScreenSize(1920, 1080);
        UiSystem::Get();
        content::RegisterDriveScenes(rt.scenes());
        rt.Step();
    }
    ~DriveScene() {
        EventCenter::Instance().Clear();
        Log::SetSink({});
    }
};

template <typename... A, typename... U>
void Raise(EventKey<A...> key, const U&... args) {
    EventTriggerExt::TriggerEvent(nullptr, key, args...);
}

void PerFrame(benchmark::State& state, const char* name) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_KeMuSanFrame(benchmark::State& state) {
    DriveScene s;
    GameInfo::Instance()->modes = Mode::Training;
    GameInfo::Instance()->keSanPos = 4;
    s.rt.scenes().LoadNow(5);
    s.rt.RunFor(1.0);  // the driver is ready and the car placed
    Raise(EventKeys::HandleState, true);
    Raise(EventKeys::ShiftGears, CarGears::Twe);
    Raise(EventKeys::ClutchSlider, 1.0f);
    s.rt.RunFor(2.0);  // under way
    for (auto _ : state)
        s.rt.Step();
    PerFrame(state, "us_per_frame");
}
BENCHMARK(BM_KeMuSanFrame)->Unit(benchmark::kMicrosecond);

void BM_DriveSceneBuildAndStartUp(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    DriveScene s;
    GameInfo::Instance()->modes = Mode::Exam;
    for (auto _ : state) {
        s.rt.scenes().LoadNow(index);
        s.rt.Step();  // the start-up runs in the scene's first frame
    }
    PerFrame(state, "us_per_build");
}
BENCHMARK(BM_DriveSceneBuildAndStartUp)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
