// The car on a test pad, in first gear with the wheels turned and the guide lines shown: one
// whole frame (drive model, steering geometry, visuals, guide lines, the companions, render
// bookkeeping on the null backend) with its physics step, and the car's own per-frame work.

#include <benchmark/benchmark.h>

#include "content/vehicle/CarTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarLine.h"

using namespace engine;

namespace {

struct CarScene {
    Runtime rt;
    CarController* car = nullptr;

    CarScene() {
        // The turned wheels log their curve value every frame; keep it off the output.
        Log::SetSink([](LogLevel, std::string_view) {});
        EventCenter::Instance().Clear();
        content::RegisterCarTemplates(rt.templates());
        GameInfo::Instance()->modes = Mode::Exam;
        GameObject* pad = GameObject::Create("TestPad");
        pad->transform()->SetPosition({0, -0.5f, 0});
        pad->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        Template t = rt.templates().Find(content::CarTemplateName(content::kDefaultCarModel));
        car = Instantiate(t)->GetComponent<CarController>();
        CarMessage msg;
        msg.isC1 = true;
        EventTriggerExt::TriggerEvent(this, EventKeys::SetCarMsg, msg);
        rt.Step();
        EventTriggerExt::TriggerEvent(this, EventKeys::HandleState, true);
        EventTriggerExt::TriggerEvent(this, EventKeys::ShiftGears, CarGears::Three);
        EventTriggerExt::TriggerEvent(this, EventKeys::ClutchSlider, 1.0f);
        EventTriggerExt::TriggerEvent(this, EventKeys::CarViewLine, true);
        EventTriggerExt::TriggerEvent(this, EventKeys::CarWheelAngle, -200.0f);
        rt.RunFor(2.0);  // under way on a circle
    }
    ~CarScene() {
        EventCenter::Instance().Clear();
        Log::SetSink({});
    }
};

void Counters(benchmark::State& state) {
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_CarFrameWithPhysicsStep(benchmark::State& state) {
    CarScene scene;
    for (auto _ : state)
        scene.rt.Step();
    Counters(state);
}
BENCHMARK(BM_CarFrameWithPhysicsStep)->Unit(benchmark::kMicrosecond);

static void BM_CarControllerAndGuideLines(benchmark::State& state) {
    CarScene scene;
    CarLine* line = scene.car->carLine.get();
    for (auto _ : state) {
        scene.car->Update();
        line->Update();
    }
    Counters(state);
}
BENCHMARK(BM_CarControllerAndGuideLines)->Unit(benchmark::kMicrosecond);
