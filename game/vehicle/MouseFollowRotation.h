#pragma once
// The top view's orbit camera: one finger orbits it around the car, two fingers zoom, and the
// finger holding the on-screen steering wheel is left out.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/InputTypes.h"

class MouseFollowRotation : public engine::Component {
  public:
    bool isOpen = false;
    engine::Ref<engine::Transform> target;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    float mSpeed = 10.0f;
    float yMinLimit = -50.0f;
    float yMaxLimit = 50.0f;
    float distance = 6.7f;
    float minDistance = 2.0f;
    float maxDistance = 6.7f;
    float x = 0.0f;  // yaw, degrees
    float y = 0.0f;  // pitch, degrees
    int count1 = 1;
    int count2 = 2;
    int numb1 = 0;
    int numb2 = 1;
    engine::Touch touch1, touch2, oldTouch1, oldTouch2;
    engine::Vector2 curVec, oldVec;
    float scaleDirection = 1.0f;

    void Start() override;
    void LateUpdate() override;

    void SetRotate(float x, float y);

  private:
    void SetTouchRoles();
    void Place();
};
