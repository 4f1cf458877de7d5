/*
 * Switches a list of instruction panels so that at most one shows, and the pointing hands inside
 * them separately. Awake looks the hands up once and keeps them in hands_, parallel to objStep, so
 * the panels must be set before it runs. ViewStepUI hides the hands of the panel it opens, so
 * ViewHand has to be called after it.
 */
#include "game/cockpit/UI_Tutorial_Step.h"

#include "engine/core/Log.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {

constexpr std::string_view kOwner = "UI_Tutorial_Step";

GameObject* FindHand(const GameObject* panel, std::string_view name) {
    Transform* hand = panel ? part_lookup::Find(panel->transform(), name, kOwner) : nullptr;
    return hand ? hand->gameObject() : nullptr;
}

}  // namespace

void UI_Tutorial_Step::Awake() {
    stepParent = part_lookup::Find(transform(), "BtnList", kOwner);
    if (Transform* mask = part_lookup::Find(transform(), "ImgMask", kOwner)) {
        objMask = mask->gameObject();
        objMask->SetActive(false);
    }
    // The first and the last step show no hand.
    const int n = static_cast<int>(objStep.size());
    hands_.assign(objStep.size(), Hands{});
    for (int i = 0; i < n; ++i) {
        GameObject* panel = objStep[static_cast<size_t>(i)].get();
        Hands& h = hands_[static_cast<size_t>(i)];
        // With 8 panels, steps 1 to 6 have hands: step 5 a left and a right one, the others one
        // each.
        if (i == kTwoHandStep) {
            h.left = FindHand(panel, "Imghand_left");
            h.right = FindHand(panel, "Imghand_right");
        } else if (i >= 1 && i <= n - 2) {
            h.one = FindHand(panel, "Imghand");
        }
    }
}

void UI_Tutorial_Step::ViewStepUI(int index) {
    for (size_t i = 0; i < objStep.size(); ++i)
        if (GameObject* panel = objStep[i].get()) panel->SetActive(static_cast<int>(i) == index);
    if (index != -1 && (index < 0 || static_cast<size_t>(index) >= objStep.size()))
        Log::Warning("{0}: no step panel {1}; all are hidden", kOwner, index);
    CloseHand(index);
}

void UI_Tutorial_Step::Show(const Ref<GameObject>& hand, bool on) {
    if (GameObject* h = hand.get()) h->SetActive(on);
}

void UI_Tutorial_Step::SetHands(int index, bool on) {
    // Makes -1 harmless, which ViewStepUI passes on when it hides every panel.
    if (index < 0 || static_cast<size_t>(index) >= hands_.size()) return;
    const Hands& h = hands_[static_cast<size_t>(index)];
    // Unused slots of a step are empty and Show skips them, so both kinds of step share this code.
    Show(h.one, on);
    Show(h.left, on);
    Show(h.right, on);
}

void UI_Tutorial_Step::ViewHand(int index) {
    SetHands(index, true);
}

void UI_Tutorial_Step::CloseHand(int index) {
    SetHands(index, false);
}

void UI_Tutorial_Step::Reset() {
    // Only the left hand is switched on here; it stays on because closing the hands of step -1
    // does nothing.
    if (static_cast<size_t>(kTwoHandStep) < hands_.size()) Show(hands_[kTwoHandStep].left, true);
    ViewStepUI(-1);
}
