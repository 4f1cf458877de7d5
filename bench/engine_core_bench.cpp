/*
 * Times three basic costs of the engine core: resuming waiting coroutines, updating components and
 * loading a scene. Each benchmark fills its own Runtime with about a thousand items outside the
 * timed loop, or registers a builder that the loop then runs.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Never finishes, so the same thousand routines are waiting again after every resume.
Routine Looper() {
    for (;;)
        co_await WaitForNextFrame();
}

struct Empty : Component {
    int n = 0;
    void Update() override { ++n; }
};

}  // namespace

// One frame with 1,000 routines waiting a frame each: the cost per resume.
static void BM_RoutineResume(benchmark::State& state) {
    Runtime rt;
    auto* host = GameObject::Create("host")->AddComponent<Empty>();
    for (int i = 0; i < 1000; ++i)
        host->StartCoroutine(Looper());
    for (auto _ : state)
        rt.scheduler().ResumeFrame(), rt.clock().BeginFrame(20000);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineResume);

static void BM_FrameOf1000Updates(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("o")->AddComponent<Empty>();
    // The first step is taken untimed, so work done once for new components stays out of the
    // result.
    rt.Step();
    for (auto _ : state)
        rt.Step();
}
BENCHMARK(BM_FrameOf1000Updates);

static void BM_SceneLoad1000Objects(benchmark::State& state) {
    Runtime rt;
    // One root, 100 groups and 900 leaves make 1001 objects.
    rt.scenes().Register(1, "Big", [] {
        GameObject* root = GameObject::Create("root");
        for (int i = 0; i < 100; ++i) {
            GameObject* g = GameObject::Create("group", root->transform());
            for (int k = 0; k < 9; ++k)
                GameObject::Create("leaf", g->transform())->AddComponent<Empty>();
        }
    });
    for (auto _ : state)
        rt.scenes().LoadNow(1);
}
BENCHMARK(BM_SceneLoad1000Objects);
