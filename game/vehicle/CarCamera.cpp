/*
 * Switches the car between its three views and turns its two side mirrors. Awake finds the parts
 * by child name and selects the default view; Start then limits the views that can be cycled. A
 * view change goes through SetCameraType, which stores the index in GameInfo and raises an event.
 * Mirror angles live here with a copy in GameInfo: SetGlassesRotate marks an axis as held and
 * Update steps it each frame, while SetGlasses_Angles sets both axes directly.
 */
#include "game/vehicle/CarCamera.h"

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/FirstCameraRotation.h"
#include "game/vehicle/MouseFollowRotation.h"

using engine::Camera;
using engine::GameObject;
namespace Mathf = engine::Mathf;
using engine::Transform;
using engine::Vector3;

namespace {

GameObject* ChildObject(Transform* parent, std::string_view name) {
    Transform* t = parent ? parent->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

Camera* CameraOn(Transform* t) {
    return t ? t->gameObject()->GetComponent<Camera>() : nullptr;
}

void GiveTarget(Camera* camera, int width, int height) {
    if (camera)
        camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(width, height, 24));
}

void SetActive(const engine::Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// A mirror's x value is a turn about the vertical axis and its y value a tilt, so they swap places
// here: x = 5, y = 2 becomes the angles (2, 5, 0).
void TurnMirror(const engine::Ref<Transform>& mirror, float yaw, float pitch) {
    if (mirror) mirror->SetLocalEulerAngles(Vector3(pitch, yaw, 0));
}

// One mirror axis held on its arrow: a step towards `dir`, within the limit.
void StepAxis(bool held, int dir, float limit, float& value, float& stored) {
    if (!held) return;
    // SetGlasses_Message does not clamp, so an angle it set beyond the limit is pulled back by the
    // first held step.
    value = Mathf::Clamp(value + static_cast<float>(dir) * CarCamera::rotate_speed, -limit, limit);
    stored = value;
}

}  // namespace

void CarCamera::Awake() {
    gameInfo = GameInfo::Instance();
    Transform* rig = transform();
    obj_first = ChildObject(rig, "FirstPos");
    obj_second = ChildObject(rig, "SecondPos");
    obj_top = ChildObject(rig, "TopPos");
    trans_first = rig->Find("FirstPos/Camera_First");
    camera_jiesuan = CameraOn(rig->Find("Camera_JieSuan"));
    trans_left = rig->Find("LeftPos/Camera_L");
    trans_right = rig->Find("RightPos/Camera_R");
    camera_left = CameraOn(trans_left);
    camera_right = CameraOn(trans_right);
    type = CarCameraType::Default;
    isDefault = true;

    GiveTarget(camera_jiesuan, kSettlementWidth, kSettlementHeight);
    GiveTarget(camera_left, kMirrorTargetSize, kMirrorTargetSize);
    GiveTarget(camera_right, kMirrorTargetSize, kMirrorTargetSize);

    // These look-ups depend on the ones above, and camera_top in turn on followRotation, whose
    // first child carries it.
    if (obj_top) followRotation = obj_top->GetComponent<MouseFollowRotation>();
    if (trans_first) firstRotation = trans_first->gameObject()->GetComponent<FirstCameraRotation>();
    if (followRotation && followRotation->transform()->childCount() > 0)
        camera_top = CameraOn(followRotation->transform()->GetChild(0));

    // Comes last because it switches the objects found above. It also raises the view event during
    // Awake.
    SetCameraType(CarCameraType::Default);
}

void CarCamera::Start() {
    const bool isKeEr = gameInfo && gameInfo->isKeEr;
    // With isKeEr set, the cycle has only indexes 0 and 1 and leaves out the second view. Without
    // a GameInfo all three are available.
    maxIndex = isKeEr ? 1 : 2;
    if (firstRotation) firstRotation->SetMax(isKeEr);
}

void CarCamera::Update() {
    if (!bl_left_x && !bl_left_y && !bl_right_x && !bl_right_y) return;
    // Values are kept even without the store, so the mirror still turns.
    float unused = 0.0f;
    GameInfo* info = gameInfo.get();
    StepAxis(bl_left_x, dir_left_x, rotate_x_max, rotate_left_x, info ? info->left_x : unused);
    StepAxis(bl_left_y, dir_left_y, rotate_y_max, rotate_left_y, info ? info->left_y : unused);
    StepAxis(bl_right_x, dir_right_x, rotate_x_max, rotate_right_x, info ? info->right_x : unused);
    StepAxis(bl_right_y, dir_right_y, rotate_y_max, rotate_right_y, info ? info->right_y : unused);
    // Turned once after both axes have been stepped, so holding two arrows still makes one
    // rotation.
    if (bl_left_x || bl_left_y) TurnMirror(trans_left, rotate_left_x, rotate_left_y);
    if (bl_right_x || bl_right_y) TurnMirror(trans_right, rotate_right_x, rotate_right_y);
}

void CarCamera::SetCameraType(CarCameraType t) {
    bool first = false, second = false, top = false;
    switch (t) {
        case CarCameraType::Default:
            index = 1;
            first = true;
            break;
        case CarCameraType::Second:
            index = 2;
            second = true;
            break;
        case CarCameraType::Fllow:
            index = 0;
            top = true;
            break;
        default:
            // Nothing is switched; the unchanged index is still reported.
            if (gameInfo) gameInfo->cameraMode = index;
            EventTriggerExt::TriggerEvent(this, EventKeys::CarCameraType);
            return;
    }
    // Exactly one of the three flags is true here, so the other two views are always switched off.
    SetActive(obj_first, first);
    SetActive(obj_second, second);
    SetActive(obj_top, top);
    if (camera_top) camera_top->SetEnabled(top);
    // The type and the stored index change before the event, so listeners already read the new
    // view.
    type = t;
    if (gameInfo) gameInfo->cameraMode = index;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarCameraType);
}

void CarCamera::SetCamera() {
    // From the default index 1 the order is 2, 0, 1 when maxIndex is 2, and 0, 1 when it is 1. The
    // table below must agree with the indexes set in SetCameraType.
    int next = index + 1;
    if (next > maxIndex) next = 0;
    static constexpr CarCameraType kByIndex[] = {CarCameraType::Fllow, CarCameraType::Default,
                                                 CarCameraType::Second};
    SetCameraType(next >= 0 && next <= 2 ? kByIndex[next] : CarCameraType::Fllow);
}

void CarCamera::OnOff(bool open) {
    if (firstRotation) firstRotation->isOpen = open;
    if (followRotation) followRotation->isOpen = open;
}

void CarCamera::SetGlassesRotate(bool isLeft, bool isX, bool isStart, int dir) {
    // The references pick one of four held flags and its direction. On release the direction is
    // stored too, but Update ignores it while the flag is off.
    bool& held = isLeft ? (isX ? bl_left_x : bl_left_y) : (isX ? bl_right_x : bl_right_y);
    int& direction = isLeft ? (isX ? dir_left_x : dir_left_y) : (isX ? dir_right_x : dir_right_y);
    held = isStart;
    direction = dir;
}

void CarCamera::SetGlasses_Angles(bool isLeft, float x, float y) {
    SetGlasses_Message(isLeft, x, y);
    // The mirror has already turned by now, so a missing GameInfo costs only the stored copy.
    if (!gameInfo) return;
    if (isLeft) {
        gameInfo->left_x = x;
        gameInfo->left_y = y;
    } else {
        gameInfo->right_x = x;
        gameInfo->right_y = y;
    }
}

// Turns the mirror and updates the local angles without touching GameInfo; use SetGlasses_Angles
// when the setting has to be stored.
void CarCamera::SetGlasses_Message(bool isLeft, float x, float y) {
    if (isLeft) {
        rotate_left_x = x;
        rotate_left_y = y;
        TurnMirror(trans_left, x, y);
    } else {
        rotate_right_x = x;
        rotate_right_y = y;
        TurnMirror(trans_right, x, y);
    }
}

// The position is absolute, so repeated calls do not add up, and 0, 0 puts the camera on its
// parent's origin. For x = 2, y = 1 the result is (0, -offset_y, -2 * offset_x): x moves it along
// local z, not sideways.
void CarCamera::SetFirstCameraPos(int x, int y) {
    if (trans_first)
        trans_first->SetLocalPosition(
            Vector3(0, -static_cast<float>(y) * offset_y, -static_cast<float>(x) * offset_x));
}
