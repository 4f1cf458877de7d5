/*
 * Predicts the car's path as two rows of ground points and writes them into the front or the rear
 * ribbon mesh. Update gathers the axle markers, the car's axes and its steering geometry,
 * ComputeRibbon turns them into world points without touching the component, and DrawRing passes
 * these to the mesh. SetMessage has to make the markers first, since Update does nothing without
 * them. SetOpen and SetDorR decide which ribbon object is active.
 */
#include "game/vehicle/CarLine.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/RibbonMesh.h"

using engine::GameObject;
namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kMarkerScale = 0.2f;

Vector3 Flat(Vector3 v) {
    return Vector3(v.x, 0, v.z);
}

// Height is left out, so markers and turn centre at different heights do not lengthen the radius.
float HorizontalDistance(Vector3 a, Vector3 b) {
    return Flat(b - a).magnitude();
}

}  // namespace

void CarLine::Awake() {
    carControl = gameObject()->GetComponent<CarController>();
    obj_front = CreateRibbonObject("obj_front");
    obj_back = CreateRibbonObject("obj_back");
    mesh_front_ = obj_front->GetComponent<engine::MeshFilter>()->sharedMesh();
    mesh_back_ = obj_back->GetComponent<engine::MeshFilter>()->sharedMesh();
    // Replaces the field's default of 8, and also a value set before Awake.
    length = 6.0f;
}

// The ribbons stand at the scene root; they go with their car (the menu's car chooser makes
// and drops cars while the scene stays).
void CarLine::OnDestroy() {
    engine::Destroy(obj_front.get());
    engine::Destroy(obj_back.get());
}

void CarLine::Update() {
    if (!isOpen || !carControl || !frontPos || !backPos) return;
    CarController& car = *carControl;
    // Opposite sign to the car's angle: positive here means left.
    steerAngle = -car.wheelAngle;

    RibbonInput in;
    in.frontPos = frontPos->position();
    in.backPos = backPos->position();
    in.forward = transform()->forward();
    in.right = transform()->right();
    in.center = car.center;
    in.innerRadius = car.innerRadius;
    in.innerAngle = car.innerAngle;
    in.outerAngle = car.outerAngle;
    in.wheelAngle = car.wheelAngle;
    in.carWidth = carWidth;
    in.count = count;
    in.length = length;
    in.isD = isD;

    std::vector<Vector3>& points = isD ? vect_front : vect_back;
    const RibbonResult result = ComputeRibbon(in, points);
    offSet_y = result.y;
    // A straight ribbon returns zero for both values, so the ones from the last forward curve are
    // kept.
    if (in.wheelAngle != 0.0f && isD) {
        angleOffset = result.angleOffset;
        allRadius = result.allRadius;
    }
    engine::Mesh* mesh = isD ? mesh_front_.get() : mesh_back_.get();
    if (mesh) DrawRing(*mesh, points, count, triangles_, uv_);
}

void CarLine::SetMessage(Vector3 front, Vector3 back, float angle) {
    frontPos = CreateMarker("_frontPos", front);
    backPos = CreateMarker("_backPos", back);
    startPos_Start = frontPos;
    startPos_Stop = backPos;
    carWheelbase = Vector3::Distance(front, back);
    maxAngle = angle;
}

// Sets both objects together, so that at most one ribbon shows. While closed, the direction is
// still stored and SetOpen applies it later.
void CarLine::SetDorR(bool forward) {
    isD = forward;
    const bool front = isOpen && isD;
    const bool rear = isOpen && !isD;
    if (obj_front) obj_front->SetActive(front);
    if (obj_back) obj_back->SetActive(rear);
}

void CarLine::SetOpen(bool isView) {
    isOpen = isView;
    SetDorR(isD);
}

// Row 0 fills indices 0 to n-1 and row 1 fills n to 2n-1, the two edges of the ribbon. A count of
// zero or less empties the output and returns a zero result.
CarLine::RibbonResult CarLine::ComputeRibbon(const RibbonInput& in, std::vector<Vector3>& out) {
    const int n = in.count > 0 ? in.count : 0;
    out.resize(static_cast<size_t>(2 * n));
    RibbonResult result;
    if (n == 0) return result;
    const float h = in.carWidth * 0.5f;

    float s = in.wheelAngle;
    if (s > 0.0f && s < kDeadBand) s = kDeadBand;
    if (s < 0.0f && s > -kDeadBand) s = -kDeadBand;

    if (s == 0.0f) {
        const Vector3 a = in.isD ? in.frontPos : in.backPos;
        const float y = a.y - kBelowAxle;
        Vector3 d = Flat(in.forward).normalized();
        if (!in.isD) d = -d;
        // Row 0 lies on the right of the direction of travel: the car's right going forward, its
        // left going back. The one-degree turn tilts the cross line slightly towards the car's
        // front in both cases.
        const Vector3 side = in.isD ? Quaternion::AngleAxis(-1.0f, Vector3::up()) * in.right
                                    : Quaternion::AngleAxis(1.0f, Vector3::up()) * -in.right;
        // The last point stops one step short of the length: 6 m with 20 points gives steps of 0.3
        // m and ends at 5.7 m.
        const float step = in.length / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            const Vector3 p = a + d * (static_cast<float>(i) * step);
            Vector3 first = p + side * h;
            Vector3 second = p - side * h;
            first.y = y;
            second.y = y;
            out[static_cast<size_t>(i)] = first;
            out[static_cast<size_t>(n + i)] = second;
        }
        result.y = y;
        return result;
    }

    const float k = s > 0.0f ? 1.0f : -1.0f;
    // A radius of zero or less is a full circle; an endless one no arc at all.
    float sweep = 360.0f;
    if (in.innerRadius > 0.0f)
        sweep = Mathf::Clamp(in.length / (2.0f * kPi * in.innerRadius) * 360.0f, 0.0f, 360.0f);
    const float step = sweep / static_cast<float>(n);
    const float heading = Vector3::SignedAngle(Vector3::forward(), Flat(in.forward), Vector3::up());

    float rInner, rOuter, yaw, y, sigma;
    if (in.isD) {
        const float radius = HorizontalDistance(in.frontPos, in.center);
        // The half width is shortened by the cosine of each wheel's angle: 0.9 m at 30 degrees
        // moves the inner edge in by about 0.78 m.
        rInner = radius - h * std::cos(in.innerAngle * kDegToRad);
        rOuter = radius + h * std::cos(in.outerAngle * kDegToRad);
        const float between =
            Vector3::Angle(Flat(in.backPos - in.frontPos), Flat(in.center - in.frontPos));
        // Tilts the arc's start because the front marker is not level with the turn centre. With
        // the centre 5 m to the right of a rear marker 2.5 m behind the front one, the angle
        // between is about 63.4 degrees and the offset about +26.6; a left turn makes it negative.
        result.angleOffset = k * (90.0f - between);
        result.allRadius = radius;
        yaw = heading + 90.0f + result.angleOffset;
        y = in.frontPos.y - kBelowAxle;
        sigma = -1.0f;
    } else {
        const float radius = HorizontalDistance(in.backPos, in.center);
        rInner = radius - h;
        rOuter = radius + h;
        yaw = heading + 90.0f;
        y = in.backPos.y - kBelowAxle;
        sigma = 1.0f;
    }
    result.y = y;

    // Keeps row 0 on the right of the direction of travel, as in the straight case, so the rows do
    // not swap sides when the steering crosses zero. Going forward in a left turn, for example,
    // the right edge is the outer one.
    const bool outerFirst = (in.isD && s < 0.0f) || (!in.isD && s > 0.0f);
    const float rows[2] = {outerFirst ? rOuter : rInner, outerFirst ? rInner : rOuter};
    const Quaternion turn = Quaternion::AngleAxis(yaw, Vector3::up());
    for (int row = 0; row < 2; ++row) {
        const float r = rows[row];
        for (int i = 0; i < n; ++i) {
            const float theta = static_cast<float>(i) * step * kDegToRad;
            // Before the front offset, the yaw points local x to the car's rear and local z to its
            // right. A right turn (k = 1) therefore starts r to the left of the centre, and sigma
            // sends the arc forward at -1 and backward at 1.
            const Vector3 local(sigma * r * std::sin(theta), 0.0f, k * (-r * std::cos(theta)));
            Vector3 p = in.center + turn * local;
            // The centre's height is dropped, which keeps the whole ribbon level at 0.3 below its
            // axle marker.
            p.y = y;
            out[static_cast<size_t>(row * n + i)] = p;
        }
    }
    return result;
}

void CarLine::DrawRing(engine::Mesh& mesh, std::span<const Vector3> points, int n,
                       std::vector<int>& triangles, std::vector<Vector2>& uv) {
    RibbonMesh::Draw(mesh, points, n, triangles, uv);
}

GameObject* CarLine::CreateRibbonObject(const char* name) {
    return RibbonMesh::CreateObject(name, _mat, false);
}

Transform* CarLine::CreateMarker(const char* name, Vector3 position) {
    // A second set-up moves the markers it made before.
    Transform* marker = transform()->Find(name);
    if (!marker) {
        GameObject* sphere =
            engine::CreatePrimitive(engine::PrimitiveType::Sphere, name, transform());
        // Markers for the maths, not to be seen.
        if (auto* r = sphere->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
        marker = sphere->transform();
    }
    // Placed in world space, but as a child of the car the marker moves along with it afterwards.
    marker->SetPosition(position);
    marker->SetLocalScale(Vector3::one() * kMarkerScale);
    return marker;
}
