/*
 * Times the tween pass alone: the tweens and one full step are made before the loop, and each
 * iteration then opens a clock frame and calls OnTweens directly, so no other system's work is
 * counted.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

// One tween pass over 1,000 endless scale tweens and 100 endless two-step sequences.
static void BM_TweenPass(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 1000; ++i) {
        DOScale(GameObject::Create("o")->transform(), 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 100; ++i) {
        Transform* t = GameObject::Create("s")->transform();
        Sequence s = Sequence::Create();
        s.Append(DOMove(t, {1, 0, 0}, 0.5f)).Append(DOMove(t, {0, 0, 0}, 0.5f)).SetLoops(-1);
    }
    TweenSystem& tweens = rt.System<TweenSystem>();
    rt.Step();
    for (auto _ : state) {
        rt.clock().BeginFrame(20000);
        tweens.OnTweens(rt);
    }
    // A sequence counts as one item though it holds two moves: 1000 + 100 = 1100.
    state.SetItemsProcessed(state.iterations() * 1100);
}
BENCHMARK(BM_TweenPass);
