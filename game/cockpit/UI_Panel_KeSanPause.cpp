/*
 * Opens and closes the pause menu and sends the matching bus events. Awake finds the pause button
 * on the panel itself and the other three inside the menu. Pause and Close switch the menu and
 * then send their event, while restart and back send theirs and leave the menu as it is.
 */
#include "game/cockpit/UI_Panel_KeSanPause.h"

#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {
constexpr std::string_view kOwner = "UI_Panel_KeSanPause";
}  // namespace

void UI_Panel_KeSanPause::Awake() {
    btn_Pause = part_lookup::Find<Button>(transform(), "btn_Pause", kOwner);
    if (Transform* menu = part_lookup::Find(transform(), "Image", kOwner)) {
        panel = menu->gameObject();
        btn_Close = part_lookup::Find<Button>(menu, "btn_Close", kOwner);
        btn_ReStart = part_lookup::Find<Button>(menu, "btn_ReStart", kOwner);
        btn_Back = part_lookup::Find<Button>(menu, "btn_Back", kOwner);
        // Hides the menu and not this component's own object, so the pause button outside it stays
        // in reach.
        menu->gameObject()->SetActive(false);
    }
    if (btn_Pause) btn_Pause->onClick().AddListener(this, &UI_Panel_KeSanPause::OnClickBtn_Pause);
    if (btn_Close) btn_Close->onClick().AddListener(this, &UI_Panel_KeSanPause::OnClickBtn_Close);
    if (btn_ReStart)
        btn_ReStart->onClick().AddListener(this, &UI_Panel_KeSanPause::OnClickBtn_ReStart);
    if (btn_Back) btn_Back->onClick().AddListener(this, &UI_Panel_KeSanPause::OnClickBtn_Back);
}

void UI_Panel_KeSanPause::OnClickBtn_Pause() {
    // Even when no menu was found, the Pause event still goes out.
    if (panel) panel->SetActive(true);
    EventTriggerExt::TriggerEvent(this, EventKeys::Pause);
}

void UI_Panel_KeSanPause::OnClickBtn_Close() {
    if (panel) panel->SetActive(false);
    EventTriggerExt::TriggerEvent(this, EventKeys::RePlay);
}

void UI_Panel_KeSanPause::OnClickBtn_ReStart() {
    EventTriggerExt::TriggerEvent(this, EventKeys::ReStart);
}

void UI_Panel_KeSanPause::OnClickBtn_Back() {
    EventTriggerExt::TriggerEvent(this, EventKeys::BackScene);
}
