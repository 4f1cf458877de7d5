#pragma once
// Builds a course from its description: roads laid out into lanes and lines (RoadLayout),
// the sensor side (lane areas, painted-line strips, check areas, signalled junctions) as the
// course components expect to find them, the paint (CoursePainter), and under the parents a
// scene gives: start poses, items' check areas and the SceneLineControl's check strips.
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
//   Paint, Markings, Props  drawn only
//
// Under the given parents (each optional):
//   poses/<child index>     the start poses, made "Pos<i>" when missing
//   exam/<item>/AreaN       an item's exam areas, the item object found by name ("K303")
//   teacher/<item>/AreaN    its demonstration's areas
//   sceneLines/line_bianxian, line_car, line_Center, line_people, line_stop
//                           one check strip (AreaCollider) per edge line, divider, centre
//                           line, zebra and stop line

#include <optional>
#include <string>
#include <vector>

#include "content/course/CourseDesc.h"
#include "engine/core/Math.h"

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

struct CourseParents {
    engine::Transform* poses = nullptr;
    engine::Transform* exam = nullptr;
    engine::Transform* teacher = nullptr;
    engine::Transform* sceneLines = nullptr;
};

struct BuiltCourse {
    engine::GameObject* root = nullptr;
    std::vector<CarLineAreaCollider*> lanes;
    std::vector<CarLineCollider*> lines;
    std::vector<BuiltCheckAreaSet> checkAreas;
    std::vector<BuiltJunction> junctions;
};

// Builds the whole course in one batch, so every object is awake before any starts. A lane or
// line of zero length is logged and left out, so is an item whose object is missing.
BuiltCourse BuildCourse(const CourseDesc& desc, engine::Transform* parent = nullptr,
                        const CourseParents& parents = {});

}  // namespace content
