// One frame of the animated driver in the default car: the steering pose from a wheel that
// keeps turning, then the animation phase (the driver's four layers, the car's parts, both grip
// markers, the hand followers, and the rig with both hands, both feet and the head aim). The
// head look is held on, so its constraint solves every frame. Reports microseconds and heap
// allocations per frame (there should be none).

#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/frame/EventCenter.h"
#include "game/vehicle/AnimatorControl_KeSan.h"
#include "game/vehicle/CarController.h"

using namespace engine;

namespace {

struct AvatarScene {
    Runtime rt;
    AnimatorControl_KeSan* driver = nullptr;
    float angle = 0;

    AvatarScene() {
        Log::SetSink([](LogLevel, std::string_view) {});
        EventCenter::Instance().Clear();
        content::RegisterCarTemplates(rt.templates());
        GameObject* pad = GameObject::Create("TestPad");
        pad->transform()->SetPosition({0, -0.5f, 0});
        pad->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        Template t = rt.templates().Find(content::CarTemplateName(content::kDefaultCarModel));
        GameObject* car = Instantiate(t);
        driver =
            car->transform()->Find("Car_Body")->gameObject()->GetComponent<AnimatorControl_KeSan>();
        rt.RunFor(1.0);  // the set-up
        // A gear change under way on the right hand, and the head held on its look.
        driver->PlayAnim(AnimType::ShiftGears);
        rt.RunFor(0.6);
        driver->rig_head->weight = 1;
    }
    ~AvatarScene() {
        EventCenter::Instance().Clear();
        Log::SetSink({});
    }

    void Frame() {
        angle = angle > 500 ? -500 : angle + 7;
        driver->sliderValue = angle;  // what the "CarWheelAngle" hook does
        driver->Update();
        rt.System<AnimationSystem>().OnAnimation(rt);
    }
};

}  // namespace

static void BM_DriverAvatarFrame(benchmark::State& state) {
    AvatarScene scene;
    for (int i = 0; i < 20; ++i)
        scene.Frame();
    const long before = bench::allocations.load();
    for (auto _ : state)
        scene.Frame();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) /
                                         static_cast<double>(state.iterations());
    state.counters["animators"] =
        static_cast<double>(scene.rt.System<AnimationSystem>().animatorCount());
}
BENCHMARK(BM_DriverAvatarFrame)->Unit(benchmark::kMicrosecond);
