/*
 * Drives the car from bus events and turns them into wheel torque, brake torque, steering angles,
 * lights and sounds. Listeners mostly store a value or set the brakes at once. Update then steers
 * the wheels, places the turning centre, measures pitch and speed, holds the creep speed of the
 * gear and moves the meshes and needles. Engine power goes through EnginePower and
 * CancelEnginePower to the axle TestSetPower picks, and brakes go through SetAllBrakes, where the
 * last write wins. Handle_Flag (true while the hand brake is released), gears and mustStop decide
 * who may brake or release. Awake has to measure the wheels and fill the curves before the first
 * Update.
 */
#include "game/vehicle/CarController.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/course/CarPosMsg.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarLight.h"
#include "game/vehicle/CarLine.h"
#include "game/vehicle/CarSouce.h"
#include "game/vehicle/CarText.h"
#include "game/vehicle/FirstCameraRotation.h"

namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::WheelCollider;

namespace {

constexpr float kLevelTolerance = 1.0f;   // degrees either side of 90 that count as level
// At 60 frames a second this is 0.006 m/s.
constexpr float kStandStill = 0.0001f;    // m per frame: the gear-change stop has stopped
constexpr float kStopPoll = 0.02f;        // s between its checks
constexpr float kStopSettle = 0.5f;       // s it holds on after standing still
constexpr float kMinGeometry = 1e-4f;     // m: a shorter wheel base or radius is unusable
// Negative because the needles turn towards negative z as the reading rises.
constexpr float kNeedleFullScale = -117;  // degrees at full scale
constexpr float kKmhFullScale = 120;
constexpr float kTorqueFullScale = 4000;

// The table follows the numeric order of CarGears, so a change to the enum has to be made here
// too. A value outside 0..8 is logged as N.
const char* GearName(CarGears g) {
    static const char* const names[] = {"One", "Twe", "Three", "Four", "Fire", "N", "R", "P", "D"};
    int i = static_cast<int>(g);
    return i >= 0 && i < 9 ? names[i] : "N";
}

// Index into the gear tables of a forward gear (D drives on the first gear's row).
int ForwardIndex(CarGears g) {
    // D's own enum value is 8, past the end of the six-entry gear tables, so it must be mapped
    // before it is used as an index.
    return g == CarGears::D ? 0 : static_cast<int>(g);
}

// Integer part (towards zero) equals 90, for finite angles of 0..180.
bool TruncatesTo90(float angle) {
    return angle >= 90.0f && angle < 91.0f;
}

// Shortest round-trip text of a float, as the log writes it, appended without a temporary.
void AppendFloat(std::string& out, float v) {
    if (std::isnan(v)) {
        out.append("NaN");
    } else if (std::isinf(v)) {
        out.append(v > 0 ? "Infinity" : "-Infinity");
    } else if (v == 0.0f) {
        // Catches negative zero as well, which to_chars would write as "-0".
        out.push_back('0');
    } else {
        // The shortest form of a finite float is far below 32 characters, so the conversion always
        // fits and its error code is not needed.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
}

// Takes null because the driven wheels are unset until TestSetPower has run, and a wheel may be
// missing from the rig.
void SetMotor(WheelCollider* w, float torque) {
    if (w) w->SetMotorTorque(torque);
}

}  // namespace

// Rows 0 to 4 belong to the gears One to Fire, and D shares row 0. SetGears gives R the ratio and
// speed limit of row 0 and takes its creep speed from row 5, whose minus sign makes the wheels
// turn backwards. minSp is in km/h.
CarController::CarController()
    : gearRatios{0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f},
      defaultSp{25, 50, 75, 100, 125, -25},
      minSp{2, 4, 6, 8, 10, -2} {}

// ---- Lifecycle ------------------------------------------------------------------------------

void CarController::Awake() {
    carLine = GetComponent<CarLine>();
    carLight = GetComponent<CarLight>();
    gears = gears_old = CarGears::N;
    carTurn = CarTurnLight::Off;

    Transform* fl = wheelModel_F_L.get();
    Transform* fr = wheelModel_F_R.get();
    Transform* bl = wheelModel_B_L.get();
    Transform* br = wheelModel_B_R.get();
    // The geometry needs all four wheel models. With one missing, wheelBase keeps its earlier
    // value and the check below decides whether the steering can use it.
    if (fl && fr && bl && br) {
        Vector3 front = (fl->position() + fr->position()) * 0.5f;
        Vector3 back = (bl->position() + br->position()) * 0.5f;
        // The angle passed here is the one from before Start, which later writes the final value
        // into maxAngle.
        if (CarLine* line = carLine.get()) line->SetMessage(front, back, steerAngle);
        wheelBase = Vector3::Distance(front, back);
        trackWidth = Vector3::Distance(fl->position(), fr->position());
    }
    if (wheelBase < kMinGeometry)
        engine::Log::Warning("CarController: wheel base {0}, the wheels steer in parallel",
                             wheelBase);

    rigid_ = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid_.get()) {
        if (Transform* com = centerOfMass.get()) body->SetCenterOfMass(com->localPosition());
        // Without this start value the first Update would report the whole way from the old
        // lastPosition_ as one frame's movement.
        lastPosition_ = body->position();
    }

    AddEvent();

    const std::pair<WheelCollider*, Transform*> pairs[] = {{wheelCol_F_L.get(), fl},
                                                           {wheelCol_F_R.get(), fr},
                                                           {wheelCol_B_L.get(), bl},
                                                           {wheelCol_B_R.get(), br}};
    for (const auto& [col, model] : pairs) {
        if (!col || !model) continue;
        Transform* t = col->transform();
        Vector3 p = t->position(), m = model->position();
        // Each collider is put under its visible wheel in x and z, while its height stays as it
        // was set.
        t->SetPosition({m.x, p.y, m.z});
    }

    carText = GetComponent<CarText>();
    carPosMsg = GetComponent<CarPosMsg>();
    SetClip();
    logLine_.reserve(96);
}

void CarController::Start() {
    // Picks the driven axle; until then power_L and power_R may be empty, and torque calls do
    // nothing for an empty wheel.
    TestSetPower();
    GameInfo* info = GameInfo::Instance();
    if (info->keErNumb == 2) {
        steerAngle = 45;
        ratio = 12;
    } else {
        steerAngle = 38;
        // Both branches map 540 degrees of steering wheel to the full lock: 540 / 45 = 12 and 540
        // / 38 = about 14.2.
        ratio = 540.0f / 38.0f;
    }
    if (CarLine* line = carLine.get()) line->maxAngle = steerAngle;
    if (info->isKeEr) {
        // The changed creep speeds reach the wheels at the next SetGears, which computes rotSp_min
        // from this table.
        minSp[0] = 1;
    } else if (info->modes != Mode::Teacher && info->modes != Mode::Tutorial) {
        minSp[0] = 1;
        minSp[1] = 2;
    }
}

void CarController::Update() {
    // The order matters: this computes innerRadius, which CreateAndSetCylinder uses to place the
    // marker in the same frame.
    UpdateWheelAngle();
    CreateAndSetCylinder();

    Transform* t = transform();
    // Angle between the car's nose and straight up: 90 on level ground, 85 when climbing a 5
    // degree slope, 95 when descending one. RuningSpeed_new depends on it through IsLevel, so it
    // is measured first.
    angleCar = Vector3::Angle(t->forward(), Vector3::up());

    SteerWheelNew();
    // Refreshes speed, which SetDampingRate and RotateTrans read further down.
    RotateWheel();
    RuningSpeed_new();
    SetDampingRate();

    if (engine::Rigidbody* body = rigid_.get()) {
        Vector3 now = body->position();
        // Metres moved since the last Update; GearsStop polls this value to learn that the car
        // stands still.
        distance = Vector3::Distance(now, lastPosition_);
        lastPosition_ = now;
    }

    RotateTrans();

    if (engine::Input::GetKeyDown(engine::KeyCode::P)) TestSetPower();
}

void CarController::OnDestroy() {
    SubEvent();
    // Before the first turn the marker stands at the scene root; under a wheel it goes anyway.
    if (cypos && !cypos->transform()->parent()) engine::Destroy(cypos.get());
}

// ---- Bus registration -----------------------------------------------------------------------

void CarController::AddEvent() {
    EventCenter& bus = EventCenter::Instance();
    bus.AddListener(EventKeys::ShiftGears, this, &CarController::SetGearEvent);
    bus.AddListener(EventKeys::ClutchSlider, this, &CarController::SetClutchValue);
    bus.AddListener(EventKeys::KeEr_GasPedal, this, &CarController::KeEr_GasPedal);
    bus.AddListener(EventKeys::KeEr_GasPedalValue, this, &CarController::KeEr_GasPedalValue);
    bus.AddListener(EventKeys::KeEr_GasPedalDownFirst, this,
                    &CarController::KeEr_GasPedalDownFirst);
    bus.AddListener(EventKeys::KeSan_GasSlider, this, &CarController::KeSan_GasSlider);
    bus.AddListener(EventKeys::HandleState, this, &CarController::HandleState);
    bus.AddListener(EventKeys::BrakePedal, this, &CarController::MobileTerminal_BrakePedal);
    bus.AddListener(EventKeys::BrakeAutoSlider, this, &CarController::SetClutchValue);
    bus.AddListener(EventKeys::TurnLight, this, &CarController::SetTurnLight);
    bus.AddListener(EventKeys::CarHorns, this, &CarController::CarHorns);
    bus.AddListener(EventKeys::SetCarMsg, this, &CarController::SetCarMsg);
    bus.AddListener(EventKeys::SetChair, this, &CarController::SetChair);
    // The camera is remembered as it is now, so that SubEvent removes the same object even if
    // carCamera has since changed or emptied.
    registeredCamera_ = carCamera.get();
    if (CarCamera* cam = registeredCamera_) {
        bus.AddListener(EventKeys::CarCameraOnOff, cam, &CarCamera::OnOff);
        bus.AddListener(EventKeys::CarCameraChoose, cam, &CarCamera::SetCamera);
        bus.AddListener(EventKeys::CarCameraRote, cam, &CarCamera::SetGlassesRotate);
        bus.AddListener(EventKeys::CarCameraAngle, cam, &CarCamera::SetGlasses_Angles);
    }
    bus.AddListener(EventKeys::CarViewLine, this, &CarController::CarViewLine);
    bus.AddListener(EventKeys::CarEngineSource, this, &CarController::CarEngineSource);
    bus.AddListener(EventKeys::CarWheelAngle, this, &CarController::SetWheelAngle);
    bus.AddListener(EventKeys::CarLookAt_First, this, &CarController::CarLookAt_First);
}

void CarController::SubEvent() {
    EventCenter& bus = EventCenter::Instance();
    bus.RemoveListener(EventKeys::ShiftGears, this, &CarController::SetGearEvent);
    bus.RemoveListener(EventKeys::ClutchSlider, this, &CarController::SetClutchValue);
    bus.RemoveListener(EventKeys::KeEr_GasPedal, this, &CarController::KeEr_GasPedal);
    bus.RemoveListener(EventKeys::KeEr_GasPedalValue, this, &CarController::KeEr_GasPedalValue);
    bus.RemoveListener(EventKeys::KeEr_GasPedalDownFirst, this,
                       &CarController::KeEr_GasPedalDownFirst);
    bus.RemoveListener(EventKeys::KeSan_GasSlider, this, &CarController::KeSan_GasSlider);
    bus.RemoveListener(EventKeys::HandleState, this, &CarController::HandleState);
    bus.RemoveListener(EventKeys::BrakePedal, this, &CarController::MobileTerminal_BrakePedal);
    bus.RemoveListener(EventKeys::BrakeAutoSlider, this, &CarController::SetClutchValue);
    bus.RemoveListener(EventKeys::TurnLight, this, &CarController::SetTurnLight);
    bus.RemoveListener(EventKeys::CarHorns, this, &CarController::CarHorns);
    bus.RemoveListener(EventKeys::SetCarMsg, this, &CarController::SetCarMsg);
    bus.RemoveListener(EventKeys::SetChair, this, &CarController::SetChair);
    // Only the identity of the rig is needed here; it may already be gone.
    if (CarCamera* cam = registeredCamera_) {
        bus.RemoveListener(EventKeys::CarCameraOnOff, cam, &CarCamera::OnOff);
        bus.RemoveListener(EventKeys::CarCameraChoose, cam, &CarCamera::SetCamera);
        bus.RemoveListener(EventKeys::CarCameraRote, cam, &CarCamera::SetGlassesRotate);
        bus.RemoveListener(EventKeys::CarCameraAngle, cam, &CarCamera::SetGlasses_Angles);
    }
    bus.RemoveListener(EventKeys::CarViewLine, this, &CarController::CarViewLine);
    bus.RemoveListener(EventKeys::CarEngineSource, this, &CarController::CarEngineSource);
    bus.RemoveListener(EventKeys::CarWheelAngle, this, &CarController::SetWheelAngle);
    bus.RemoveListener(EventKeys::CarLookAt_First, this, &CarController::CarLookAt_First);
    registeredCamera_ = nullptr;
    bus.Clear();
}

// ---- Called by other parts ------------------------------------------------------------------

void CarController::SetMaxAngle(float value) {
    // Written as a negated comparison so that NaN is refused too. Zero would make ratio infinite
    // and a negative value would reverse the steering.
    if (!(value > 0) || !std::isfinite(value)) {
        engine::Log::Warning("SetMaxAngle:{0} ignored, the angle must be above 0", value);
        return;
    }
    steerAngle = value;
    // Keeps 540 degrees of steering wheel equal to full lock: a value of 30 gives a ratio of 18.
    ratio = 540.0f / value;
    if (CarLine* line = carLine.get()) line->maxAngle = value;
}

void CarController::SetBrakeTorque(float value) {
    // Writes the wheels directly and leaves the brakeTorque field alone, so the next brake or
    // release call replaces this value.
    SetAllBrakes(value);
}

// ---- Bus listeners --------------------------------------------------------------------------

void CarController::SetGearEvent(CarGears g) {
    if (!hasCarMsg_ && !noMsgLogged_) {
        engine::Log::Warning("ShiftGears before SetCarMsg: the car counts as manual");
        noMsgLogged_ = true;
    }
    // An automatic car brakes in P. This runs before SetGears, so gears still holds the old gear
    // here.
    if (!IsManual()) {
        if (g != CarGears::P) {
            // The release of MobileTerminal_BrakePedal(false), without the park hold: the car is
            // leaving P.
            if (Handle_Flag) {
                // ReleaseResistance would not do: gears is still P when leaving park, so
                // HoldsInPark would put the brakes straight back on.
                CancelResistance();
                Manual_AcceleratorPedal(true);
            }
        } else if (Handle_Flag) {
            // With the hand brake pulled nothing is done here, because HandleState has already
            // braked the wheels.
            Resistance();
        }
    }
    SetGears(g);
}

void CarController::SetClutchValue(float value) {
    // The value counts only on level ground; on a slope DriveEngagement returns 1 instead. The
    // call below brings the new torque to the wheels without waiting for Update.
    value_clutch = value;
    Manual_AcceleratorPedal(true);
}

void CarController::KeEr_GasPedal(bool press) {
    Manual_AcceleratorPedal(press);
    if (!press) {
        if (CarSouce* s = carSouce.get()) s->PlayYoumen(false);
    }
}

void CarController::KeEr_GasPedalValue(float v) {
    // The input runs backwards: 1 gives 0, 0.2 gives 20 and 0 gives 25. EnginePower adds the
    // result to the engagement.
    keEr_gasValue = (1 - v) * 1.25f * 20;
}

void CarController::KeEr_GasPedalDownFirst(bool) {
    if (CarSouce* s = carSouce.get()) s->PlayYoumen(true);
}

void CarController::KeSan_GasSlider(float v) {
    // Teacher mode weighs the slider ten times: 0.5 becomes 5. The value enters both the torque in
    // EnginePower and the target wheel speed in RuningSpeed_new.
    keSan_gasValue = GameInfo::Instance()->modes == Mode::Teacher ? v * 10 : v;
}

// Handle_Flag has to be set before the brakes are chosen, since HoldsInPark reads it. An automatic
// car in P stays fully braked after release; otherwise brakeTorque_min remains until another call
// overwrites it. The wheel damping follows the handle, 30 when pulled and 0.25 when released.
void CarController::HandleState(bool released) {
    if (CarSouce* s = carSouce.get()) s->PlayShousha();
    Handle_Flag = released;
    if (!released) {
        SetAllBrakes(brakeTorque);
    } else {
        SetAllBrakes(HoldsInPark() ? brakeTorque : brakeTorque_min);
    }
    Resistance_N(released ? 0.25f : 30.0f);
}

void CarController::MobileTerminal_BrakePedal(bool press) {
    // While the hand brake is pulled the pedal does nothing; otherwise letting go of the pedal
    // would release the hand brake as well.
    if (!Handle_Flag) return;
    if (press) {
        Resistance();
    } else {
        ReleaseResistance();
        Manual_AcceleratorPedal(true);
    }
}

void CarController::SetTurnLight(int value) {
    CarSouce* s = carSouce.get();
    CarLight* l = carLight.get();
    switch (value) {
        case 1:
            if (s) s->PlayLight(true);
            if (l) {
                l->OpenLight_L(false);
                l->OpenLight_R(true);
            }
            carTurn = CarTurnLight::Right;
            break;
        case -1:
            if (s) s->PlayLight(true);
            if (l) {
                l->OpenLight_L(true);
                l->OpenLight_R(false);
            }
            carTurn = CarTurnLight::Left;
            break;
        case 0:
            if (s) s->PlayLight(false);
            if (l) {
                l->OpenLight_L(false);
                l->OpenLight_R(false);
            }
            carTurn = CarTurnLight::Off;
            break;
        // Other values leave the lamps, the sound and carTurn as they were.
        default:
            break;
    }
}

void CarController::CarHorns() {
    if (CarSouce* s = carSouce.get()) s->PlayHorns();
}

void CarController::SetCarMsg(CarMessage msg) {
    carMsg = msg;
    // From here on IsManual follows isC1 of the message instead of assuming a manual car.
    hasCarMsg_ = true;
    if (CarCamera* cam = carCamera.get()) {
        cam->SetFirstCameraPos(msg.chair_x, msg.chair_y);
        cam->SetGlasses_Message(true, msg.left_x, msg.left_y);
        cam->SetGlasses_Message(false, msg.right_x, msg.right_y);
    }
}

void CarController::SetChair(int x, int y) {
    if (CarCamera* cam = carCamera.get()) cam->SetFirstCameraPos(x, y);
}

void CarController::CarViewLine(bool value) {
    if (CarLine* line = carLine.get()) {
        line->isOpen = value;
        // Repeats the direction the line already has, so the new isOpen is followed by a SetDorR
        // call without a gear change.
        line->SetDorR(line->isD);
    }
}

void CarController::CarEngineSource(bool value) {
    if (CarSouce* s = carSouce.get()) s->PlayYinqin(value);
}

void CarController::SetWheelAngle(float angle) {
    // Dead zone of the steering wheel: 4 degrees count as straight ahead, while exactly 5 already
    // steers. Outside it, 108 degrees at a ratio of 12 turn the road wheels by 9.
    if (angle > -5 && angle < 5) angle = 0;
    wheelAngle = angle / ratio;
}

void CarController::CarLookAt_First(bool isLeft) {
    CarCamera* cam = carCamera.get();
    FirstCameraRotation* first = cam ? cam->firstRotation.get() : nullptr;
    if (!first) return;
    if (isLeft) {
        first->LookAtLeft();
    } else {
        first->LookAtRight();
    }
}

// ---- Drive operations -----------------------------------------------------------------------

void CarController::Manual_AcceleratorPedal(bool press) {
    if (press) {
        if (gears == CarGears::R) {
            EnginePower(false);
        } else if (gears == CarGears::N) {
            CancelEnginePower();
        } else {
            EnginePower(true);
        }
    } else {
        CancelEnginePower();
        ReleaseResistance();
    }
}

void CarController::EnginePower(bool forward) {
    // On level ground in first gear, a clutch of 0.5 and a keSan_gasValue of 0.5 give (0.5 + 0.5)
    // * 0.6, so 0.6 of motorTorque. The stored value carries no reverse sign, because the rev
    // needle reads it; the sign is added only for the wheels.
    motorToque_current =
        (DriveEngagement() + keSan_gasValue + keEr_gasValue) * value_gears * motorTorque;
    float torque = forward ? motorToque_current : -motorToque_current;
    SetMotor(power_L.get(), torque);
    SetMotor(power_R.get(), torque);
}

// Leaves motorToque_current as it is, so the rev needle does not drop just because the wheels lose
// their torque.
void CarController::CancelEnginePower() {
    SetMotor(power_L.get(), 0);
    SetMotor(power_R.get(), 0);
}

void CarController::Resistance() {
    SetAllBrakes(brakeTorque);
}

void CarController::CancelResistance() {
    SetAllBrakes(0);
}

void CarController::Resistance_N(float d) {
    for (WheelCollider* w :
         {wheelCol_F_L.get(), wheelCol_F_R.get(), wheelCol_B_L.get(), wheelCol_B_R.get()})
        if (w) w->SetWheelDampingRate(d);
}

void CarController::TestSetPower() {
    // The axle that is no longer driven must have its torque cleared, since a wheel keeps the last
    // torque written to it and would go on pushing after a switch.
    if (isBreakPower) {
        power_L = wheelCol_B_L;
        power_R = wheelCol_B_R;
        SetMotor(wheelCol_F_L.get(), 0);
        SetMotor(wheelCol_F_R.get(), 0);
    } else {
        power_L = wheelCol_F_L;
        power_R = wheelCol_F_R;
        SetMotor(wheelCol_B_L.get(), 0);
        SetMotor(wheelCol_B_R.get(), 0);
    }
}

void CarController::SetGears(CarGears g) {
    gears = g;
    switch (g) {
        case CarGears::One:
        case CarGears::Twe:
        case CarGears::Three:
        case CarGears::Four:
        case CarGears::Fire:
        case CarGears::D: {
            int i = ForwardIndex(g);
            isFront = true;
            value_gears = gearRatios[i];
            testSpeed = defaultSp[i];
            // Creep speed of the gear, turned from km/h into degrees per second for the wheel
            // colliders.
            rotSp_min = ReturnSpeed(minSp[i]);
            break;
        }
        case CarGears::R:
            isFront = false;
            value_gears = gearRatios[0];
            testSpeed = defaultSp[0];
            // Row 5 is negative, so the target in RuningSpeed_new turns the wheels backwards.
            // testSpeed stays positive because it is compared with an absolute speed.
            rotSp_min = ReturnSpeed(minSp[5]);
            break;
        case CarGears::P:
        case CarGears::N:
            // rotSp_min keeps the previous gear's value, which does no harm because
            // RuningSpeed_new returns early in N and P.
            value_gears = 0;
            testSpeed = 0;
            break;
    }
    if (g != CarGears::N) {
        // Compares with gears_old, which must therefore not be updated until the end. One to R and
        // N to R both count as going into reverse, and R to D as leaving it.
        bool intoReverse = g == CarGears::R && gears_old != CarGears::R;
        bool outOfReverse = gears_old == CarGears::R && g != CarGears::R;
        if (intoReverse || outOfReverse) {
            // A new stop takes over from one still running, so that the older one cannot
            // release the brakes while the newer one holds.
            StopCoroutine(cor_stop_);
            cor_stop_ = StartCoroutine(GearsStop());
        }
        if (CarLine* line = carLine.get()) line->SetDorR(g != CarGears::R);
        // Undoes the damping of 30 that SetDampingRate may have set while the car rolled in N.
        Resistance_N(0.25f);
    }
    engine::Log::Info("_gears:{0}__gears_old:{1}", GearName(g), GearName(gears_old));
    gears_old = g;
    // Brings the new ratio and direction to the wheels at once; for N it cuts the torque.
    Manual_AcceleratorPedal(true);
}

float CarController::ReturnSpeed(float kmh) const {
    const WheelCollider* w = wheelCol_B_L.get();
    float r = w ? w->radius() : 0.0f;
    // Refuses a missing wheel, a tiny radius and NaN alike, and the creep speed is then 0.
    if (!(r >= kMinGeometry)) return 0;
    // km/h / 3.6 is m/s, and dividing by r and multiplying by 180 / pi gives degrees per second;
    // 180 / 3.6 is the 50. For 2 km/h and a radius of 0.3 m this is about 106 degrees per second.
    return kmh * 50 / (Mathf::PI * r);
}

engine::Routine CarController::GearsStop() {
    // Keeps RuningSpeed_new from powering the wheels or releasing the brakes while the stop lasts.
    // If a newer stop replaces this one, the flag stays set until the newer one ends.
    mustStop = true;
    SetAllBrakes(2 * brakeTorque);
    while (distance > kStandStill)
        co_await engine::WaitForSeconds(kStopPoll);
    // A car that already stands skips the loop but still waits here.
    co_await engine::WaitForSeconds(kStopSettle);
    // Releasing through the pedal keeps the other holds: a pulled hand brake makes the call return
    // at once, and P in an automatic car brakes again.
    MobileTerminal_BrakePedal(false);
    mustStop = false;
    cor_stop_ = {};
}

// ---- Per-frame steps ------------------------------------------------------------------------

void CarController::RuningSpeed_new() {
    if (!Handle_Flag || gears == CarGears::N || gears == CarGears::P) return;
    // Read before the mustStop test, so value_clutch_1 stays current during a gear-change stop.
    value_clutch_1 = DriveEngagement();
    if (mustStop) return;

    // The engine engages by the same value as the creep speed: the wheel holds its written
    // speed only with motor torque behind it, so on a slope with the clutch down the car would
    // otherwise roll away instead of creeping.
    float forwardSpeed = 0;
    if (engine::Rigidbody* body = rigid_.get())
        forwardSpeed = std::fabs(Vector3::Dot(body->velocity(), transform()->forward()));
    // In first gear testSpeed is 25, so an engagement of 0.5 puts the limit at 12.5. Below it the
    // wheels get torque; at or above it both torque and brakes are taken off. At engagement 0 the
    // limit is 0, so no torque is given.
    if (forwardSpeed < testSpeed * value_clutch_1) {
        Manual_AcceleratorPedal(true);
    } else {
        CancelEnginePower();
        CancelResistance();
    }

    WheelCollider* l = power_L.get();
    WheelCollider* r = power_R.get();
    if (!l || !r) return;
    // Below the target or above it, both driven wheels are set to it; a wheel already exactly
    // at the target is set as well, because the write is what makes the wheel hold that speed
    // through the next physics step instead of the motor torque pushing it away open-loop.
    float target = rotSp_min * (value_clutch_1 + 2 * keSan_gasValue);
    l->SetRotationSpeed(target);
    r->SetRotationSpeed(target);
}

void CarController::SetDampingRate() {
    if (gears != CarGears::N) return;
    // In neutral, a car rolling at 1 km/h or more is slowed by high damping, while a slower one
    // gets the light damping. Both cases clear motorToque_current, so the rev needle sinks back.
    if (std::fabs(speed) >= 1.0f || std::isinf(speed)) {
        Resistance_N(30);
        motorToque_current = 0;
        CancelEnginePower();
    } else {
        Resistance_N(0.25f);
        motorToque_current = 0;
        if (!TruncatesTo90(angleCar)) CancelEnginePower();
    }
}

// ---- Steering geometry and visuals ----------------------------------------------------------

void CarController::SetClip() {
    // Steering angles in degrees and, for each, the share added to the turning radius, falling as
    // the lock grows. The three tables are read by one index and must keep the same length.
    static const float angles[] = {0, 1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45};
    static const float front[] = {1,      0.34f,  0.13f,  0.088f, 0.065f, 0.052f,  0.03f,
                                  0.023f, 0.017f, 0.011f, 0.01f,  0.005f, 0.0035f, 0};
    static const float back[] = {1.5f,   1,      0.55f, 0.45f,  0.29f, 0.21f,  0.1f,
                                 0.063f, 0.041f, 0.03f, 0.025f, 0.02f, 0.015f, 0.01f};
    frontCurve = engine::AnimationCurve();
    backCurve = engine::AnimationCurve();
    for (size_t i = 0; i < std::size(angles); ++i) {
        frontCurve.AddKey(angles[i], front[i]);
        backCurve.AddKey(angles[i], back[i]);
    }
}

void CarController::UpdateWheelAngle() {
    WheelCollider* fl = wheelCol_F_L.get();
    WheelCollider* fr = wheelCol_F_R.get();
    if (wheelAngle == 0) {
        if (fl) fl->SetSteerAngle(0);
        if (fr) fr->SetSteerAngle(0);
    }
    // The wheel on the inside of the bend takes the requested angle, and the outer one gets a
    // smaller angle so that both front wheels circle one centre.
    innerAngle = std::fabs(wheelAngle);
    if (innerAngle == 0) {
        outerAngle = 0;
    } else if (wheelBase < kMinGeometry) {
        // Without a usable wheel base the division below would fail, so both wheels get the same
        // angle.
        outerAngle = innerAngle;
    } else {
        float cotInner = 1.0f / std::tan(innerAngle * Mathf::Deg2Rad);
        // The cotangents differ by track over base. With 38 degrees inside, a track of 1.5 m and a
        // base of 2.5 m, 1.28 + 0.6 = 1.88, which gives about 28 degrees outside.
        outerAngle = std::atan(1.0f / (cotInner + trackWidth / wheelBase)) * Mathf::Rad2Deg;
    }
    // A negative angle is a left turn, so the left wheel is the inner one.
    if (wheelAngle < 0) {
        if (fl) fl->SetSteerAngle(-innerAngle);
        if (fr) fr->SetSteerAngle(-outerAngle);
    } else {
        if (fl) fl->SetSteerAngle(outerAngle);
        if (fr) fr->SetSteerAngle(innerAngle);
    }
    innerRadius = GetInnerRadius(innerAngle);
}

float CarController::GetInnerRadius(float a) {
    // Straight ahead has no turning centre. CreateAndSetCylinder tests wheelAngle first and so
    // does not use this infinity as a position.
    if (a == 0) return std::numeric_limits<float>::infinity();
    float i = std::fabs(a);
    float c = _radiusValue;
    // With autoCurveValue off the stored _radiusValue is used unchanged; with it on, the value
    // read from the curve replaces it.
    if (autoCurveValue) {
        c = (isFront ? frontCurve : backCurve).Evaluate(i);
        AppendCurveLog(i, c);
    }
    _radiusValue = c;
    // A base of 2.5 m at 30 degrees gives 4.33 m. The front curve adds 0.01 of that, for 4.37 m,
    // and the back curve 0.025, for 4.44 m.
    return wheelBase / std::tan(i * Mathf::Deg2Rad) * (1 + c);
}

void CarController::AppendCurveLog(float angle, float value) {
    // The member buffer is cleared and reused, because this can run every frame while the car is
    // turning.
    logLine_.clear();
    logLine_.append("angle:");
    AppendFloat(logLine_, angle);
    logLine_.append(isFront ? "---frontCurvevalue:" : "---backCurvevalue:");
    AppendFloat(logLine_, value);
    engine::Log::Info(std::string_view(logLine_));
}

void CarController::CreateAndSetCylinder() {
    if (!cypos) cypos = engine::GameObject::Create("cypos");
    Transform* t = cypos->transform();
    Transform* parent = nullptr;
    Vector3 local;
    // The centre lies on the side of the turn, measured sideways from the inner back wheel: to its
    // left when wheelAngle is negative, to its right when positive.
    if (wheelAngle < 0) {
        parent = wheelModel_B_L.get();
        local = {-innerRadius, 0, 0};
    } else if (wheelAngle > 0) {
        parent = wheelModel_B_R.get();
        local = {innerRadius, 0, 0};
    }
    // Going straight leaves the marker under its last wheel. The parent is changed only when the
    // turn switches sides, and its world position is read after the move.
    if (parent && t->parent() != parent) t->SetParent(parent, false);
    t->SetLocalPosition(local);
    center = t->position();
}

void CarController::SteerWheelNew() {
    if (Transform* m = wheelModel_F_L.get())
        if (WheelCollider* w = wheelCol_F_L.get())
            m->SetLocalRotation(Quaternion::Euler(0, w->steerAngle(), 0));
    if (Transform* m = wheelModel_F_R.get())
        if (WheelCollider* w = wheelCol_F_R.get())
            m->SetLocalRotation(Quaternion::Euler(0, w->steerAngle(), 0));
    if (Transform* s = SteeringWheel.get()) {
        Vector3 e = s->localEulerAngles();
        // Turns the road wheel angle back into steering wheel degrees, 9 * 12 = 108, so input
        // inside the dead zone shows as 0.
        s->SetLocalEulerAngles({e.x, e.y, wheelAngle * ratio});
    }
}

void CarController::RotateWheel() {
    const float dt = engine::Time::deltaTime();
    WheelCollider* fl = wheelCol_F_L.get();
    WheelCollider* fr = wheelCol_F_R.get();
    auto spin = [dt](Transform* mesh, const WheelCollider* w) {
        // One turn a minute is 6 degrees a second: 100 rpm over 0.02 s turns the mesh by 12
        // degrees.
        if (mesh && w) mesh->Rotate(Vector3{w->rpm() * 6 * dt, 0, 0}, engine::Space::Self);
    };
    // In front the discs are spun and not the wheel models, whose local rotation SteerWheelNew
    // overwrites each frame.
    spin(discBrake_F_L.get(), fl);
    spin(discBrake_F_R.get(), fr);
    Transform* br = wheelModel_B_R.get();
    Transform* bl = wheelModel_B_L.get();
    spin(br && br->childCount() > 0 ? br->GetChild(0) : nullptr, fr);
    spin(bl && bl->childCount() > 0 ? bl->GetChild(0) : nullptr, fl);
    // Road speed in km/h from the front left wheel, negative when it turns backwards: 100 rpm at a
    // radius of 0.3 m is about 11.3. Without that wheel the last value stays.
    if (fl) speed = fl->rpm() * 2 * Mathf::PI * fl->radius() * 60 / 1000;
}

void CarController::RotateTrans() {
    // The needles cover this share of the remaining gap each frame, so they trail the value by
    // roughly a second. The clamp keeps a frame longer than a second from overshooting.
    const float t = Mathf::Clamp01(engine::Time::deltaTime());
    // The target at 60 km/h is -58.5 degrees; from rest, a frame of 0.02 s moves the needle by
    // -1.17.
    angle_km += (std::fabs(speed) / kKmhFullScale * kNeedleFullScale - angle_km) * t;
    if (Transform* n = transRot_km.get())
        n->SetLocalEulerAngles({n->localEulerAngles().x, 0, angle_km});
    angle_rpm += (motorToque_current / kTorqueFullScale * kNeedleFullScale - angle_rpm) * t;
    if (Transform* n = transRot_rpm.get())
        n->SetLocalEulerAngles({n->localEulerAngles().x, 0, angle_rpm});
}

// ---- Helpers --------------------------------------------------------------------------------

bool CarController::IsManual() const {
    // A gear event before the set-up message finds no message: the manual car then.
    return !hasCarMsg_ || carMsg.isC1;
}

bool CarController::IsLevel() const {
    // Physics never gives a pitch of exactly 90: a degree either way still counts as level.
    return std::isfinite(angleCar) && std::fabs(angleCar - 90.0f) <= kLevelTolerance;
}

float CarController::DriveEngagement() const {
    // On a slope the clutch is ignored and the engine counts as fully engaged. EnginePower and
    // RuningSpeed_new both read it here, so torque and target speed agree.
    return IsLevel() ? value_clutch : 1.0f;
}

bool CarController::HoldsInPark() const {
    // Tests the current gear, so before SetGears has stored the new one it still answers for the
    // old one.
    return !IsManual() && gears == CarGears::P && Handle_Flag;
}

void CarController::ReleaseResistance() {
    // Letting go of a pedal in P must not free an automatic car, so the full brake is applied
    // again.
    if (HoldsInPark()) {
        Resistance();
    } else {
        CancelResistance();
    }
}

void CarController::SetAllBrakes(float torque) {
    // No record is kept of who braked: each call overwrites the torque on all four wheels. A new
    // caller that releases must therefore check the hand brake, park and the gear-change stop
    // itself.
    for (WheelCollider* w :
         {wheelCol_F_L.get(), wheelCol_F_R.get(), wheelCol_B_L.get(), wheelCol_B_R.get()})
        if (w) w->SetBrakeTorque(torque);
}
