// The Subject 2 test ground with the default car standing in the S-curve, every item's exam
// areas of both courses switched on (more than any one exam has): one frame with its physics
// step, and the same frame on a flat pad without the ground, to see what the ground's sensors
// add.

#include <benchmark/benchmark.h>

#include "content/subject2/TestGround.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/vehicle/CarController.h"

using namespace engine;

namespace {

// The constructor does all the set-up and leaves the car under way, so the benchmark loop has only
// rt.Step() left to time. rt is a member and so exists before the constructor body creates objects
// in it.
struct GroundScene {
    Runtime rt;
    CarController* car = nullptr;

    explicit GroundScene(bool withGround) {
        Log::SetSink([](LogLevel, std::string_view) {});
        EventCenter::Instance().Clear();
        content::RegisterCarTemplates(rt.templates());
        Vector3 at{0, 0, 0};
        float heading = 0;
        if (withGround) {
            content::TestGroundParents parents;
            {
                // The batch closes with this block, so the parents are complete before the ground
                // is built under them.
                ConstructionBatch batch;
                parents.world = GameObject::Create("Course")->transform();
                Transform* exam = GameObject::Create("examParent")->transform();
                for (auto& e : parents.exam)
                    e = GameObject::Create("Exam", exam)->transform();
            }
            const content::BuiltTestGround built =
                content::BuildTestGroundForCar(content::kDefaultCarModel, parents);
            const content::CourseFrame pose = built.items[0][2].startPose;
            at = pose.origin;
            heading = pose.heading;
        } else {
            GameObject* pad = GameObject::Create("TestPad");
            // The box is 1 high and centred at -0.5, which puts its top face at y = 0, the height
            // at which the car is placed in this case.
            pad->transform()->SetPosition({0, -0.5f, 0});
            pad->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        }
        Template t = rt.templates().Find(content::CarTemplateName(content::kDefaultCarModel));
        GameObject* go = Instantiate(t);
        go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
        car = go->GetComponent<CarController>();
        CarMessage msg;
        msg.isC1 = true;
        EventTriggerExt::TriggerEvent(this, EventKeys::SetCarMsg, msg);
        // One frame runs between the car message and the driving controls, so the new car has been
        // through a step before they arrive.
        rt.Step();
        EventTriggerExt::TriggerEvent(this, EventKeys::HandleState, true);
        EventTriggerExt::TriggerEvent(this, EventKeys::ShiftGears, CarGears::One);
        EventTriggerExt::TriggerEvent(this, EventKeys::ClutchSlider, 1.0f);
        rt.RunFor(3.0);  // creeping into the curve
    }
    // This body runs before rt is destroyed, so the bus is emptied while the car and the ground
    // still exist.
    ~GroundScene() {
        EventCenter::Instance().Clear();
        Log::SetSink({});
    }
};

void Run(benchmark::State& state, bool withGround) {
    GroundScene scene(withGround);
    for (auto _ : state)
        scene.rt.Step();
    // The inverted rate is seconds per frame, printed with an SI suffix: 1000 frames in 0.25 s
    // give 0.00025, shown as 250u.
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_FrameOnTheTestGround(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_FrameOnTheTestGround)->Unit(benchmark::kMicrosecond);

// Same car, controls and three-second run-up as above, so the difference between the two results
// is what the ground costs.
static void BM_FrameOnAFlatPad(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_FrameOnAFlatPad)->Unit(benchmark::kMicrosecond);
