#include "game/cockpit/UI_Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace {
// Steps land on the nearest float to k / 50, so that forty steps down from 1 read exactly 0.2.
constexpr float kStepsPerUnit = 50.0f;
constexpr float kGridSnap = 1e-4f;
}  // namespace

void UI_Slider::Start() {
    value_add = 0.02f;
    slider = GetComponent<engine::Slider>();
    if (engine::Slider* s = slider.get())
        s->onValueChanged().AddListener([this](float) { OnValueChanged(); }, this);
}

void UI_Slider::OnValueChanged() {
    engine::Slider* s = slider.get();
    if (!s) return;
    value = s->value();
    value_move = value;
    OnValueAction.Invoke(value);
}

void UI_Slider::MoveValue(bool add) {
    float v = engine::Mathf::Clamp(value_move + (add ? value_add : -value_add), 0.0f, 1.0f);
    // Repeated float steps drift off the grid; a value dragged or tweened off it stays.
    float onGrid = std::round(v * kStepsPerUnit) / kStepsPerUnit;
    if (std::fabs(v - onGrid) < kGridSnap) v = onGrid;
    value_move = v;
    if (engine::Slider* s = slider.get()) s->SetValue(v);
}
