#pragma once
// A course as data: what a course file says, and what the course builder, the road layout and
// the painter work from. Positions are world metres on the road surface; yaw and heading are
// degrees about world up (0 faces +Z, 90 faces +X). It knows nothing of how it is built.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/course/CarLineType.h"
#include "game/course/RoadLineType.h"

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

// The shortest dash or gap of a dashed line: painting shorter ones takes a strip every few
// millimetres, and below a float's resolution along the line the painting never ends.
inline constexpr float kMinDashMetres = 0.1f;

// A painted line between two points: a sensor strip of its kind, painted solid or dashed
// (`dash` metres painted, `gap` left out; 0 paints it whole). `paintOnly` paints it without a
// sensor; `noPaint` makes the sensor alone (where the painter draws the line another way).
struct LineStripDesc {
    std::string name;
    RoadLineType lineType = RoadLineType::OneToTwe;
    engine::Vector3 from;
    engine::Vector3 to;
    float width = 0.15f;
    float height = 1.5f;
    float dash = 0;
    float gap = 0;
    bool paintOnly = false;
    bool noPaint = false;
    bool twin = false;  // painted as two lines a line's width apart (a double yellow)
};

// One check area: a box standing on the road at `center`, `size` = across, high, deep.
struct CheckAreaDesc {
    engine::Vector3 center;
    float yaw = 0;
    engine::Vector3 size{3.5f, 2.0f, 1.0f};
    bool solid = false;  // a solid collider the car touches instead of a trigger volume
    bool active = true;  // as authored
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

// The end of a road at a junction or a crosswalk: the lanes arriving there end at a stop line
// `stopGap` before a zebra `zebraDepth` deep at the very end; their dividers turn solid for
// `solidBefore` metres before the stop line; warning diamonds stand `diamonds` metres before
// the zebra; `arrows` names the arrow of each arriving lane from the inner one out ("left",
// "straight", "right", "straightLeft", "straightRight", "uturn", "leftUturn"; "" for none).
struct RoadEndDesc {
    bool zebra = false;
    float zebraDepth = 5.0f;
    float stopGap = 2.0f;
    float solidBefore = 30.0f;
    std::vector<float> diamonds{30.0f, 50.0f};
    std::vector<std::string> arrows;
};

// A mid-block crosswalk `at` metres along a road from its start, zebraDepth deep, with a stop
// line stopGap before it on each side, solid dividers and diamonds before those as at an end.
struct CrosswalkDesc {
    float at = 0;
    RoadEndDesc end = ZebraEnd();

    static RoadEndDesc ZebraEnd() {
        RoadEndDesc e;
        e.zebra = true;
        return e;
    }
};

// A two-way road along its centre line from `from` to `to`. Its forward lanes lie right of
// the centre line in that direction, its backward lanes left of it; in each direction the
// lanes are Left (by the centre), Center, Right (by the kerb), two lanes Left and Right. The
// two directions are parted by a double yellow line, or by a median `median` wide between
// two yellow lines. Lane areas, dividers (dashed `dash`/`gap`), centre and edge lines follow.
struct RoadDesc {
    std::string name;
    engine::Vector3 from;
    engine::Vector3 to;
    int forwardLanes = 3;
    int backwardLanes = 3;
    float laneWidth = 3.5f;
    float median = 0;
    float dash = 2.0f;
    float gap = 4.0f;
    bool edgeLines = true;
    // The ends: `fromEnd` serves the backward lanes arriving at `from`, `toEnd` the forward
    // lanes arriving at `to`.
    RoadEndDesc fromEnd;
    RoadEndDesc toEnd;
    std::vector<CrosswalkDesc> crosswalks;
    // Lane areas reach this far past the road's ends, overlapping what joins them.
    float overlap = 1.0f;
};

// Road surface: a strip `width` wide from `from` to `to`, or a quad of four `corners`.
struct SurfaceDesc {
    engine::Vector3 from, to;
    float width = 0;
    std::vector<engine::Vector3> corners;
};

// Paint that is no line: a zebra, an arrow, a diamond, text on the road, an outline, a hatched
// area. `at` is its middle, `heading` the way a driver reading it travels; `size` across and
// along (zebra: the road's width and its depth; hatch: the area), `text` for text, `points`
// for an outline (closed), `color` "white" or "yellow".
struct MarkingDesc {
    enum class Kind { Zebra, Arrow, Diamond, Text, Outline, Hatch };
    Kind kind = Kind::Zebra;
    engine::Vector3 at;
    float heading = 0;
    engine::Vector2 size{3.5f, 5.0f};
    std::string shape;  // arrows
    std::string text;
    std::vector<engine::Vector3> points;
    bool yellow = false;
};

// Things beside the road, only drawn: a sign on a post (its `text` on the board), a bus
// shelter, a building block.
struct PropDesc {
    enum class Kind { Sign, Shelter, Building };
    Kind kind = Kind::Sign;
    engine::Vector3 at;
    float heading = 0;
    engine::Vector3 size{1, 1, 1};  // building: across, high, deep
    std::string text;
};

// A start pose: posParent's child `index`, standing at `position` facing `heading`.
struct PoseDesc {
    int index = 0;
    engine::Vector3 position;
    float heading = 0;
};

// An item's check areas: "Area1".. under its exam object and under its teacher object.
struct ItemAreasDesc {
    std::string item;  // "K303" .. "K316"
    std::vector<CheckAreaDesc> exam;
    std::vector<CheckAreaDesc> teacher;
};

struct CourseDesc {
    std::string name = "Course";
    std::vector<LaneAreaDesc> lanes;
    std::vector<LineStripDesc> lines;
    std::vector<CheckAreaSetDesc> checkAreas;
    std::vector<JunctionDesc> junctions;
    std::vector<RoadDesc> roads;
    std::vector<SurfaceDesc> surfaces;
    std::vector<MarkingDesc> markings;
    std::vector<PropDesc> props;
    std::vector<PoseDesc> poses;
    std::vector<ItemAreasDesc> items;
};

}  // namespace content
