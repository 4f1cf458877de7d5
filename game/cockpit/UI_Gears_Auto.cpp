/*
 * Moves an automatic gear lever, one move at a time. OnClickBtn_gears changes the pictures, starts
 * the knob's slide and stores the new gear at once; EndMove follows kMoveSeconds later, frees the
 * lever and sends ShiftGears. isRuning blocks taps in between, and noEvent carries the request for
 * a silent move across that delay.
 */
#include "game/cockpit/UI_Gears_Auto.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/cockpit/GateButtons.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

using namespace engine;

namespace {
constexpr float kMoveSeconds = 0.2f;
}

// Index 2 and any index outside 0 to 3 give N.
CarGears UI_Gears_Auto::GearOf(int i) {
    switch (i) {
        case 0:
            return CarGears::P;
        case 1:
            return CarGears::R;
        case 3:
            return CarGears::D;
        default:
            return CarGears::N;
    }
}

void UI_Gears_Auto::Awake() {
    manualGears = CarGears::N;
    imgList.clear();
    if (Transform* parent = imgParent.get()) {
        for (int j = 0; j < parent->childCount(); ++j)
            imgList.emplace_back(parent->GetChild(j)->gameObject()->GetComponent<Image>());
    }
    BindGateButtons(btnParent.get(), gearsName, btnList, this,
                    [this](int j) { OnClickBtn_gears(j); });
}

void UI_Gears_Auto::OnClickBtn_gears(int i) {
    if (isRuning) return;
    isRuning = true;
    for (size_t j = 0; j < imgList.size(); ++j) {
        Image* img = imgList[j].get();
        if (!img) continue;
        // The chosen position shows its selected look, the others their normal one.
        const auto& looks = static_cast<int>(j) == i ? sprList_g : sprList_w;
        if (j < looks.size()) img->SetSprite(looks[j]);
    }
    if (i >= 0 && static_cast<size_t>(i) < imgList.size()) {
        Image* knob = currentImg.get();
        Image* target = imgList[static_cast<size_t>(i)].get();
        // Only the height changes, so the knob keeps its own x position.
        if (knob && target)
            DOMoveY(knob->transform(), target->transform()->position().y, kMoveSeconds);
    }
    manualGears = GearOf(i);
    // The handle is set down at the start of the move, before ShiftGears goes out.
    if (UI_Power_Auto* power = uI_Power.get())
        if (UI_Handle* h = power->handle.get()) h->SetDown();
    // The delay equals the slide time, so the gear is reported about when the knob arrives.
    Invoke(&UI_Gears_Auto::EndMove, kMoveSeconds);
}

void UI_Gears_Auto::EndMove() {
    isRuning = false;
    if (!noEvent)
        EventTriggerExt::TriggerEvent(this, EventKeys::ShiftGears, manualGears);
    else
        noEvent = false;
}

void UI_Gears_Auto::OnClickBtn_gearsNoEvent(int i) {
    if (isRuning) return;
    // Set only for a move that starts, so that no later "ShiftGears" is swallowed.
    noEvent = true;
    OnClickBtn_gears(i);
}

void UI_Gears_Auto::SetOneGears() {
    // From P, N or D this presses D. If the lever is already in D, the move still runs and
    // ShiftGears is sent again.
    if (manualGears != CarGears::R) OnClickBtn_gears(3);
}
