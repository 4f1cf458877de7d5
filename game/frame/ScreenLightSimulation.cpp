/*
 * Measures the canvas, works out how much height the bars take in portrait, and insets the listed
 * panels by half of that at each end. Start does this once from the screen's size, then each
 * completed switch reported by the detector repeats it. Measuring has to come before Layout, which
 * reads the stored canvas size.
 */
#include "game/frame/ScreenLightSimulation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "game/frame/ScreenOrientationDetector.h"

using engine::RectTransform;
using engine::Vector2;

void ScreenLightSimulation::Start() {
    TakeCanvasSize();
    Layout(engine::Screen::height() > engine::Screen::width());
    ScreenOrientationDetector::Instance()->OnScreenChanged.Add(
        this, &ScreenLightSimulation::OnScreenChanged);
}

void ScreenLightSimulation::OnDestroy() {
    // Existing, unlike Instance, does not create a new detector while objects are being torn down.
    if (ScreenOrientationDetector* d = ScreenOrientationDetector::Existing())
        d->OnScreenChanged.Remove(this, &ScreenLightSimulation::OnScreenChanged);
}

void ScreenLightSimulation::TakeCanvasSize() {
    auto* rect = gameObject()->transformAs<RectTransform>();
    // Without a RectTransform the last size stays; at the initial 0 × 0, Layout yields no inset.
    if (!rect) return;
    rect->EnsureLayout();
    canvasWidth = rect->rect().width;
    canvasHeight = rect->rect().height;
}

void ScreenLightSimulation::OnScreenChanged(bool isPortrait, float) {
    // The canvas has turned with the screen by the time a switch completes.
    TakeCanvasSize();
    Layout(isPortrait);
}

engine::Image* ScreenLightSimulation::MakeBar(const char* name, bool top) {
    auto* rect = engine::GameObject::CreateWith<RectTransform>(name, transform())
                     ->transformAs<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    // The bar is anchored to the whole canvas, so its offsets cut away the rest: the top bar's
    // lower side rises by `edge`, leaving offset_y / 2.
    const float edge = canvasHeight - offset_y * 0.5f;
    rect->SetOffsetMin({0, top ? edge : 0});
    rect->SetOffsetMax({0, top ? 0 : -edge});
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color::black());
    return image;
}

void ScreenLightSimulation::Layout(bool portrait) {
    if (portrait) {
        // A 1080 × 1920 screen gives a canvas of 1920 × 3413.3: the band is 1920² / 3413.3 = 1080,
        // offset_y 2333.3 and each bar 1166.7. The height test avoids a division by zero.
        offset_y = canvasHeight -
                   std::min(canvasHeight > 0 ? canvasWidth * canvasWidth / canvasHeight : 0.0f,
                            kBandHeight);
        if (!imgUp) imgUp = MakeBar("ImgUp", true);
        if (!imgDown) imgDown = MakeBar("ImgDown", false);
        imgUp->gameObject()->SetActive(true);
        imgDown->gameObject()->SetActive(true);
    } else {
        offset_y = 0.0f;
        if (imgUp) imgUp->gameObject()->SetActive(false);
        if (imgDown) imgDown->gameObject()->SetActive(false);
    }
    // Set, never added to: a second switch to portrait must not inset the panels twice.
    const float inset = offset_y * 0.5f;
    for (const auto& panel : uiPanels) {
        if (!panel) continue;
        panel->SetOffsetMin({panel->offsetMin().x, inset});
        panel->SetOffsetMax({panel->offsetMax().x, -inset});
    }
}
