// One car on a course-sized static mesh with 200 trigger volumes: the cost of a physics step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// The rig lives with the engine tests; benchmarks are single sources, so it is compiled here.
#include "../tests/engine/BoxCarRig.cpp"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// A 200 m square of gently rolling ground in 2 m cells (20,000 triangles).
void BuildCourse() {
    const int n = 100;
    const float cell = 2.0f, half = n * cell * 0.5f;
    std::vector<Vector3> v;
    std::vector<int> tri;
    v.reserve((n + 1) * (n + 1));
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            float x = i * cell - half, z = j * cell - half;
            v.push_back({x, 0.02f * std::sin(x * 0.3f) * std::cos(z * 0.2f), z});
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            int a = i * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
            tri.insert(tri.end(), {a, b, d, a, d, c});
        }
    }
    GameObject::Create("Course")->AddComponent<MeshCollider>()->SetMesh(std::move(v),
                                                                        std::move(tri));
    // 200 check areas on a 20 x 10 grid, 9 m apart, the middle rows on the car's circle.
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 10; ++j) {
            GameObject* area = GameObject::Create("Area");
            area->transform()->SetPosition({(i - 9.5f) * 9, 0.5f, (j - 4.5f) * 9});
            auto* box = area->AddComponent<BoxCollider>();
            box->SetSize({4, 1, 4});
            box->SetIsTrigger(true);
        }
    }
}

}  // namespace

static void BM_CarOnCourseStep(benchmark::State& state) {
    Runtime rt;
    BuildCourse();
    rig::BoxCar car = rig::BoxCar::Build({0, 0.05f, -20});
    auto* driver = car.root->AddComponent<rig::BoxCarDriver>(car);
    driver->Creep(20, 960);
    driver->Steer(7);
    rt.RunFor(2.0);  // under way
    for (auto _ : state)
        rt.Step();
    state.counters["us_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CarOnCourseStep)->Unit(benchmark::kMicrosecond);
