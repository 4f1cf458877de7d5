// A Subject 3 sized course: 300 lane areas, 300 painted-line strips and four signalled
// junctions; the car's tagged colliders on a kinematic body inside two lane areas, on a line
// and in a junction approach, with its lane tracker. The cost of one frame with one physics
// step: the physics step with its trigger reports, the bus raises they make, the tracker and
// the 48 traffic lights.

#include <benchmark/benchmark.h>

#include <string>

#include "content/course/CourseBuilder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/course/CarPosMsg.h"
#include "game/frame/EventCenter.h"

using namespace engine;

namespace {

// Ten parallel roads along +Z, 40 m apart, each of ten 20 m segments with three lanes, the two
// dividers and the edge line: 300 lanes and 300 strips. A junction at the far end of four of
// the roads; the first one's up approach covers the car.
content::CourseDesc Course() {
    content::CourseDesc d;
    d.name = "Bench";
    for (int road = 0; road < 10; ++road) {
        float x0 = road * 40.0f;
        for (int seg = 0; seg < 10; ++seg) {
            float z0 = seg * 20.0f, z1 = z0 + 20;
            std::string tag = std::to_string(road) + "_" + std::to_string(seg);
            const CarLineType types[3] = {CarLineType::Left, CarLineType::Center,
                                          CarLineType::Right};
            for (int lane = 0; lane < 3; ++lane) {
                float x = x0 + 1.75f + lane * 3.5f;
                d.lanes.push_back({"Lane" + tag + "_" + std::to_string(lane),
                                   types[lane],
                                   {x, 0, z0},
                                   {x, 0, z1}});
            }
            d.lines.push_back(
                {"OneToTwe" + tag, RoadLineType::OneToTwe, {x0 + 3.5f, 0, z0}, {x0 + 3.5f, 0, z1}});
            d.lines.push_back(
                {"TweToThere" + tag, RoadLineType::TweToThere, {x0 + 7, 0, z0}, {x0 + 7, 0, z1}});
            d.lines.push_back(
                {"OutLine" + tag, RoadLineType::OutLine, {x0 + 10.5f, 0, z0}, {x0 + 10.5f, 0, z1}});
        }
    }
    for (int k = 0; k < 4; ++k) {
        content::JunctionDesc j;
        j.name = "Junction" + std::to_string(k);
        float x = k * 40.0f + 5.25f, z = k == 0 ? 60.0f : 215.0f;
        j.up = content::ApproachDesc{{x, 0, z}, 0};
        j.down = content::ApproachDesc{{x, 0, z + 30}, 180};
        j.left = content::ApproachDesc{{x - 20, 0, z + 15}, 90};
        j.right = content::ApproachDesc{{x + 20, 0, z + 15}, 270};
        d.junctions.push_back(j);
    }
    return d;
}

// The car's collider set: body "car", bumper "carFront", four wheels, on a kinematic body.
GameObject* Car(Vector3 at) {
    ConstructionBatch batch;
    GameObject* root = GameObject::Create("Car");
    root->transform()->SetPosition(at);
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto part = [&](const char* name, Vector3 pos, Vector3 size) {
        GameObject* p = GameObject::Create(name, root->transform());
        p->SetTag(name);
        p->transform()->SetLocalPosition(pos);
        p->AddComponent<BoxCollider>()->SetSize(size);
    };
    part("car", {0, 0.75f, 0}, {1.7f, 0.9f, 4.2f});
    part("carFront", {0, 0.55f, 2.175f}, {1.6f, 0.3f, 0.15f});
    const char* wheels[4] = {"wheel_F_L", "wheel_F_R", "wheel_B_L", "wheel_B_R"};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(wheels[i], root->transform());
        w->SetTag(wheels[i]);
        w->transform()->SetLocalPosition(
            {(i % 2 == 0 ? -0.75f : 0.75f), 0.43f, (i < 2 ? 1.3f : -1.3f)});
        w->AddComponent<WheelCollider>()->SetRadius(0.33f);
    }
    root->AddComponent<CarPosMsg>();
    return root;
}

}  // namespace

static void BM_CourseStepWithCarInside(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});  // the bus logs some raises
    EventCenter::Instance().Clear();
    {
        Runtime rt;
        content::BuildCourse(Course());
        // Straddling lanes 1 and 2 of the first road, on their divider, in the first approach.
        GameObject* car = Car({3.9f, 0, 45});
        auto* body = car->GetComponent<Rigidbody>();
        rt.RunFrames(5);
        int i = 0;
        for (auto _ : state) {
            body->MovePosition({3.9f, 0, 45 + 0.2f * static_cast<float>(i++ % 5)});
            rt.Step();
        }
        auto* pos = car->GetComponent<CarPosMsg>();
        if (!pos->currentArea || !pos->isCrimping) state.SkipWithError("the car is not inside");
        state.counters["us_per_step"] =
            benchmark::Counter(static_cast<double>(state.iterations()),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    EventCenter::Instance().Clear();
    Log::SetSink({});
}
BENCHMARK(BM_CourseStepWithCarInside)->Unit(benchmark::kMicrosecond);
