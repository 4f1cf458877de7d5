#pragma once
// The car's camera rig: the first-person, second and top (orbit) views and their switching,
// the two mirror cameras and their adjustment, the seat position of the first-person camera
// and the settlement camera whose picture the teacher result panel shows.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/vehicle/CarCameraType.h"

class FirstCameraRotation;
class GameInfo;
class MouseFollowRotation;

class CarCamera : public engine::Component {
  public:
    static constexpr float rotate_speed = 0.2f;  // mirror degrees per frame
    static constexpr float rotate_x_max = 30.0f;
    static constexpr float rotate_y_max = 30.0f;
    static constexpr float offset_x = 0.015f;  // seat step, m
    static constexpr float offset_y = 0.015f;
    static constexpr int kMirrorTargetSize = 512;
    static constexpr int kSettlementWidth = 960;
    static constexpr int kSettlementHeight = 540;

    CarCameraType type = CarCameraType::Default;
    int index = 1;  // 0 top, 1 first-person, 2 second: the value of GameInfo.cameraMode
    int maxIndex = 2;

    engine::Ref<engine::GameObject> obj_first;   // "FirstPos"
    engine::Ref<engine::GameObject> obj_second;  // "SecondPos"
    engine::Ref<engine::GameObject> obj_top;     // "TopPos"
    engine::Ref<engine::Transform> trans_first;  // "FirstPos/Camera_First"
    engine::Ref<FirstCameraRotation> firstRotation;
    engine::Ref<MouseFollowRotation> followRotation;
    engine::Ref<engine::Camera> camera_top;
    engine::Ref<engine::Camera> camera_jiesuan;  // "Camera_JieSuan"
    engine::Ref<engine::Transform> trans_left;   // "LeftPos/Camera_L"
    engine::Ref<engine::Transform> trans_right;  // "RightPos/Camera_R"
    engine::Ref<engine::Camera> camera_left;
    engine::Ref<engine::Camera> camera_right;

    float rotate_left_x = 0.0f;
    float rotate_left_y = 0.0f;
    float rotate_right_x = 0.0f;
    float rotate_right_y = 0.0f;
    bool bl_left_x = false;
    bool bl_left_y = false;
    bool bl_right_x = false;
    bool bl_right_y = false;
    int dir_left_x = 1;
    int dir_left_y = 1;
    int dir_right_x = 1;
    int dir_right_y = 1;
    bool isDefault = false;
    engine::Ref<GameInfo> gameInfo;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetCameraType(CarCameraType t);
    // The camera button: the next view of the cycle.
    void SetCamera();
    void OnOff(bool open);
    // Starts or stops adjusting one mirror axis.
    void SetGlassesRotate(bool isLeft, bool isX, bool isStart, int dir);
    // Sets a mirror at once and keeps it in the settings.
    void SetGlasses_Angles(bool isLeft, float x, float y);
    // The same, from the car's set-up message: not stored.
    void SetGlasses_Message(bool isLeft, float x, float y);
    void SetFirstCameraPos(int x, int y);
};
