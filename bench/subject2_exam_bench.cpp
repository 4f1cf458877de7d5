// A Subject 2 exam frame: the scene on the test ground, the car driving through the S-curve in
// second gear with the wheel turned, the S-curve's judge watching (stop check, fail check,
// its edge lines and areas in the physics step), the whole in-drive interface. 200 frames: the
// circling car reaches an edge line of the curve after about 240.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/FreshData.h"
#include "content/scenes/SceneRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameController_KeMuEr.h"
#include "game/frame/GameInfo.h"
#include "game/subject2/Z_Exam_QXZW.h"
#include "game/vehicle/CarController.h"

using namespace engine;

namespace {

template <typename... A, typename... U>
void Raise(EventKey<A...> key, const U&... args) {
    EventTriggerExt::TriggerEvent(nullptr, key, args...);
}

void BM_KeErExamFrame(benchmark::State& state) {
    bench::FreshData data;
    Runtime rt;
    Log::SetSink([](LogLevel, std::string_view) {});
    EventCenter::Instance().Clear();
    rt.System<InputSystem>().UseScriptedSource().SetScreenSize(1920, 1080);
    UiSystem::Get();
    content::RegisterScenes(rt.scenes());
    rt.Step();
    GameInfo* info = GameInfo::Instance();
    info->modes = Mode::Exam;
    info->isLeftRoad = true;
    info->keErPos = 2;
    info->keErNumb = 2;
    rt.scenes().LoadNow(3);
    rt.RunFor(0.5);
    Raise(EventKeys::HandleState, true);
    Raise(EventKeys::ShiftGears, CarGears::Twe);
    Raise(EventKeys::ClutchSlider, 1.0f);
    rt.RunFor(1.0);  // under way towards the start area
    Raise(EventKeys::CarWheelAngle, -60.0f);
    auto* judge = GameController_KeMuEr::GetInstance()->examList[2]->GetComponent<Z_Exam_QXZW>();
    judge->Part1();  // the stop check armed
    for (auto _ : state)
        rt.Step();
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (judge->ended()) state.SkipWithError("the judge ended while measured");
    EventCenter::Instance().Clear();
    Log::SetSink({});
}
BENCHMARK(BM_KeErExamFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
