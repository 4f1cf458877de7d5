/*
 * Keeps a landscape and a portrait copy of the same controls in step and records the learner's car
 * choice. Clicks and Set_Message both end in SetCarType and OnClickCar, which repaint the buttons
 * of both layouts, update the preview and write to the store. An orientation switch therefore only
 * has to swap the visible layout, with no state to carry over. The store pointer is set in Awake,
 * so no choice may be made before that.
 */
#include "game/frame/UI_Panel_CarChange.h"

#include <string>

#include "engine/core/Log.h"
#include "game/frame/ConfigController.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/frame/PartLookup.h"
#include "game/frame/ScreenOrientationDetector.h"
#include "game/vehicle/CarText.h"

using engine::Button;
using engine::RectTransform;
using engine::Vector3;

namespace {

constexpr std::string_view kOwner = "UI_Panel_CarChange";

// Does nothing for a missing button, so callers can paint both layouts without checking which
// parts were found.
void SetImage(Button* button, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(sprite);
}

}  // namespace

void UI_Panel_CarChange::Awake() {
    gameInfo = GameInfo::Instance();
    // The parts must be found before the default choice below, which paints the buttons. That
    // default, manual and model 0, also overwrites the store's isC1 and carNumb; Set_Message
    // called afterwards puts another choice in place.
    FindParts();
    OnClickC1();
    OnClickCar(0);
    ScreenOrientationDetector* detector = ScreenOrientationDetector::Instance();
    // The signal comes only when a switch completes, so the present orientation is applied by hand
    // once.
    SetScaleWithScreen(detector->isPortrait, detector->scale);
    detector->OnScreenChanged.Add(this, &UI_Panel_CarChange::SetScaleWithScreen);
}

void UI_Panel_CarChange::OnEnable() {
    for (const auto& car : carList)
        if (car)
            if (auto* label = car->GetComponent<CarText>()) label->SetCarTextView();
}

void UI_Panel_CarChange::OnDestroy() {
    if (ScreenOrientationDetector* d = ScreenOrientationDetector::Existing())
        d->OnScreenChanged.Remove(this, &UI_Panel_CarChange::SetScaleWithScreen);
}

void UI_Panel_CarChange::FindParts() {
    using part_lookup::Find;
    // Wires one layout from its root. Both roots use the same child paths, so a control added here
    // must exist under each. If the root is missing, that layout's fields stay null and its button
    // list empty.
    auto layout = [&](const char* name, engine::Ref<engine::GameObject>& bg,
                      engine::Ref<RectTransform>& screenScale, engine::Ref<engine::Image>& imgCar,
                      engine::Ref<engine::RawImage>& raw, engine::Ref<Button>& ok,
                      engine::Ref<Button>& c1, engine::Ref<Button>& c2,
                      engine::Ref<RectTransform>& parent, std::vector<engine::Ref<Button>>& list) {
        engine::Transform* root = Find(transform(), name, kOwner);
        if (!root) return;
        bg = root->gameObject();
        if (engine::Transform* t = Find(root, "ScreenScale", kOwner))
            screenScale = dynamic_cast<RectTransform*>(t);
        imgCar = Find<engine::Image>(root, "Img_car", kOwner);
        raw = Find<engine::RawImage>(root, "ScreenScale/RawImg_car", kOwner);
        ok = Find<Button>(root, "Btn_start", kOwner);
        c1 = Find<Button>(root, "Btn_c1", kOwner);
        c2 = Find<Button>(root, "Btn_c2", kOwner);
        if (ok) ok->onClick().AddListener(this, &UI_Panel_CarChange::OnClickOk);
        if (c1) c1->onClick().AddListener(this, &UI_Panel_CarChange::OnClickC1);
        if (c2) c2->onClick().AddListener(this, &UI_Panel_CarChange::OnClickC2);
        if (engine::Transform* t = Find(root, "ScreenScale/btnList", kOwner)) {
            parent = dynamic_cast<RectTransform*>(t);
            for (int i = 0; i < t->childCount(); ++i) {
                Button* b = t->GetChild(i)->gameObject()->GetComponent<Button>();
                // A child without a Button still takes a place, so that position i in the list
                // remains model i.
                list.emplace_back(b);
                if (b) b->onClick().AddListener([this, i] { OnClickCar(i); }, this);
            }
        }
    };
    layout("Bg_H", bg_H, trans_ScreenScale_H, img_car_H, rawImg_car_H, btn_ok_H, btn_c1_H, btn_c2_H,
           btnParent_H, btnList_H);
    layout("Bg_V", bg_V, trans_ScreenScale_V, img_car_V, rawImg_car_V, btn_ok_V, btn_c1_V, btn_c2_V,
           btnParent_V, btnList_V);
}

// Shows a given choice as if it had been clicked. The range is checked here because OnClickCar
// does not check it: with five cars, 5 or -1 becomes model 1, and that replacement is also what
// the store receives.
void UI_Panel_CarChange::Set_Message(bool manual, int carNumb) {
    if (manual)
        OnClickC1();
    else
        OnClickC2();
    if (carNumb < 0 || carNumb >= static_cast<int>(carList.size())) {
        engine::Log::Warning("Car model {0} does not exist: model {1} is shown", carNumb,
                             kFallbackModel);
        carNumb = kFallbackModel;
    }
    OnClickCar(carNumb);
}

// Paints the chosen type's button with its "change" image and the other with its "default" one, in
// both layouts.
void UI_Panel_CarChange::SetCarType(bool manual) {
    SetImage(btn_c1_H, manual ? c1_change : c1_default);
    SetImage(btn_c2_H, manual ? c2_default : c2_change);
    SetImage(btn_c1_V, manual ? c1_change_V : c1_default_V);
    SetImage(btn_c2_V, manual ? c2_default_V : c2_change_V);
    isC1 = manual;
    ShowPreview();
    gameInfo->isC1 = manual;
}

void UI_Panel_CarChange::OnClickC1() {
    SetCarType(true);
}

void UI_Panel_CarChange::OnClickC2() {
    SetCarType(false);
}

void UI_Panel_CarChange::OnClickCar(int index) {
    for (auto* list : {&btnList_H, &btnList_V})
        for (size_t j = 0; j < list->size(); ++j) {
            // With index 2, button 2 takes sprBtn_change[2] and button 0 takes sprBtn_default[0].
            // A button beyond the end of its sprite list keeps its image.
            const auto& sprites = static_cast<int>(j) == index ? sprBtn_change : sprBtn_default;
            if (j < sprites.size()) SetImage((*list)[j], sprites[j]);
        }
    carIndex = index;
    ShowPreview();
    gameInfo->carNumb = index;
}

void UI_Panel_CarChange::ShowPreview() {
    // Switches on the car at carIndex and off the others; an index that matches no car hides them
    // all.
    for (size_t i = 0; i < carList.size(); ++i)
        if (carList[i]) carList[i]->SetActive(static_cast<int>(i) == carIndex);
}

// The choices reached the store at each click, so nothing is copied here; leaving without
// confirming skips the save but does not undo them. Save is called before the event, so listeners
// are told after it.
void UI_Panel_CarChange::OnClickOk() {
    ConfigController::Instance()->Save();
    gameObject()->SetActive(false);
    EventTriggerExt::TriggerEvent(this, EventKeys::Main_ModeflyCar);
}

void UI_Panel_CarChange::SetScaleWithScreen(bool isPortrait, float scale) {
    if (bg_H) bg_H->SetActive(!isPortrait);
    if (bg_V) bg_V->SetActive(isPortrait);
    if (isPortrait) {
        if (trans_ScreenScale_V) trans_ScreenScale_V->SetLocalScale(Vector3::one());
    } else if (trans_ScreenScale_H) {
        // A 2400 × 1080 screen arrives with scale 0.8 and shrinks the content to (0.8, 0.8, 1).
        // Portrait ignores the scale passed in.
        trans_ScreenScale_H->SetLocalScale(Vector3(scale, scale, 1));
    }
}
