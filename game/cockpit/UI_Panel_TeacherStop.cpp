/*
 * Shows the result camera's picture at the end of a drive and turns the two buttons into the
 * ReStart and BackScene events. Awake finds the image and buttons, and Start connects the image to
 * the camera, so the image must have been found by then.
 */
#include "game/cockpit/UI_Panel_TeacherStop.h"

#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameController_KeMuEr.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/frame/PartLookup.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"

using namespace engine;

namespace {
constexpr std::string_view kOwner = "UI_Panel_TeacherStop";
}

void UI_Panel_TeacherStop::Awake() {
    img_car = part_lookup::Find<RawImage>(transform(), "img_car", kOwner);
    btn_Restart = part_lookup::Find<Button>(transform(), "Btn_ReStart", kOwner);
    btn_back = part_lookup::Find<Button>(transform(), "Btn_back", kOwner);
    if (btn_Restart)
        btn_Restart->onClick().AddListener(this, &UI_Panel_TeacherStop::OnClickBtn_Restart);
    if (btn_back) btn_back->onClick().AddListener(this, &UI_Panel_TeacherStop::OnClickBtn_Back);
}

void UI_Panel_TeacherStop::Start() {
    // The car comes from the controller of the subject being played. If the controller, car,
    // camera rig, camera or image is missing, the picture keeps the texture it had.
    CarController* car = nullptr;
    if (GameInfo::Instance()->isKeEr) {
        if (GameController_KeMuEr* c = GameController_KeMuEr::GetInstance()) car = c->carControl;
    } else {
        if (GameController_KeMuSan* c = GameController_KeMuSan::GetInstance()) car = c->carControl;
    }
    CarCamera* rig = car ? car->carCamera.get() : nullptr;
    // The image takes the texture the camera renders into, so it follows whatever that camera
    // draws.
    if (img_car && rig && rig->camera_jiesuan)
        img_car->SetTexture(rig->camera_jiesuan->targetTexture());
}

void UI_Panel_TeacherStop::OnClickBtn_Restart() {
    EventTriggerExt::TriggerEvent(this, EventKeys::ReStart);
}

void UI_Panel_TeacherStop::OnClickBtn_Back() {
    EventTriggerExt::TriggerEvent(this, EventKeys::BackScene);
}
