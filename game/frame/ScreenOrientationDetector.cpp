/*
 * Runs one screen turn at a time and derives the panel scale and bar height from the screen's
 * size. Awake measures first, so readers have values before any turn. RotationScreen then raises
 * isRotation, asks the device to turn and starts SwitchRoutine, which waits, measures again, sends
 * OnScreenChanged and only then lowers the flag.
 */
#include "game/frame/ScreenOrientationDetector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

using engine::Log;
using engine::Screen;
using engine::ScreenOrientation;

namespace {

// Scale never shrinks panel content below a tenth, nor enlarges it.
constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 1.0f;

// In double, so that 2400 × 1080 gives 0.8 itself rather than the float just below it.
float ScaleFor(float w, float h) {
    // 1080 × 1920 gives 1.778 / 0.5625 = 3.16, which the callers clamp to 1.
    return static_cast<float>(double{ScreenOrientationDetector::kDefaultAspect} /
                              (double{w} / double{h}));
}

// Half of what a full-width 16:9 band leaves free: 1080 × 1920 has a band of 607.5, so (1 - 0.316)
// / 2 = 0.342. The result is 0 at 16:9 and negative on wider screens, -0.125 for 2400 × 1080.
float BlackYFor(float w, float h) {
    return static_cast<float>((1.0 - (double{w} * 9.0 / 16.0) / double{h}) * 0.5);
}

}  // namespace

engine::Ref<ScreenOrientationDetector> ScreenOrientationDetector::_instance;

ScreenOrientationDetector* ScreenOrientationDetector::Instance() {
    if (!_instance) {
        engine::GameObject* go = engine::GameObject::Create("ScreenOrientationDetector");
        _instance = go->AddComponent<ScreenOrientationDetector>();
        engine::DontDestroyOnLoad(go);
    }
    return _instance.get();
}

void ScreenOrientationDetector::Awake() {
    Measure();
}

void ScreenOrientationDetector::Start() {
    Log::Info("height: {0}, width: {1}", Screen::height(), Screen::width());
    SetScale();
    black_y = BlackYFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void ScreenOrientationDetector::Measure() {
    const int w = Screen::width(), h = Screen::height();
    scale = (w == defaultWidth && h == defaultHeight)
                ? 1.0f
                : std::clamp(ScaleFor(static_cast<float>(w), static_cast<float>(h)), kMinScale,
                             kMaxScale);
    black_y = BlackYFor(static_cast<float>(w), static_cast<float>(h));
}

void ScreenOrientationDetector::SetScale() {
    const int w = Screen::width(), h = Screen::height();
    if (w == defaultWidth && h == defaultHeight) {
        scale = 1.0f;
        return;
    }
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    scale = ScaleFor(static_cast<float>(w), static_cast<float>(h));
    Log::Info("height: {0}, width: {1}", h, w);
    Log::Info("width/height: {0}__defaultW/defaultH: {1}____scale: {2}", aspect, kDefaultAspect,
              scale);
    // Clamped after logging, so the log shows the raw ratio.
    scale = std::clamp(scale, kMinScale, kMaxScale);
}

void ScreenOrientationDetector::CameraBlack_y() {
    black_y = BlackYFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void ScreenOrientationDetector::RotationScreen(bool portrait) {
    // A request during a switch is dropped, not queued; the caller has to ask again.
    if (isRotation) {
        Log::Info("切换屏幕中，请等待");
        return;
    }
    // Raised before the signal, so a subscriber that asks for another turn from its handler is
    // refused.
    isRotation = true;
    OnScreenRotation(true);
    Screen::RequestOrientation(portrait ? ScreenOrientation::Portrait
                                        : ScreenOrientation::LandscapeLeft);
    // Set before the routine starts, because SwitchRoutine sends this field to the subscribers.
    isPortrait = portrait;
    StartCoroutine(SwitchRoutine(portrait));
}

engine::Routine ScreenOrientationDetector::SwitchRoutine(bool portrait) {
    const ScreenOrientation wanted =
        portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    // If the screen already has the wanted orientation the loop is skipped, yet the steps below
    // still run and subscribers are told.
    while (Screen::orientation() != wanted) {
        co_await engine::WaitForFixedUpdate();
        Log::Info(portrait ? "等待切换竖屏: {0}" : "等待切换横屏: {0}",
                  engine::ToString(Screen::orientation()));
    }
    co_await engine::WaitForSeconds(0.05);
    // Both values are refreshed before the signal, which carries the new scale and whose handlers
    // may read black_y.
    SetScale();
    CameraBlack_y();
    OnScreenChanged(isPortrait, scale);
    co_await engine::WaitForFixedUpdate();
    // Still raised while OnScreenChanged handlers run, so they cannot start a turn; lowered before
    // the last signal, so its handlers can.
    isRotation = false;
    OnScreenRotation(false);
}
