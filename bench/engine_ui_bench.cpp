/*
 * Times the UI on one canvas, which each benchmark builds afresh before its loop. The first two
 * call UiSystem directly, so the rest of a frame stays out of their figures. The third steps the
 * whole runtime while a scripted touch moves.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// A canvas of 500 graphics: 50 panels in a grid, each with a stretched background child,
// a button and seven icons.
struct BigCanvas {
    Runtime rt;
    ScriptedInputSource* input;
    Canvas* canvas;

    BigCanvas() {
        input = &rt.System<InputSystem>().UseScriptedSource();
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
        auto* root = go->transformAs<RectTransform>();
        // Each panel brings ten Images: its own, the background, the button and seven icons. 50 x
        // 10 gives the 500 that the item count below repeats as a literal, so change both
        // together.
        for (int p = 0; p < 50; ++p) {
            auto* panel =
                GameObject::CreateWith<RectTransform>("panel", root)->transformAs<RectTransform>();
            // Ten columns by five rows; the row relies on integer division. Panel 23 is column 3,
            // row 2: anchors (0.3, 0.4) to (0.4, 0.6).
            panel->SetAnchors({(p % 10) / 10.0f, (p / 10) / 5.0f},
                              {(p % 10 + 1) / 10.0f, (p / 10 + 1) / 5.0f});
            panel->SetSizeDelta({-8, -8});
            panel->gameObject()->AddComponent<Image>();
            auto* bg =
                GameObject::CreateWith<RectTransform>("bg", panel)->transformAs<RectTransform>();
            bg->SetAnchors({0, 0}, {1, 1});
            bg->SetSizeDelta({-4, -4});
            bg->gameObject()->AddComponent<Image>()->SetRaycastTarget(false);
            auto* btn =
                GameObject::CreateWith<RectTransform>("btn", panel)->transformAs<RectTransform>();
            btn->SetAnchors({0, 0}, {1, 0.3f});
            btn->gameObject()->AddComponent<Image>();
            btn->gameObject()->AddComponent<Button>();
            for (int i = 0; i < 7; ++i) {
                auto* icon = GameObject::CreateWith<RectTransform>("icon", panel)
                                 ->transformAs<RectTransform>();
                icon->SetAnchors({i / 7.0f, 0.5f}, {i / 7.0f, 0.5f});
                icon->SetPivot({0, 0.5f});
                icon->SetSizeDelta({16, 16});
                // Turned by 0 to 60 degrees across the row, so the icons are not all axis-aligned
                // rectangles.
                icon->SetLocalEulerAngles({0, 0, 10.0f * i});
                icon->gameObject()->AddComponent<Image>();
            }
        }
        // Taken here so that the new objects' first frame falls outside every timed loop.
        rt.Step();
    }
};

}  // namespace

// Re-layout of every rect after a screen change (2400 x 1080 and back), then a hit test.
static void BM_CanvasLayoutAndHitTest500(benchmark::State& state) {
    BigCanvas c;
    UiSystem& ui = UiSystem::Get();
    bool wide = false;
    for (auto _ : state) {
        // Flipped each time, so no two successive iterations ask for the same width and a layout
        // is never repeated unchanged.
        wide = !wide;
        c.input->SetScreenSize(wide ? 2400.0f : 1920.0f, 1080);
        // Called by hand, ahead of the UI update, because this loop steps no whole frame.
        c.rt.System<InputSystem>().OnInput(c.rt);
        ui.Update();
        benchmark::DoNotOptimize(ui.Raycast({1203, 611}));
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_CanvasLayoutAndHitTest500);

// A hit test that misses every target: all 500 graphics are tested.
static void BM_CanvasHitTestMiss500(benchmark::State& state) {
    BigCanvas c;
    UiSystem& ui = UiSystem::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.Raycast({-10, -10}));
}
BENCHMARK(BM_CanvasHitTestMiss500);

// A whole frame with a finger dragging across the canvas.
static void BM_CanvasFrameWithDrag500(benchmark::State& state) {
    BigCanvas c;
    // The press gets its own frame before timing; finger 0 is never lifted, so the loop sees only
    // moves.
    c.input->TouchDown(0, {100, 100});
    c.rt.Step();
    float x = 100;
    for (auto _ : state) {
        // Runs 100, 107 and so on to 1801, the first value above 1800, then returns to 100: a
        // cycle of 244 positions.
        x = x > 1800 ? 100 : x + 7;
        c.input->TouchMove(0, {x, 500});
        c.rt.Step();
    }
}
BENCHMARK(BM_CanvasFrameWithDrag500);
