#pragma once
// The car's lane tracker; it sits on the car (the car controller's `carPosMsg`) and listens to
// the road sensors on the bus. It keeps the lane area the car is counted in, the kind of that
// area, the car's lateral position and heading in it, and whether the body touches a painted
// line. While the car straddles two lane areas the one whose centre line is nearer wins; a
// sidewalk or crossing always takes over. Leaving every lane area keeps the last one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/course/CarDirect.h"
#include "game/course/CarLinePos.h"
#include "game/course/CarLineType.h"
#include "game/course/RoadLineType.h"

class CarPosMsg : public engine::Component {
  public:
    // Within this lateral distance of the centre line (m) the car counts as centred.
    static constexpr float kCenterBand = 0.2f;

    engine::Ref<engine::Transform> currentArea;
    CarLineType carLineType = CarLineType::Left;
    CarLinePos carLinePos = CarLinePos::Left;
    CarDirect carDirect = CarDirect::Positive;
    bool isCrimping = false;
    RoadLineType lineType = RoadLineType::DoubleYellow;
    // Signed angle from the area's right axis to the car's offset, degrees (negative on the
    // area's forward side).
    float angle = 0;
    float distance = 0;
    float returnAngle = 0;
    float sinValue = 0;
    // Lateral distance from the area's centre line, m.
    float length = 0;
    // Angle between the car's forward axis and the area's right axis, 0 to 180 degrees.
    float disAngle = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Bus handlers.
    void CarAtLoadArea(engine::Transform* area, CarLineType type);
    void CarAtRoadLine(bool isIn, RoadLineType type);

  private:
    struct Lateral {
        float angle, distance, returnAngle, sinValue, length;
    };
    Lateral LateralTo(const engine::Transform* area) const;

    bool listeningToAreas_ = false;
};
