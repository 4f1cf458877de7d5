// The Subject 3 road course with the default car driving east in a lane of Road A, in
// reach of its dividers, lane areas and the first junction's approach: one frame with its
// physics step, the lane tracker and every traffic light.

#include <benchmark/benchmark.h>

#include "content/course/KeSanCourse.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/core/Engine.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/vehicle/CarController.h"

using namespace engine;

static void BM_FrameOnTheRoadCourse(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    EventCenter::Instance().Clear();
    {
        Runtime rt;
        content::RegisterCarTemplates(rt.templates());
        content::KeSanCourse course = content::BuildKeSanCourse(nullptr, {});
        if (!course.built) state.SkipWithError("no course");
        Template t = rt.templates().Find(content::CarTemplateName(content::kDefaultCarModel));
        GameObject* go = Instantiate(t);
        go->transform()->SetPositionAndRotation({-75, 0, -5.25f}, Quaternion::Euler(0, 90, 0));
        CarMessage msg;
        msg.isC1 = true;
        EventTriggerExt::TriggerEvent(&rt, EventKeys::SetCarMsg, msg);
        rt.Step();
        EventTriggerExt::TriggerEvent(&rt, EventKeys::HandleState, true);
        EventTriggerExt::TriggerEvent(&rt, EventKeys::ShiftGears, CarGears::One);
        EventTriggerExt::TriggerEvent(&rt, EventKeys::ClutchSlider, 1.0f);
        rt.RunFor(2.0);
        for (auto _ : state)
            rt.Step();
        state.counters["us_per_frame"] =
            benchmark::Counter(static_cast<double>(state.iterations()),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    EventCenter::Instance().Clear();
    Log::SetSink({});
}
BENCHMARK(BM_FrameOnTheRoadCourse)->Unit(benchmark::kMicrosecond);
