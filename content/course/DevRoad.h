#pragma once
// The development road: a short town road (three lanes each way along +Z, crossed by a road of
// two lanes each way at one signalled junction) with its ground, lane areas, painted lines,
// signal posts and roadside blocks. The development drive scene drives on it, and the Subject 3
// scene skeleton uses it until the test road exists.
//
// World layout, metres: the main road runs from z = kDevRoadStart to z = kDevRoadEnd, its
// centre line on x = 0, northbound lanes (travelling +Z) at x > 0, lane 1 beside the centre
// line; the cross road runs along x through z = kDevJunctionZ.

#include "content/course/CourseBuilder.h"
#include "engine/core/Transform.h"

namespace content {

inline constexpr float kDevLaneWidth = 3.5f;
inline constexpr int kDevMainLanes = 3;   // each way
inline constexpr int kDevCrossLanes = 2;  // each way
inline constexpr float kDevRoadStart = -80.0f;
inline constexpr float kDevRoadEnd = 220.0f;
inline constexpr float kDevJunctionZ = 0.0f;
// Stop lines stand this far back from the edge of the junction box.
inline constexpr float kDevStopBack = 3.0f;

struct DevRoad {
    BuiltCourse course;
};

// Builds the road under `parent` (the scene's root when null) in one construction batch.
DevRoad BuildDevRoad(engine::Transform* parent = nullptr);

}  // namespace content
