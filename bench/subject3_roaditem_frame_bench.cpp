// A road item's judge at work: one headless frame with its physics step of the Subject 3 scene
// on the full road course, the school-zone judge checking the car's speed every frame and
// listening on the bus, the car creeping through the zone in first gear in its lane towards
// the judge's check area. Beside it the same drive in free training, without an item, shows
// what the judge and its checklist add to the frame, and the heap allocations per frame of
// each (the judge should add none).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCount.h"
#include "bench/FreshData.h"
#include "content/scenes/DriveScenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/RoadJudgeFrame.h"

using namespace engine;

namespace {

// The school zone's item and its objects' index.
constexpr int kItemIndex = 8;
// Frames measured: 50 s of creeping at 1 km/h stays short of the check area.
constexpr int kFrames = 2500;

void BM_RoadItemJudgeFrame(benchmark::State& state) {
    const bool exam = state.range(0) == 1;
    state.SetLabel(exam ? "judge running" : "no item");
    bench::FreshData data;
    Log::SetSink([](LogLevel, std::string_view) {});
    EventCenter::Instance().Clear();
    {
        Runtime rt;
        rt.System<InputSystem>().UseScriptedSource().SetScreenSize(1920, 1080);
        UiSystem::Get();
        content::RegisterDriveScenes(rt.scenes());
        rt.Step();
        GameInfo* info = GameInfo::Instance();
        info->modes = exam ? Mode::Exam : Mode::Training;
        info->isAllExam = false;
        info->keSanNumb = info->keSanPos = kItemIndex;
        rt.scenes().LoadNow(5);
        rt.RunFor(1.0);  // the driver is ready, the item started
        auto* gc = GameController_KeMuSan::GetInstance();
        auto* judge = gc->examList[kItemIndex]->GetComponent<RoadJudgeFrame>();
        while (exam && !judge->isCheck)
            rt.Step();
        if (!exam) {
            // The drive-off the judge would make.
            EventCenter& bus = EventCenter::Instance();
            bus.TriggerEvent(EventKeys::HandleState, true);
            bus.TriggerEvent(EventKeys::ShiftGears, CarGears::One);
            bus.TriggerEvent(EventKeys::ClutchSlider, 1.0f);
        }
        rt.RunFor(2.0);  // driven off
        const long before = bench::allocations.load();
        for (auto _ : state)
            rt.Step();
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::allocations.load() - before) /
            static_cast<double>(state.iterations());
        state.counters["us_per_frame"] =
            benchmark::Counter(static_cast<double>(state.iterations()),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["checking"] = judge->isCheck && Time::timeScale() > 0 ? 1 : 0;
    }
    EventCenter::Instance().Clear();
    Log::SetSink({});
}
BENCHMARK(BM_RoadItemJudgeFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
