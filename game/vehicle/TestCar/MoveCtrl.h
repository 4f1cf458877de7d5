#pragma once
// The keyboard test car's speed-state machine: a speed that rises, holds or falls by the
// state (stopped, low speed, gas, brake, coasting) and the gear (1 to 3), shown on two needles
// and as spinning wheels; front wheels turned within ±38 degrees; and, while moving with the
// wheels turned, the car turning on the spot about the vertical at speed / `curCarMoveRadius`.
// It never moves the car's position. Something within 2 m ahead (its own colliders aside)
// holds the speed back. It reads no keys (TestCar::CarInputController does).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/vehicle/TestCar/MoveDirType.h"
#include "game/vehicle/TestCar/MoveState.h"

namespace TestCar {

class MoveCtrl : public engine::Component {
  public:
    // Something this close ahead of the centre point holds the car back, metres.
    static constexpr float kBlockDistance = 2.0f;
    // Per gear: the low-speed and gas rates, the top speed, the brake deceleration.
    static constexpr float kLowRatePerGear = 0.05f;
    static constexpr float kGasRatePerGear = 0.1f;
    static constexpr float kMaxSpeedPerGear = 2.0f;
    static constexpr float kBrakeRatePerGear = 0.1f;
    // Needle angles per unit of speed, degrees about z.
    static constexpr float kSpeedNeedlePerSpeed = -3.0f;
    static constexpr float kSecondNeedlePerSpeed = -1.0f;
    // Wheel spin per unit of speed, degrees per second.
    static constexpr float kSpinPerSpeed = 10.0f;
    // Front-wheel yaw limits: 38 degrees either side of straight, read in [0, 360).
    static constexpr float kRightLimit = 38.0f;
    static constexpr float kLeftLimit = 322.0f;
    // A front-wheel yaw this close to its start counts as straight ahead.
    static constexpr float kStraightWithin = 0.01f;

    std::vector<engine::Ref<engine::Transform>> forwardWheels;  // steered
    std::vector<engine::Ref<engine::Transform>> wheels;         // spinning
    std::vector<engine::Ref<engine::Transform>> wheelPoints;    // their average: the centre
    engine::Ref<engine::Transform> zhiZhen1, zhiZhenSpeed;      // second and speed needles

    float speed = 0.0f;
    float lowUpSpeedValue = 0.0f;
    float lowMaxSpeed = 0.0f;
    float upSpeedValue = 0.0f;
    float maxSpeed = 0.0f;
    float downSpeedValue = kBrakeRatePerGear;  // brake, and gas when held back
    float lowDownSpeedValue = kLowRatePerGear;
    float emptyDownSpeedValue = kLowRatePerGear;
    int curDangWei = 0;  // gear, 1 to 3
    MoveState curMoveState = MoveState::Stop;
    bool isMoving = false;
    float WheelAngleScale = 1.0f;  // front-wheel degrees per frame at full steering input
    MoveDirType moveDirType = MoveDirType::Forward;
    float curCarMoveRadius = 0.0f;  // 0 turns nothing
    float forwardWheelInitAngle = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Speed 0, gear 0, not moving, stopped, front wheels straight, car at the world origin.
    void ResetCar();
    // Leaves the current state (its rate back to 0) and enters `state`; nothing when the same.
    void SetMoveState(MoveState state);
    // The gear, and the rates of the current state for it.
    void SetDangWei(int gear);
    // Turns each front wheel by `degrees` within the limits; sets the heading.
    void TurnWheels(float degrees);
    // Whether something lies within kBlockDistance ahead of the centre point.
    bool Blocked() const;
    // The centre point in world space.
    engine::Vector3 CenterPoint() const;

  private:
    void UpdateSpeed(float dt);
    void SetRates(MoveState state);

    engine::Vector3 localCenter_;  // the centre point in the car's space, taken at creation
};

}  // namespace TestCar
