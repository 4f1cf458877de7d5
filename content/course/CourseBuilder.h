#pragma once
// Builds the sensor side of a course from a description: lane areas, painted-line strips,
// items' check areas and signalled junctions, as the course components expect to find them.
// Positions are world metres on the road surface (the volumes rise from there); yaw and
// heading are degrees about world up (0 faces +Z, 90 faces +X).
//
// Tree made under `parent`, all children of one object named after the course:
//   LaneAreas/<lane>        trigger box, CarLineAreaCollider; the object stands on the lane's
//                           centre line with its right axis along the lane, pointing against
//                           the direction of travel, so a car driving the lane reads
//                           `Positive` and the side to its right reads `Right`
//   RoadLines/<line>        trigger box, CarLineCollider, laid out the same way
//   <set>/left/Area1..      trigger (or solid) boxes with AreaCollider, numbered in order;
//   <set>/right/Area1..     the same for the right-hand variant of the course
//   <junction>              TrafficLightCrossingGroup
//     up|down|left|right    approach: trigger box before the stop line, TrafficLightGroup;
//                           the object stands on the stop line facing into the junction
//       StopLine            trigger strip, TrafficCheckLine
//       Head                TrafficLight_Obj; lamps Deng2 (left arrow), Deng1 (straight),
//                           Deng (right arrow), each with a child "deng" whose mesh carries
//                           the glasses "Deng_R", "Deng_G", "Deng_Y"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/course/CarLineType.h"
#include "game/course/RoadLineType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class AreaCollider;
class CarLineAreaCollider;
class CarLineCollider;
class TrafficLightCrossingGroup;
class TrafficLightGroup;

namespace content {

// A stretch of lane (or sidewalk, or crossing) between two points of its centre line, given in
// the direction of travel.
struct LaneAreaDesc {
    std::string name;
    CarLineType type = CarLineType::Center;
    engine::Vector3 from;
    engine::Vector3 to;
    float width = 3.5f;
    float height = 2.0f;
};

// A painted line between two points.
struct LineStripDesc {
    std::string name;
    RoadLineType lineType = RoadLineType::OneToTwe;
    engine::Vector3 from;
    engine::Vector3 to;
    float width = 0.15f;
    float height = 1.5f;
};

// One check area: a box standing on the road at `center`, `size` = across, high, deep.
struct CheckAreaDesc {
    engine::Vector3 center;
    float yaw = 0;
    engine::Vector3 size{3.5f, 2.0f, 1.0f};
    bool solid = false;  // a solid collider the car touches instead of a trigger volume
};

// An item's numbered check areas, for the left-hand and the right-hand course variant.
struct CheckAreaSetDesc {
    std::string name;
    std::vector<CheckAreaDesc> left;
    std::vector<CheckAreaDesc> right;
};

// One road approach to a junction.
struct ApproachDesc {
    engine::Vector3 stopLine;  // middle of the stop line
    float heading = 0;         // direction of travel into the junction
    float width = 10.5f;       // across the approach's lanes
    float zoneLength = 30.0f;  // of the approach volume, back from the stop line
    float height = 3.0f;
};

struct JunctionDesc {
    std::string name;
    bool isCrossing = true;  // four-way; false for a three-way junction
    std::optional<ApproachDesc> up;
    std::optional<ApproachDesc> down;
    std::optional<ApproachDesc> left;
    std::optional<ApproachDesc> right;
};

struct CourseDesc {
    std::string name = "Course";
    std::vector<LaneAreaDesc> lanes;
    std::vector<LineStripDesc> lines;
    std::vector<CheckAreaSetDesc> checkAreas;
    std::vector<JunctionDesc> junctions;
};

struct BuiltJunction {
    TrafficLightCrossingGroup* crossing = nullptr;
    TrafficLightGroup* up = nullptr;
    TrafficLightGroup* down = nullptr;
    TrafficLightGroup* left = nullptr;
    TrafficLightGroup* right = nullptr;
};

struct BuiltCheckAreaSet {
    engine::GameObject* root = nullptr;
    std::vector<AreaCollider*> left;
    std::vector<AreaCollider*> right;
};

struct BuiltCourse {
    engine::GameObject* root = nullptr;
    std::vector<CarLineAreaCollider*> lanes;
    std::vector<CarLineCollider*> lines;
    std::vector<BuiltCheckAreaSet> checkAreas;
    std::vector<BuiltJunction> junctions;
};

// Builds the whole course in one batch, so every object is awake before any starts. A lane or
// line of zero length is logged and left out.
BuiltCourse BuildCourse(const CourseDesc& desc, engine::Transform* parent = nullptr);

}  // namespace content
