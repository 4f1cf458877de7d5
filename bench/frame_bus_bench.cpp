#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

using namespace engine;

namespace {

struct Listener : Component {
    float last = 0;
    void OnSlider(float v) { last = v; }
};

}  // namespace

// One raise of a one-argument key heard by ten listeners, count line included (into a sink that
// drops it, so the figure is the bus's own cost).
static void BM_RaiseOneArgumentTenListeners(benchmark::State& state) {
    Runtime rt;
    auto previous = Log::SetSink([](LogLevel, std::string_view) {});
    EventCenter& bus = EventCenter::Instance();
    bus.Clear();
    std::vector<Listener*> listeners;
    for (int i = 0; i < 10; ++i) {
        listeners.push_back(GameObject::Create("l")->AddComponent<Listener>());
        bus.AddListener(EventKeys::KeSan_GasSlider, listeners.back(), &Listener::OnSlider);
    }
    float v = 0;
    for (auto _ : state) {
        v += 0.001f;
        EventTriggerExt::TriggerEvent(listeners[0], EventKeys::KeSan_GasSlider, v);
        benchmark::DoNotOptimize(listeners[9]->last);
    }
    bus.Clear();
    Log::SetSink(std::move(previous));
}
BENCHMARK(BM_RaiseOneArgumentTenListeners);
