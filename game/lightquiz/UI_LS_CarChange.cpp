/*
 * Finds the car buttons and the back button in Awake and connects their clicks. A choice goes to
 * the registry, which switches the dashboard, then to the title panel, and ends in the back
 * button's handler, which closes the chooser and plays the click.
 */
#include "game/lightquiz/UI_LS_CarChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_TitleUp.h"

using engine::Log;

void UI_LS_CarChange::Awake() {
    if (engine::Transform* list = transform()->Find("BtnList")) {
        for (int i = 0; i < list->childCount(); ++i) {
            engine::Button* b = list->GetChild(i)->gameObject()->GetComponent<engine::Button>();
            if (!b) Log::Error("UI_LS_CarChange: car button {0} is missing", i);
            // A missing button still takes its slot, so position i in the list stays car type i.
            btnList.emplace_back(b);
            if (b) b->onClick().AddListener([this, i] { OnClickBtn_Change(i); }, this);
        }
    } else {
        Log::Error("UI_LS_CarChange: the chooser has no \"BtnList\"");
    }
    if (engine::Transform* back = transform()->Find("Img_Up/Btn_back"))
        btnback = back->gameObject()->GetComponent<engine::Button>();
    if (btnback)
        btnback->onClick().AddListener(this, &UI_LS_CarChange::OnClickBtn_back);
    else
        Log::Error("UI_LS_CarChange: the chooser has no \"Img_Up/Btn_back\"");
    if (!btnList.empty() && btnList[0]) defaultScale = btnList[0]->transform()->localScale().x;
}

void UI_LS_CarChange::Start() {
    if (uiControl && uiControl->gameControl) SetScale(uiControl->gameControl->carType);
}

void UI_LS_CarChange::SetScale(int index) {
    for (int i = 0; i < static_cast<int>(btnList.size()); ++i) {
        engine::Button* b = btnList[static_cast<size_t>(i)].get();
        if (!b) continue;
        // Worked out from the stored default and not from the current size, so repeated calls do
        // not add up: with a default of 1 the chosen button stays at 1.2.
        const float s = i == index ? defaultScale * kChosenScale : defaultScale;
        b->transform()->SetLocalScale({s, s, s});
    }
}

void UI_LS_CarChange::OnClickBtn_Change(int index) {
    if (uiControl) {
        uiControl->SetCar(index);
        if (uiControl->uI_LS_TitleUp) uiControl->uI_LS_TitleUp->OnClickBtn_Practise();
    }
    OnClickBtn_back();
}

void UI_LS_CarChange::OnClickBtn_back() {
    gameObject()->SetActive(false);
    if (uiControl) uiControl->PlayClick();
}
