#pragma once
// The simulated car's drive model. It turns the cockpit's bus events into steer angles, motor
// and brake torque, damping and wheel spin on the four wheel colliders, keeps the gear and the
// turn-signal state, measures the speed (km/h, from the front-left wheel) and the distance of
// the last frame, poses the wheel models, the steering wheel and the gauge needles, and hands
// camera, seat, mirror, sound and guide-line events to its companions.
//
// Speed does not come from a power curve: every frame the driven wheels are set to the rotation
// speed that follows from the gear's creep speed, the clutch (or automatic brake slider) value
// and the Subject 3 accelerator; the motor and brake torques act in the physics steps between.
// The car raises no bus events.

#include <array>
#include <limits>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/routine/Routine.h"
#include "game/vehicle/CarGears.h"
#include "game/vehicle/CarMessage.h"
#include "game/vehicle/CarTurnLight.h"

class CarCamera;
class CarSouce;
class CarLight;
class CarLine;
class CarText;
class CarPosMsg;
class KeEr_MarkPos;

class CarController : public engine::Component {
  public:
    CarController();

    // Gear tables: index 0..4 the forward gears One..Fire (D uses 0), 5 the reverse row.
    std::array<float, 6> gearRatios;
    std::array<float, 6> defaultSp;  // engagement threshold, m/s
    std::array<float, 6> minSp;      // creep speed, km/h

    // ---- Set on the template --------------------------------------------------------------
    bool isBreakPower = true;  // rear-wheel drive; false: front
    engine::Ref<engine::WheelCollider> wheelCol_F_L, wheelCol_F_R, wheelCol_B_L, wheelCol_B_R;
    engine::Ref<engine::Transform> wheelModel_F_L, wheelModel_F_R, wheelModel_B_L, wheelModel_B_R;
    engine::Ref<engine::Transform> discBrake_F_L, discBrake_F_R;
    // Its local position becomes the rigid body's centre of mass.
    engine::Ref<engine::Transform> centerOfMass;
    engine::Ref<engine::Transform> SteeringWheel, transRot_km, transRot_rpm;
    engine::Ref<CarCamera> carCamera;
    engine::Ref<CarSouce> carSouce;
    engine::Ref<KeEr_MarkPos> markPos;
    float motorTorque = 1600;
    float steerAngle = 38;  // maximum front-wheel angle, degrees
    float brakeTorque = 2500;
    float brakeTorque_min = 0;  // while the hand brake is released
    // Turn-radius correction by inner steer angle: from the curves, or the fixed _radiusValue.
    bool autoCurveValue = true;
    engine::AnimationCurve frontCurve, backCurve;

    // ---- Companions found at creation on the car object --------------------------------------
    engine::Ref<CarLine> carLine;
    engine::Ref<CarLight> carLight;
    engine::Ref<CarText> carText;      // optional
    engine::Ref<CarPosMsg> carPosMsg;  // optional

    // ---- Run-time state ----------------------------------------------------------------------
    CarGears gears = CarGears::N;
    CarGears gears_old = CarGears::N;
    CarTurnLight carTurn = CarTurnLight::Off;
    float wheelAngle = 0;          // front-wheel angle, degrees, positive right
    float ratio = 540.0f / 38.0f;  // steering-wheel degrees per front-wheel degree
    CarMessage carMsg;             // carMsg.isC1: manual car
    float speed = 0;               // km/h, negative rolling backwards
    bool Handle_Flag = false;      // true: hand brake released
    float value_clutch = 0;        // 1 engaged (pedal up) .. 0 pressed
    float value_clutch_1 = 0;      // engagement used for this frame's creep speed and engine
    float keEr_gasValue = 0;       // Subject 2 accelerator, 0..10
    float keSan_gasValue = 0;      // Subject 3 accelerator
    float value_gears = 0;         // current ratio (0 in N and P)
    float testSpeed = 0;           // current engagement threshold, m/s
    float rotSp_min = 0;           // creep speed as wheel spin, degrees/s
    bool isFront = true;           // false only in R
    float motorToque_current = 0;  // last motor torque applied
    engine::Ref<engine::WheelCollider> power_L, power_R;  // the driven pair
    bool mustStop = false;                                // a gear-change stop is running
    float distance = 0;                                   // metres moved during the last frame
    float angleCar = 90;                                  // forward axis to world up, degrees
    float wheelBase = 0;
    float trackWidth = 0;
    // Steering geometry, read by the guide lines.
    float innerAngle = 0;
    float outerAngle = 0;
    float innerRadius = std::numeric_limits<float>::infinity();
    engine::Vector3 center;
    float _radiusValue = 0;                 // last correction used (the fixed one when not auto)
    engine::Ref<engine::GameObject> cypos;  // turn-centre marker, made on first use
    float angle_km = 0, angle_rpm = 0;      // gauge needle angles, degrees
    // Written by the Subject 3 scene controller; not read by the car.
    float center_X = 0;
    float keSanMaxValue = 2;

    // ---- Called by other parts ---------------------------------------------------------------
    // Maximum front-wheel angle; values of 0 or less are refused.
    void SetMaxAngle(float value);
    // The same brake torque on all four wheels at once.
    void SetBrakeTorque(float value);

    // ---- Bus listeners -----------------------------------------------------------------------
    void SetGearEvent(CarGears g);
    void SetClutchValue(float value);  // "ClutchSlider" and "BrakeAutoSlider"
    void KeEr_GasPedal(bool press);
    void KeEr_GasPedalValue(float v);
    void KeEr_GasPedalDownFirst(bool value);
    void KeSan_GasSlider(float v);
    void HandleState(bool released);
    void MobileTerminal_BrakePedal(bool press);
    void SetTurnLight(int value);
    void CarHorns();
    void SetCarMsg(CarMessage msg);
    void SetChair(int x, int y);
    void CarViewLine(bool value);
    void CarEngineSource(bool value);
    void SetWheelAngle(float angle);
    void CarLookAt_First(bool isLeft);

    // ---- Drive operations --------------------------------------------------------------------
    void Manual_AcceleratorPedal(bool press);
    void EnginePower(bool forward);
    void CancelEnginePower();
    void Resistance();
    void CancelResistance();
    void Resistance_N(float d);
    void TestSetPower();
    void SetGears(CarGears g);
    // Speed in km/h as a wheel rotation speed in degrees per second (radius of wheelCol_B_L).
    float ReturnSpeed(float kmh) const;
    engine::Routine GearsStop();

    // ---- Geometry and visuals ----------------------------------------------------------------
    void SetClip();
    void UpdateWheelAngle();
    float GetInnerRadius(float a);
    void CreateAndSetCylinder();
    void SteerWheelNew();
    void RotateWheel();
    void RuningSpeed_new();
    void SetDampingRate();
    void RotateTrans();

    // ---- Lifecycle ---------------------------------------------------------------------------
    // Earlier than the cockpit controls, so that a control raising its event from its own
    // per-frame update (the held brake button) acts after this frame's drive step.
    int ExecutionOrder() const override { return -10; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void AddEvent();
    void SubEvent();
    // The park hold of an automatic car: in P with the hand brake released, a release of the
    // brakes keeps brakeTorque on all four wheels.
    bool HoldsInPark() const;
    // Within a degree of level by this frame's angleCar (the drive step's level test).
    bool IsLevel() const;
    // How far the drive engages: the clutch (or automatic brake slider) on level ground, fully
    // on a slope, where the car creeps at its gear's creep speed whatever the clutch.
    float DriveEngagement() const;
    void ReleaseResistance();
    bool IsManual() const;
    void SetAllBrakes(float torque);
    void AppendCurveLog(float angle, float value);

    engine::Ref<engine::Rigidbody> rigid_;
    engine::Vector3 lastPosition_;
    engine::RoutineHandle cor_stop_;
    CarCamera* registeredCamera_ = nullptr;  // owner of the four camera listeners, for removal
    bool hasCarMsg_ = false;
    bool noMsgLogged_ = false;
    std::string logLine_;  // the per-frame curve line, built without new allocations
};
