#pragma once
// What the Subject 2 item builders share while laying out one item: the figures, the car's
// measures, the paints, the solids' parent, and the item's output (its named areas, marks,
// start pose and extent) in a form the test-ground builder turns into the named trees. Item
// builders work in the item's own frame (x right, z ahead from its entry, mirrored on the
// right course); this class knows no item.

#include <optional>
#include <string>
#include <vector>

#include "content/course/AreaBoxes.h"
#include "content/course/CourseFrame.h"
#include "content/course/PaintBatch.h"
#include "content/subject2/TestGroundDesc.h"
#include "content/vehicle/CarTemplates.h"

namespace engine {
class Transform;
class Material;
}  // namespace engine

namespace content {

// The car's measures the ground is laid out from.
struct GroundCar {
    float length, width, wheelBase, track, frontOverhang, rearOverhang, wheelRadius;
    // The coaching's reference marks on the body, from the car's root.
    CarMarkPlaces marks{};
    // From the car's root (midway between the axles) to the front of its body collider, which
    // stops this far behind the bumper's face in every template.
    static constexpr float kBodyBehindBumper = 0.10f;
    float RootToBumper() const { return wheelBase * 0.5f + frontOverhang; }
    float RootToBody() const { return RootToBumper() - kBodyBehindBumper; }
    float RootToRear() const { return wheelBase * 0.5f + rearOverhang; }
    // The front wheels' full lock (the inner wheel's angle), degrees.
    static constexpr float kLockDegrees = 38;
    // The radius the rear axle's middle turns on with the inner front wheel at `degrees`,
    // `above` times the geometry's (the real car turns a little wider).
    float TurnRadius(float degrees, float above = 1) const;

    static GroundCar From(const CarModel& m);
};

// A rectangle in the item's frame.
struct LocalRect {
    float x0, x1, z0, z1;
};

// A check area to build: its name (one group level allowed: "line_zjzw/line_left"), boxes and
// authored state. `plain` makes a trigger box without an AreaCollider on `layer`.
struct AreaPlan {
    std::string name;
    std::vector<AreaBox> boxes;
    bool active = true;
    bool plain = false;
    int layer = 0;
};

// A coaching mark: flat strips on the floor (world ends on the surface), built switched off;
// or, for an outline on a mirror picture, the course point it shows with the car's planned
// root pose and the mirror the learner looks in.
struct MarkStrip {
    engine::Vector3 from, to;
    float width;
};
struct MirrorSight {
    engine::Vector3 point;
    CourseFrame car;
    bool rightMirror = false;
};
struct MarkPlan {
    std::string name;
    std::vector<MarkStrip> strips;
    std::optional<MirrorSight> sight;
};

struct ItemBuild {
    CourseFrame frame;  // the item's entry
    CourseFrame exit;   // where the road leaves it
    std::vector<AreaPlan> exam;
    std::vector<AreaPlan> teacher;
    std::vector<MarkPlan> marks;
    CourseFrame startPose;
    std::optional<CourseFrame> aidPose;
    LocalRect extent{0, 0, 0, 0};  // in the item's frame, for its minimap camera
    LocalRect inside{0, 0, 0, 0};  // parking items: the bay or garage between its lines
    AreaBox training;
};

class GroundKit {
  public:
    GroundKit(const TestGroundDesc& desc, const GroundCar& car, PaintBatch& paint,
              engine::Transform* solids);

    const TestGroundDesc& desc;
    const GroundCar& car;
    PaintBatch& paint;
    engine::Transform* solids;
    int asphalt, white, yellow;
    std::shared_ptr<engine::Material> roadSolid, markPaint;

    // Sensors over lines reach this high from just above the surface (below the tyres' lowest
    // point, clear of the ground's own collider).
    static constexpr float kLineSensorHeight = 1.5f;
    static constexpr float kSensorLift = 0.01f;
    // Check areas across a road: high enough for the body on a slope.
    static constexpr float kAreaHeight = 2.5f;

    float lw() const { return desc.lineWidth; }

    // A box over `r` in the frame, from `y0` up by `height` (axes of the frame).
    static AreaBox Box(const CourseFrame& f, LocalRect r, float y0, float height);
    // The same box turned by `localYaw` about its centre.
    static AreaBox TurnedBox(const CourseFrame& f, float x, float z, float localYaw, float across,
                             float along, float y0, float height);
    // A flat line: painted and returned as a sensor box.
    AreaBox Line(const CourseFrame& f, LocalRect r, int paint);
    // Road surface over `r`.
    void Surface(const CourseFrame& f, LocalRect r);
    // A floor mark over `r` (flat ground), along its longer side.
    static MarkStrip Mark(const CourseFrame& f, LocalRect r);

    // Where the car's root stands `gap` metres of road before the frame's entry, facing in.
    CourseFrame PoseBefore(const CourseFrame& f, float gap) const;
    // The training area: a box across the road just ahead of a start pose.
    AreaBox TrainingBox(const CourseFrame& pose) const;
    // A check area across the plain road `ahead` metres past `f`.
    AreaBox AcrossRoad(const CourseFrame& f, float ahead, float depth = 0.5f) const;
};

// Straights and quarter turns of plain road from `from`; each piece is painted (surface and
// white edge lines). Returns where the road ends.
CourseFrame LayRoad(GroundKit& kit, CourseFrame from, const std::vector<RoadStep>& steps);

// The steps of plain road from `from` to `to` (same, opposite or square headings) with corners
// of `radius`; false when the two do not line up for such a road.
bool RouteBetween(const CourseFrame& from, const CourseFrame& to, float radius,
                  std::vector<RoadStep>& steps);

}  // namespace content
