#include "game/cockpit/UI_Tutorial_Step.h"

#include "engine/core/Log.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {

constexpr std::string_view kOwner = "UI_Tutorial_Step";

void ShowChild(GameObject* panel, std::string_view name, bool on) {
    if (!panel) return;
    if (Transform* hand = part_lookup::Find(panel->transform(), name, kOwner))
        hand->gameObject()->SetActive(on);
}

}  // namespace

void UI_Tutorial_Step::Awake() {
    stepParent = part_lookup::Find(transform(), "BtnList", kOwner);
    if (Transform* mask = part_lookup::Find(transform(), "ImgMask", kOwner)) {
        objMask = mask->gameObject();
        objMask->SetActive(false);
    }
}

void UI_Tutorial_Step::ViewStepUI(int index) {
    for (size_t i = 0; i < objStep.size(); ++i)
        if (GameObject* panel = objStep[i].get()) panel->SetActive(static_cast<int>(i) == index);
    if (index != -1 && (index < 0 || static_cast<size_t>(index) >= objStep.size()))
        Log::Warning("{0}: no step panel {1}; all are hidden", kOwner, index);
    CloseHand(index);
}

void UI_Tutorial_Step::SetHands(int index, bool on) {
    const int n = static_cast<int>(objStep.size());
    if (index == kTwoHandStep && index < n) {
        GameObject* panel = objStep[static_cast<size_t>(index)].get();
        ShowChild(panel, "Imghand_left", on);
        ShowChild(panel, "Imghand_right", on);
    } else if (index >= 1 && index <= n - 2) {
        ShowChild(objStep[static_cast<size_t>(index)].get(), "Imghand", on);
    }
}

void UI_Tutorial_Step::ViewHand(int index) {
    SetHands(index, true);
}

void UI_Tutorial_Step::CloseHand(int index) {
    SetHands(index, false);
}

void UI_Tutorial_Step::Reset() {
    if (static_cast<size_t>(kTwoHandStep) < objStep.size())
        ShowChild(objStep[kTwoHandStep].get(), "Imghand_left", true);
    ViewStepUI(-1);
}
