/*
 * Turns a ground description and one car's sizes into scene objects in two passes. The first pass
 * walks each course item by item, feeding each exit frame into the road to the next item, while
 * paint collects in a shared batch and the item corners widen a bounding box. The ground slab and
 * the paint are then built from what was gathered. The second pass reads the stored items and
 * hangs areas, marks, poses and cameras under whichever parents were given.
 */
#include "content/subject2/TestGround.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/course/CourseSolids.h"
#include "content/subject2/GarageItem.h"
#include "content/subject2/HillItem.h"
#include "content/subject2/ParallelItem.h"
#include "content/subject2/RightAngleItem.h"
#include "content/subject2/SCurveItem.h"
#include "content/subject2/TestGroundJson.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/course/AreaCollider.h"

namespace content {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* kSideNames[2] = {"left", "right"};
// The ground reaches this far past both courses.
constexpr float kGroundMargin = 40.0f;
constexpr float kGroundThickness = 1.0f;
// Minimap cameras: the target's aspect (460 x 280), their height above the ground and the
// margin round each item.
constexpr float kMinimapAspect = 460.0f / 280.0f;
constexpr float kCameraHeight = 60.0f;
constexpr float kCameraMargin = 1.15f;

// An existing child is reused, so "line_zjzw/line_left" and "line_zjzw/line_right" end up under
// one "line_zjzw" group.
Transform* Child(Transform* parent, std::string_view name) {
    if (Transform* t = parent->Find(name)) return t;
    return GameObject::Create(std::string(name), parent)->transform();
}

// `name` may hold one group: "line_zjzw/line_left".
void BuildAreaPlan(const AreaPlan& plan, Transform* parent) {
    Transform* at = parent;
    std::string name = plan.name;
    // Only the first slash splits the name; a second one would stay in the object's own name.
    if (size_t slash = name.find('/'); slash != std::string::npos) {
        at = Child(parent, name.substr(0, slash));
        name = name.substr(slash + 1);
    }
    if (!plan.plain) {
        BuildArea(name, at, plan.boxes, plan.active);
        return;
    }
    GameObject* go = GameObject::Create(name, at);
    go->SetLayer(plan.layer);
    // A plain area takes its pose and collider from the first box alone. With no boxes the object
    // is still made, but without a collider.
    if (!plan.boxes.empty()) {
        go->transform()->SetPositionAndRotation(plan.boxes[0].centre, plan.boxes[0].rotation);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(plan.boxes[0].size);
        box->SetIsTrigger(true);
    }
    go->SetActive(plan.active);
}

void PlacePose(Transform* t, const CourseFrame& pose) {
    t->SetPositionAndRotation(pose.origin, Quaternion::Euler(0, pose.heading, 0));
}

// Each mark has a paint batch of its own, so its strips hang under its object and show or hide
// with it, apart from the ground's paint.
void BuildMark(const MarkPlan& plan, Transform* parent) {
    GameObject* go = GameObject::Create(plan.name, parent);
    if (!plan.strips.empty()) {
        PaintBatch paint;
        // Over the yellow lines.
        const int p = paint.AddPaint("Mark", engine::Color{1.0f, 0.35f, 0.05f, 1}, 0.02f);
        // Strips are painted 1.4 times their planned width: 0.15 m becomes 0.21 m, 0.03 m more on
        // either side.
        for (const MarkStrip& s : plan.strips)
            paint.Strip(p, s.from, s.to, s.width * 1.4f);
        paint.Build(go->transform());
    }
    // The course point, and under it where the car's root stands with the mirror camera the
    // outline is for.
    if (plan.sight) {
        go->transform()->SetPosition(plan.sight->point);
        Transform* car =
            GameObject::Create(plan.sight->rightMirror ? kRightMirrorSight : kLeftMirrorSight,
                               go->transform())
                ->transform();
        // Set in world space after the mark has moved to its point; set before, the pose would be
        // carried along by that move.
        PlacePose(car, plan.sight->car);
    }
    go->SetActive(false);
}

// Call with indices rising from 0: a missing child is appended, so skipping ahead would give it a
// position other than `index`. The names count from one, so index 3 makes "Pos4".
Transform* PoseChild(Transform* parent, int index) {
    if (index < parent->childCount()) return parent->GetChild(index);
    return GameObject::Create("Pos" + std::to_string(index + 1), parent)->transform();
}

// An orthographic camera straight above the item, its long side across the picture.
void PlaceCamera(Transform* parent, int index, const ItemBuild& item) {
    Transform* t = PoseChild(parent, index);
    engine::Camera* cam = t->gameObject()->GetComponent<engine::Camera>();
    // A reused pose object keeps its camera instead of gaining a second one.
    if (!cam) cam = t->gameObject()->AddComponent<engine::Camera>();
    const LocalRect e = item.extent;
    const float across = e.x1 - e.x0, along = e.z1 - e.z0;
    const Vector3 centre = item.frame.Point((e.x0 + e.x1) * 0.5f, (e.z0 + e.z1) * 0.5f);
    // Heading up, or heading to the right: whichever shows the item larger.
    const float sizeUp = std::max(along * 0.5f, across * 0.5f / kMinimapAspect);
    const float sizeRight = std::max(across * 0.5f, along * 0.5f / kMinimapAspect);
    // Both sizes are half the picture's height in metres. An item 20 m along and 10 m across needs
    // 10 heading up but about 6.1 heading right, so it is turned; a tie stays heading up.
    const bool up = sizeUp <= sizeRight;
    const float yaw = up ? item.frame.heading : item.frame.Heading(-90);
    t->SetPositionAndRotation(centre + Vector3{0, kCameraHeight, 0}, Quaternion::Euler(90, yaw, 0));
    cam->SetOrthographic(true);
    cam->SetOrthographicSize((up ? sizeUp : sizeRight) * kCameraMargin);
    cam->SetNearClipPlane(1);
    // From 60 m up, a far plane at 80 m reaches 20 m below the item's centre point.
    cam->SetFarClipPlane(kCameraHeight + 20);
    t->gameObject()->SetActive(false);
}

// The cases follow the order of kTestGroundItemKeys; the default stands for index 4, the last one
// the loops pass.
ItemBuild BuildItem(int k, GroundKit& kit, const CourseFrame& frame) {
    switch (k) {
        case 0:
            return HillItem::Build(kit, frame);
        case 1:
            return RightAngleItem::Build(kit, frame);
        case 2:
            return SCurveItem::Build(kit, frame);
        case 3:
            return ParallelItem::Build(kit, frame);
        default:
            return GarageItem::Build(kit, frame);
    }
}

}  // namespace

BuiltTestGround BuildTestGround(const TestGroundDesc& desc, const GroundCar& car,
                                const TestGroundParents& parents) {
    // Stays in scope until the function returns, so that everything made below falls inside it.
    engine::ConstructionBatch batch;
    BuiltTestGround built;
    Transform* world = parents.world;
    // Without a world parent the items are still laid out, because the second pass needs their
    // frames and areas.
    Transform* solids = world ? Child(world, "Solids") : nullptr;
    PaintBatch paint;
    GroundKit kit(desc, car, paint, solids);

    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool any = false;
    // The first point sets all four bounds. Growing from the initial zeros instead would stretch
    // the ground to the world origin wherever the courses lie.
    auto grow = [&](Vector3 p) {
        minX = any ? std::min(minX, p.x) : p.x, maxX = any ? std::max(maxX, p.x) : p.x;
        minZ = any ? std::min(minZ, p.z) : p.z, maxZ = any ? std::max(maxZ, p.z) : p.z;
        any = true;
    };

    for (int side = 0; side < 2; ++side) {
        const CourseFrame start{desc.start, desc.startHeading, false};
        // Only the starting frame differs between the courses; the same items and road steps are
        // then laid from it.
        CourseFrame at = side == 0 ? start : start.MirroredAbout(desc.mirrorX);
        const CourseFrame first = at;
        for (int k = 0; k < kTestGroundItemCount; ++k) {
            if (k > 0) at = LayRoad(kit, at, desc.roads[static_cast<size_t>(k)]);
            ItemBuild item = BuildItem(k, kit, at);
            // The exit and the extent are read here, before the item is moved into the result.
            at = item.exit;
            // All four corners count, since in a turned frame any of them can be the outermost in
            // x or z.
            for (float x : {item.extent.x0, item.extent.x1})
                for (float z : {item.extent.z0, item.extent.z1})
                    grow(item.frame.Point(x, z));
            built.items[static_cast<size_t>(side)][static_cast<size_t>(k)] = std::move(item);
        }
        std::vector<RoadStep> closing;
        if (RouteBetween(at, first, desc.cornerRadius, closing)) {
            CourseFrame end = at;
            for (const RoadStep& s : closing) {
                // Laid one step at a time so that the end of every step widens the ground, not
                // just the last one.
                end = LayRoad(kit, end, {s});
                grow(end.origin);
            }
        } else {
            // The failure is only logged: the circuit stays open and the rest of the ground is
            // still built.
            engine::Log::Error("{0}: the {1} course's closing road cannot reach the hill",
                               desc.name, kSideNames[side]);
        }
    }

    if (world) {
        // Half the thickness below zero puts the slab's top face at y = 0. Bounds of -50 to 30 in
        // x give a centre of -10 and, with the margin on both sides, a width of 160 m.
        const Vector3 centre{(minX + maxX) * 0.5f, -kGroundThickness * 0.5f, (minZ + maxZ) * 0.5f};
        SolidBox(
            "Ground", solids, centre,
            {maxX - minX + 2 * kGroundMargin, kGroundThickness, maxZ - minZ + 2 * kGroundMargin},
            Quaternion::identity(),
            SolidPaint("Grass", engine::Color::FromBytes(0x6E, 0x9A, 0x4E)));
        // Built once both courses are laid, because the kit was given this one batch for all of
        // them.
        paint.Build(Child(world, "Paint"));
    }

    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        for (int k = 0; k < kTestGroundItemCount; ++k) {
            const ItemBuild& item = built.items[static_cast<size_t>(side)][static_cast<size_t>(k)];
            if (Transform* exam = parents.exam[static_cast<size_t>(k)]) {
                Transform* group = Child(exam, kSideNames[side]);
                for (const AreaPlan& a : item.exam)
                    BuildAreaPlan(a, group);
                // Only items that planned an aid pose get a "SpacePos".
                if (item.aidPose)
                    PlacePose(GameObject::Create("SpacePos", group)->transform(), *item.aidPose);
            }
            if (Transform* teacher = parents.teacher[static_cast<size_t>(k)]; teacher && left) {
                // Just the name and boxes are taken over from the item's plan, not its own flags
                // or layer.
                for (const AreaPlan& a : item.teacher)
                    BuildAreaPlan({a.name, a.boxes, false}, teacher);
                for (const MarkPlan& m : item.marks)
                    BuildMark(m, teacher);
            }
            if (Transform* train = left ? parents.trainLeft : parents.trainRight) {
                const AreaBox box = item.training;
                BuildArea("Area" + std::to_string(k + 1), train, std::span<const AreaBox>(&box, 1));
            }
            if (Transform* poses = left ? parents.posesLeft : parents.posesRight)
                PlacePose(PoseChild(poses, k), item.startPose);
            if (Transform* cams = left ? parents.camerasLeft : parents.camerasRight)
                PlaceCamera(cams, k, item);
        }
    }
    // Tells a finished ground from the empty result that BuildTestGroundForCar returns on failure.
    built.built = true;
    return built;
}

BuiltTestGround BuildTestGroundForCar(int carNumb, const TestGroundParents& parents) {
    if (carNumb < 0 || carNumb >= kCarModelCount) {
        engine::Log::Error("Test ground: car number {0} out of range, sized for model {1}", carNumb,
                           kDefaultCarModel);
        // A bad car number falls back to the default model before it is used as an index below.
        carNumb = kDefaultCarModel;
    }
    TestGroundDesc desc;
    std::string error;
    const std::string path = engine::Assets::Require(kTestGroundFile);
    if (path.empty() || !LoadTestGround(path, desc, error)) {
        if (!path.empty()) engine::Log::Error("{0}", error);
        return {};
    }
    const GroundCar car = GroundCar::From(CarModels()[static_cast<size_t>(carNumb)]);
    return BuildTestGround(desc, car, parents);
}

}  // namespace content
