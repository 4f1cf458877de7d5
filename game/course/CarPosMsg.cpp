/*
 * Bus reports choose the current area and the line state, and Update then measures the car against
 * that area each frame. The two halves meet in `length`: Update stores it, and CarAtLoadArea
 * compares a rival lane with it. Until a first area is reported, Update leaves the measurements
 * alone.
 */
#include "game/course/CarPosMsg.h"

#include <cmath>

#include "engine/core/Math.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

namespace {
bool IsLane(CarLineType t) {
    return t == CarLineType::Left || t == CarLineType::Center || t == CarLineType::Right;
}
}  // namespace

void CarPosMsg::Awake() {
    EventCenter& bus = EventCenter::Instance();
    bus.AddListener(EventKeys::CarAtLoadArea, this, &CarPosMsg::CarAtLoadArea);
    bus.AddListener(EventKeys::CarAtRoadLine, this, &CarPosMsg::CarAtRoadLine);
    // Lets the OnEnable that follows see the handler as already added, so it is not registered
    // twice.
    listeningToAreas_ = true;
}

void CarPosMsg::OnEnable() {
    // Switched on again after being switched off: take the lane reports up again, or the
    // tracker would stay frozen on its last area for the rest of the scene.
    if (listeningToAreas_) return;
    EventCenter::Instance().AddListener(EventKeys::CarAtLoadArea, this, &CarPosMsg::CarAtLoadArea);
    listeningToAreas_ = true;
}

// Takes off only the lane-area handler; the painted-line handler from Awake stays registered.
void CarPosMsg::OnDisable() {
    if (!listeningToAreas_) return;
    EventCenter::Instance().RemoveListener(EventKeys::CarAtLoadArea, this,
                                           &CarPosMsg::CarAtLoadArea);
    listeningToAreas_ = false;
}

// Folds the angle into 0..90 so that both ends of the centre line measure alike. An offset of 10 m
// at 150 degrees folds to 30, whose sine is 0.5, giving 5 m sideways.
CarPosMsg::Lateral CarPosMsg::LateralTo(const engine::Transform* area) const {
    using engine::Vector3;
    Lateral l{};
    Vector3 offset = transform()->position() - area->position();
    l.angle = Vector3::SignedAngle(area->right(), offset, Vector3::up());
    l.distance = offset.magnitude();
    l.returnAngle = std::fabs(l.angle);
    if (l.returnAngle > 90) l.returnAngle = 180 - l.returnAngle;
    l.sinValue = std::sin(l.returnAngle * engine::Mathf::Deg2Rad);
    l.length = l.distance * l.sinValue;
    return l;
}

void CarPosMsg::CarAtLoadArea(engine::Transform* area, CarLineType type) {
    if (!area) return;
    engine::Transform* current = currentArea.get();
    if (area == current) return;
    if (current && IsLane(type)) {
        // `length` is the value from the last Update for the current area. At 1.5 m there, a lane
        // at 1.2 m takes over; an equal distance keeps the current one.
        if (LateralTo(area).length < length) {
            currentArea = area;
            carLineType = type;
        }
    } else {
        currentArea = area;
        carLineType = type;
    }
    // Sent for each report from an area that was not current, even when the car stays counted in
    // the old one; it carries the type that won.
    EventTriggerExt::TriggerEvent(this, EventKeys::CarModeflyLine, carLineType);
}

void CarPosMsg::CarAtRoadLine(bool isIn, RoadLineType type) {
    isCrimping = isIn;
    lineType = isIn ? type : RoadLineType::None;
}

void CarPosMsg::Update() {
    const engine::Transform* area = currentArea.get();
    if (!area) return;
    Lateral l = LateralTo(area);
    angle = l.angle;
    distance = l.distance;
    returnAngle = l.returnAngle;
    sinValue = l.sinValue;
    length = l.length;
    carLinePos = length <= kCenterBand ? CarLinePos::Center
                 : angle < 0           ? CarLinePos::Right
                                       : CarLinePos::Left;
    // At 30 degrees the result is Negative, at 150 Positive; exactly 90 counts as Negative.
    disAngle = engine::Vector3::Angle(transform()->forward(), area->right());
    carDirect = disAngle <= 90 ? CarDirect::Negative : CarDirect::Positive;
}
