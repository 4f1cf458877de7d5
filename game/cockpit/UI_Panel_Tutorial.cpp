/*
 * Finds the parts of the tutorial overlay, hides its hint pages and then leaves them to the
 * tutorial, which switches pages through SetViewTrans and uses the hand, its buttons and the wheel
 * directly.
 */
#include "game/cockpit/UI_Panel_Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cockpit/UI_Button.h"
#include "game/cockpit/UI_Tutorial_Wheel.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {
constexpr std::string_view kOwner = "UI_Panel_Tutorial";
}  // namespace

void UI_Panel_Tutorial::Awake() {
    imghandPos = part_lookup::Find<RectTransform>(transform(), "ImgHandPos", kOwner);
    if (RectTransform* hand = imghandPos.get()) {
        imghand_Anim = hand->gameObject()->GetComponentInChildren<UiAnimator>(true);
        if (!imghand_Anim) Log::Error("{0}: the hand has no animation", kOwner);
        // Both lookups name the same object, which carries a plain button and a hold button side
        // by side.
        handBtn = part_lookup::Find<Button>(hand, "Btn", kOwner);
        hand_UiBtn = part_lookup::Find<UI_Button>(hand, "Btn", kOwner);
    }
    wheel = part_lookup::Find<UI_Tutorial_Wheel>(transform(), "Wheel", kOwner);
    // The wheel gets the reference as it stands now; a uI_Control assigned after this point is not
    // passed on.
    if (UI_Tutorial_Wheel* w = wheel.get()) w->uiCotrol = uI_Control;
    transParent = part_lookup::Find(transform(), "imgList", kOwner);
    transforms.clear();
    if (Transform* pages = transParent.get())
        for (Transform* page : pages->children()) {
            // The order of the children becomes the page number used by SetViewTrans.
            transforms.emplace_back(page);
            page->gameObject()->SetActive(false);
        }
    backBtn = part_lookup::Find<Button>(transform(), "Btn_Back", kOwner);
    if (backBtn) backBtn->onClick().AddListener(this, &UI_Panel_Tutorial::OnClickBtn_Back);
}

void UI_Panel_Tutorial::SetViewTrans(int index) {
    // Every page is set on each call, so the previous one need not be remembered: index 2 turns
    // pages 0 and 1 off and page 2 on.
    for (size_t i = 0; i < transforms.size(); ++i)
        if (Transform* page = transforms[i].get())
            page->gameObject()->SetActive(static_cast<int>(i) == index);
}

void UI_Panel_Tutorial::OnClickBtn_Back() {
    EventTriggerExt::TriggerEvent(this, EventKeys::BackScene);
}
