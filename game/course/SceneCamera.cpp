/*
 * Awake picks the subject's controller, and that choice decides which car and which interface the
 * other methods reach. The item minimaps switch between cameras that share `renderTex`. The
 * top-down picture goes through StartTopPicture, which makes a new target that is then handed to
 * the result panel or, after a delay, to the minimap.
 */
#include "game/course/SceneCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/frame/GameController_KeMuEr.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"

using namespace engine;

namespace {

void Fill(const Ref<Transform>& parent, std::vector<Ref<Camera>>& out, const char* side) {
    out.clear();
    if (!parent) {
        Log::Error("SceneCamera: no minimap cameras {0}", side);
        return;
    }
    // A child without a Camera still takes a slot, so an index always equals the child's position;
    // ChooseCamera tests for the empty slot.
    for (Transform* child : parent->children())
        out.emplace_back(child->gameObject()->GetComponent<Camera>());
}

}  // namespace

void SceneCamera::Awake() {
    renderTex = std::make_shared<RenderTexture>(kMapWidth, kMapHeight, kDepthBits);
    if (!GameInfo::Instance()->isKeEr) {
        gameControl_keSan = GameController_KeMuSan::GetInstance();
        // Subject 3 has no item minimaps here, so both camera groups stay empty.
        return;
    }
    gameControl_keEr = GameController_KeMuEr::GetInstance();
    Fill(parent_left, cameraGroup_left, "left");
    Fill(parent_right, cameraGroup_right, "right");
}

void SceneCamera::LateUpdate() {
    if (isFollow && gameControl_keSan) PlaceAboveCar();
}

Camera* SceneCamera::SetSceneCamera_Left(int index) {
    return ChooseCamera(cameraGroup_left, index, "left");
}

Camera* SceneCamera::SetSceneCamera_Right(int index) {
    return ChooseCamera(cameraGroup_right, index, "right");
}

Camera* SceneCamera::ChooseCamera(std::vector<Ref<Camera>>& group, int index, const char* side) {
    // Checked before anything is switched, so a bad index leaves the present camera on. The
    // negative test precedes the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= group.size() ||
        !group[static_cast<size_t>(index)]) {
        Log::Warning("SceneCamera: no {0} minimap camera {1}", side, index);
        return nullptr;
    }
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]) group[i]->gameObject()->SetActive(static_cast<int>(i) == index);
    Camera* camera = group[static_cast<size_t>(index)].get();
    camera->SetTargetTexture(renderTex);
    return camera;
}

// Awake fills at most one of the two controllers, so the order of the tests does not matter.
CarController* SceneCamera::Car() const {
    if (gameControl_keSan) return gameControl_keSan->carControl.get();
    if (gameControl_keEr) return gameControl_keEr->carControl.get();
    return nullptr;
}

void SceneCamera::PlaceAboveCar() {
    CarController* car = Car();
    if (!car || !cameraTop_Exam) return;
    Transform* t = cameraTop_Exam->transform();
    t->SetPosition(car->transform()->position() + Vector3{0, kTopHeightAbove, 0});
    t->SetEulerAngles({90, car->transform()->eulerAngles().y, 0});
}

void SceneCamera::StartTopPicture() {
    // Placed before it is switched on, so its first picture is already above the car.
    // PlaceAboveCar copes with a missing camera itself, ahead of the check below.
    PlaceAboveCar();
    if (!cameraTop_Exam) {
        Log::Error("SceneCamera: no top-down camera");
        return;
    }
    cameraTop_Rt = std::make_shared<RenderTexture>(kTopWidth, kTopHeight, kDepthBits);
    cameraTop_Exam->SetTargetTexture(cameraTop_Rt);
    cameraTop_Exam->gameObject()->SetActive(true);
    cameraTop_Exam->SetEnabled(true);
}

void SceneCamera::ShowResultPicture(UI_Controller* ui) {
    UI_Panel_ExamStop* result = ui ? ui->uiPanelExamStop.get() : nullptr;
    if (result && result->rawImg_car) result->rawImg_car->SetTexture(cameraTop_Rt);
}

void SceneCamera::TopCamera() {
    // Must come first, as it makes the target that the result panel is given.
    StartTopPicture();
    ShowResultPicture(gameControl_keEr ? gameControl_keEr->uI_Control.get() : nullptr);
}

void SceneCamera::TopCamera_KeSan() {
    StartTopPicture();
    ShowResultPicture(gameControl_keSan ? gameControl_keSan->uI_Control.get() : nullptr);
}

// The camera is placed and filming at once, but it stays at that spot until ShowMapLater sets
// `isFollow`.
void SceneCamera::ToCameraMap_KeSan() {
    StartTopPicture();
    StartCoroutine(ShowMapLater());
}

Routine SceneCamera::ShowMapLater() {
    co_await WaitForSeconds(kMapDelay);
    // Looked up after the wait, so no raw pointer is held across it. A missing link skips the
    // texture, yet following still starts.
    UI_Controller* ui = gameControl_keSan ? gameControl_keSan->uI_Control.get() : nullptr;
    UI_Panel_Control* hud = ui ? ui->uiPanelControl.get() : nullptr;
    if (hud && hud->rawImg_minMap) hud->rawImg_minMap->SetTexture(cameraTop_Rt);
    isFollow = true;
}
