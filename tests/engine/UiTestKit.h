#pragma once
// Shared set-up of the UI tests: a runtime with a scripted input source and one canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

namespace uitest {

using namespace engine;

// Records the pointer events its object receives, as "down:<id>", "up:<id>", "click:<id>".
struct PressRecorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData& e) override {
        events.push_back("down:" + std::to_string(e.pointerId));
    }
    void OnPointerUp(PointerEventData& e) override {
        events.push_back("up:" + std::to_string(e.pointerId));
    }
    void OnPointerClick(PointerEventData& e) override {
        events.push_back("click:" + std::to_string(e.pointerId));
    }
};

struct UiFixture : ::testing::Test {
    Runtime rt;
    ScriptedInputSource* input = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;

    UiFixture() {
        input = &rt.System<InputSystem>().UseScriptedSource();
        UiSystem::Get();
    }

    // A canvas over a screen of the given size, scaled from 1920 x 1080.
    void MakeCanvas(Vector2 screen = {1920, 1080}, float match = 0) {
        input->SetScreenSize(screen.x, screen.y);
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        root = go->transformAs<RectTransform>();
        rt.Step();
    }

    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos,
                                   Vector2 size) {
        auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return r;
    }
    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    }
    // Screen point of a rect's centre.
    static Vector2 Centre(RectTransform* r) { return r->worldRect().center(); }

    void Tap(int finger, Vector2 at) {
        input->TouchDown(finger, at);
        rt.Step();
        input->TouchUp(finger);
        rt.Step();
    }
};

inline void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace uitest
