// The driver's whole-body clips: standing beside the car, getting in, and getting out for the
// walk round the car (anticlockwise seen from above: back along the left side, the rear, the
// right side, the front) and back into the seat. Positions are in the seat frame, worked out
// from the car's body, so the walk keeps its distance from every model.

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/vehicle/DriverClips.h"

using namespace engine;

namespace content {

namespace {

constexpr float kKeyStep = 0.1f;        // seconds between the walk's keys
constexpr float kStride = 1.3f;         // metres of two steps
constexpr float kWalkMargin = 0.45f;    // from the body's side while walking round it
constexpr float kPressDistance = 0.4f;  // from the bumper while pressing its sensor
constexpr float kSensorHeight = 0.9f;   // above the ground, on the boot lid and the bonnet
constexpr float kStandOut = 0.4f;       // the place beside the door, out from the body
constexpr float kStandBehind = 0.35f;   // and behind the door's rear edge
constexpr float kEntryOut = 0.3f;       // where the driver stands in the door's opening,
constexpr float kEntryAlong = 0.1f;     // beside the seat

// The walk round the car (s from the start of the clip).
constexpr float kExitEnd = 2.2f;
constexpr float kRearArrive = 6.6f;  // the rear sensor
constexpr float kRearLeave = 7.6f;
constexpr float kFrontArrive = 12.6f;  // the front sensor
constexpr float kFrontLeave = 13.6f;
constexpr float kBackAtDoor = 16.6f;
constexpr float kWalkRoundSeconds = 21.0f;
// Getting in, from standing beside the door: seated this long after it starts.
constexpr float kGetInSeconds = 4.4f;
constexpr float kGetInLead = 0.2f;  // the standalone clip stands still this long first
constexpr float kStandSeconds = 2.0f;

float Smooth(float u) {
    u = Mathf::Clamp01(u);
    return u * u * (3 - 2 * u);
}

float YawOf(Vector2 d) {
    return std::atan2(d.x, d.y) * Mathf::Rad2Deg;
}

struct Path {
    std::vector<Vector2> points;  // (x, z) in the seat frame

    float Length() const {
        float l = 0;
        for (size_t i = 1; i < points.size(); ++i)
            l += Vector2::Distance(points[i - 1], points[i]);
        return l;
    }
    Vector2 At(float s) const {
        for (size_t i = 1; i < points.size(); ++i) {
            const float l = Vector2::Distance(points[i - 1], points[i]);
            if (s <= l || i + 1 == points.size())
                return Vector2::Lerp(points[i - 1], points[i], l > 0 ? s / l : 1);
            s -= l;
        }
        return points.back();
    }
    float EndYaw() const { return YawOf(points.back() - points[points.size() - 2]); }
};

struct Places {
    float ground, standingHips, cx;
    Vector2 stand, entry;
};

Places PlacesOf(const DriverBake& b) {
    const CarCabin& c = *b.cabin;
    Places p;
    p.ground = c.ground;
    p.standingHips = c.ground + kStandingHips - 0.01f;
    p.cx = (c.bodyLeft + c.bodyRight) * 0.5f;
    p.stand = {c.bodyLeft - kStandOut, c.doorRear - kStandBehind};
    p.entry = {c.bodyLeft - kEntryOut, kEntryAlong};
    return p;
}

DriverPose Stand(DriverPoser& p, const Places& at, Vector2 xz, float yaw, float lean = 0) {
    p.Standing({xz.x, at.standingHips, xz.y}, yaw).ArmsDown();
    p.Turn(Bone::Spine, {lean, 0, 0});
    return p.Capture();
}

// A step of the walk: `phase` runs 2π over two steps, `amp` fades the gait in and out.
DriverPose Walk(DriverPoser& p, const Places& at, Vector2 xz, float yaw, float phase, float amp) {
    const float s = std::sin(phase), c = std::cos(phase);
    const float bob = amp * (-0.02f + 0.015f * std::cos(2 * phase));
    p.Standing({xz.x, at.standingHips + bob, xz.y}, yaw + 4 * amp * s);
    p.Turn(Bone::Spine, {3 * amp, 0, 0});
    p.Turn(Bone::Chest, {0, -6 * amp * s, 0});
    p.LegSwing(Side::Left, 24 * amp * s, 5 + 38 * amp * std::max(0.0f, c));
    p.LegSwing(Side::Right, -24 * amp * s, 5 + 38 * amp * std::max(0.0f, -c));
    p.ArmSwing(Side::Left, -18 * amp * s, 15);
    p.ArmSwing(Side::Right, 18 * amp * s, 15);
    return p.Capture();
}

// Walks `path` from `t0` to `t1`, starting and stopping smoothly, facing along the path
// (turning from `startYaw` at the start).
void WalkKeys(AnimationClip& clip, DriverPoser& p, const Places& at, const Path& path, float t0,
              float t1, float startYaw) {
    const float length = path.Length(), span = t1 - t0;
    const int steps = std::max(1, static_cast<int>(std::lround(span / kKeyStep)));
    for (int i = 0; i <= steps; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(steps);
        const float s = length * (u - std::sin(2 * Mathf::PI * u) / (2 * Mathf::PI));
        const float speed = length * (1 - std::cos(2 * Mathf::PI * u)) / span;
        const Vector2 ahead =
            path.At(std::min(length, s + 0.3f)) - path.At(std::max(0.0f, s - 0.1f));
        float yaw = ahead.sqrMagnitude() > 1e-6f ? YawOf(ahead) : path.EndYaw();
        if (u < 0.25f) yaw = Mathf::LerpAngle(startYaw, yaw, Smooth(u / 0.25f));
        const float amp = Mathf::Clamp01(speed / 0.9f);
        KeyPose(clip, t0 + span * u,
                Walk(p, at, path.At(s), yaw, 2 * Mathf::PI * s / kStride, amp));
    }
}

// Stops at `spot`, turns to face the car and holds the right hand on the sensor.
void PressKeys(AnimationClip& clip, DriverPoser& p, const Places& at, Vector2 spot, float t0,
               float t1, float faceYaw, Vector3 sensor) {
    KeyPose(clip, t0 + 0.3f, Stand(p, at, spot, faceYaw));
    Stand(p, at, spot, faceYaw, 25);
    p.Turn(Bone::Head, {15, 0, 0});
    const Vector3 shoulder = p.Joint(Bone::UpperArm_R);
    p.Arm(Side::Right, sensor, shoulder + p.HipsSpace({0.3f, -0.3f, 0}) - p.HipsSpace({}));
    const DriverPose pressing = p.Capture();
    KeyPose(clip, t0 + 0.6f, pressing);
    KeyPose(clip, t1 - 0.25f, pressing);
}

// Sitting on the seat's left edge facing out of the door, feet on the ground outside.
DriverPose OnSeatEdge(DriverBake& b, const Places& at, float yaw, Vector3 hips, float lean) {
    DriverPoser& p = *b.poser;
    p.From(b.rest).Hips(hips, yaw, lean);
    p.Turn(Bone::Neck, {-lean * 0.5f, 0, 0});
    for (Side s : {Side::Left, Side::Right}) {
        const float side = s == Side::Left ? -1.0f : 1.0f;
        Vector3 ankle = p.HipsSpace({side * 0.11f, 0, 0.46f});
        ankle.y = at.ground + kAnkleHeight;
        p.Leg(s, ankle, p.WorldRotation(Quaternion::Euler(0, yaw, 0)),
              p.HipsSpace({side * 0.12f, 0.35f, 0.45f}));
        p.Arm(s, p.HipsSpace({side * 0.25f, -0.08f, 0.05f}),
              p.HipsSpace({side * 0.5f, 0.2f, -0.1f}));
    }
    return p.Capture();
}

// Half in: the hips turned towards the wheel, one foot over the floor, the other still out.
DriverPose HalfIn(DriverBake& b, const Places& at, float yaw, Side inside) {
    DriverPoser& p = *b.poser;
    const CarCabin& c = *b.cabin;
    p.From(b.rest).Hips({-0.12f, 0.18f, 0.07f}, yaw, 0);
    for (Side s : {Side::Left, Side::Right}) {
        const float side = s == Side::Left ? -1.0f : 1.0f;
        if (s == inside) {
            p.Leg(s, {side * 0.08f + 0.02f, 0.11f, 0.52f}, p.WorldRotation(Quaternion::identity()),
                  {side * 0.1f, 0.45f, 0.4f});
        } else {
            p.Leg(s, {c.bodyLeft - 0.18f, at.ground + kAnkleHeight + 0.12f, 0.3f},
                  p.WorldRotation(Quaternion::Euler(0, yaw, 0)), {c.bodyLeft, 0.35f, 0.45f});
        }
    }
    p.Arm(Side::Left, {c.bodyLeft + 0.04f, 0.62f, 0.45f}, {-0.6f, 0.5f, 0.1f});
    p.Arm(Side::Right, {0.12f, 0.12f, 0.0f}, {0.45f, 0.35f, -0.1f});
    return p.Capture();
}

// Both feet in, not yet on the pedals, hands on the thighs.
DriverPose FeetIn(DriverBake& b) {
    DriverPoser& p = *b.poser;
    p.From(b.rest).Hips({-0.03f, 0.17f, 0.05f}, -10, -6);
    p.Leg(Side::Left, {-0.15f, 0.08f, 0.6f}, p.WorldRotation(Quaternion::identity()),
          {-0.12f, 0.45f, 0.45f});
    p.Leg(Side::Right, {0.1f, 0.08f, 0.62f}, p.WorldRotation(Quaternion::identity()),
          {0.12f, 0.45f, 0.45f});
    p.Arm(Side::Left, p.HipsSpace({-0.12f, 0.1f, 0.3f}), p.HipsSpace({-0.45f, 0.3f, 0}));
    p.Arm(Side::Right, p.HipsSpace({0.12f, 0.1f, 0.3f}), p.HipsSpace({0.45f, 0.3f, 0}));
    return p.Capture();
}

// Getting in from beside the door, starting at `t0`: into the opening with the back to the
// seat, sitting on its edge, the right leg in, the left leg in, and seated.
void GetInKeys(AnimationClip& clip, DriverBake& b, const Places& at, float t0, float startYaw) {
    DriverPoser& p = *b.poser;
    KeyPose(clip, t0, Stand(p, at, at.stand, startYaw));
    KeyPose(clip, t0 + 0.6f, Stand(p, at, (at.stand + at.entry) * 0.5f, -40));
    KeyPose(clip, t0 + 1.1f, Stand(p, at, at.entry, -90));
    KeyPose(clip, t0 + 1.8f, OnSeatEdge(b, at, -90, {-0.28f, 0.2f, 0.1f}, 15));
    KeyPose(clip, t0 + 2.5f, HalfIn(b, at, -50, Side::Right));
    KeyPose(clip, t0 + 3.2f, FeetIn(b));
    KeyPose(clip, t0 + 3.8f, b.rest);
    KeyPose(clip, t0 + kGetInSeconds, b.rest);
}

// The door opens as the driver reaches for it and closes behind them.
constexpr float kDoorSwing = 0.6f;
constexpr float kExitDoorOpens = 0.3f;
constexpr float kExitDoorCloses = 2.7f;   // once the driver has stepped clear of its swing
constexpr float kGetInDoorCloses = 3.3f;  // after the start of getting in: both feet are in

void DoorKeys(std::vector<std::pair<float, float>>& keys, float opens, float closes) {
    keys.insert(keys.end(),
                {{opens, 0}, {opens + kDoorSwing, 1}, {closes, 1}, {closes + kDoorSwing, 0}});
}

}  // namespace

std::vector<std::pair<float, float>> WalkRoundDoor() {
    std::vector<std::pair<float, float>> keys{{0, 0}};
    DoorKeys(keys, kExitDoorOpens, kExitDoorCloses);
    DoorKeys(keys, kBackAtDoor, kBackAtDoor + kGetInDoorCloses);
    keys.emplace_back(kWalkRoundSeconds, 0);
    return keys;
}

std::vector<std::pair<float, float>> GetInDoor() {
    std::vector<std::pair<float, float>> keys{{0, 0}};
    DoorKeys(keys, kGetInLead, kGetInLead + kGetInDoorCloses);
    keys.emplace_back(kGetInLead + kGetInSeconds, 0);
    return keys;
}

std::shared_ptr<AnimationClip> StandingClip(DriverBake& b) {
    const Places at = PlacesOf(b);
    DriverPoser& p = *b.poser;
    auto clip = std::make_shared<AnimationClip>("zhangli", kStandSeconds, true);
    KeyPose(*clip, 0, Stand(p, at, at.stand, 0));
    Stand(p, at, at.stand, 0);
    p.Turn(Bone::Chest, {-1.5f, 0, 0});
    KeyPose(*clip, kStandSeconds * 0.5f, p.Capture());
    KeyPose(*clip, kStandSeconds, Stand(p, at, at.stand, 0));
    p.From(b.rest);
    return clip;
}

std::shared_ptr<AnimationClip> GetInClip(DriverBake& b) {
    const Places at = PlacesOf(b);
    auto clip = std::make_shared<AnimationClip>("shangche", kGetInLead + kGetInSeconds);
    KeyPose(*clip, 0, Stand(*b.poser, at, at.stand, 0));
    GetInKeys(*clip, b, at, kGetInLead, 0);
    b.poser->From(b.rest);
    return clip;
}

std::shared_ptr<AnimationClip> WalkRoundClip(DriverBake& b) {
    const Places at = PlacesOf(b);
    const CarCabin& c = *b.cabin;
    DriverPoser& p = *b.poser;
    auto clip = std::make_shared<AnimationClip>("raocheyizhou", kWalkRoundSeconds);
    const float left = c.bodyLeft - kWalkMargin, right = c.bodyRight + kWalkMargin;
    const float rear = c.bodyRear - kPressDistance, front = c.bodyFront + kPressDistance;

    // Out of the seat: hand to the door, turned to it, a leg out, both out, standing up.
    KeyPose(*clip, 0, b.rest);
    p.From(b.rest).Hips(b.rest.position[static_cast<size_t>(Bone::Hips)], -15, -8);
    p.Arm(Side::Left, {c.bodyLeft + 0.06f, 0.45f, 0.3f}, {-0.5f, 0.3f, 0.1f});
    p.Arm(Side::Right, p.HipsSpace({0.12f, 0.1f, 0.3f}), p.HipsSpace({0.45f, 0.3f, 0}));
    KeyPose(*clip, 0.5f, p.Capture());
    KeyPose(*clip, 1.1f, HalfIn(b, at, -60, Side::Right));
    KeyPose(*clip, 1.6f, OnSeatEdge(b, at, -90, {-0.3f, 0.2f, 0.1f}, 20));
    KeyPose(*clip, kExitEnd, Stand(p, at, at.entry, -90, 5));

    // Round the car anticlockwise, pressing the sensors at the rear and the front.
    const Vector2 rearSpot{at.cx, rear}, frontSpot{at.cx, front};
    // Corners are cut on the diagonal outside each corner of the body.
    const Path toRear{
        {at.entry, {left, at.entry.y - 0.8f}, {left, c.bodyRear}, {c.bodyLeft, rear}, rearSpot}};
    WalkKeys(*clip, p, at, toRear, kExitEnd, kRearArrive, -90);
    PressKeys(*clip, p, at, rearSpot, kRearArrive, kRearLeave, 0,
              {at.cx + 0.1f, at.ground + kSensorHeight, c.bodyRear + 0.02f});
    const Path toFront{{rearSpot,
                        {c.bodyRight, rear},
                        {right, c.bodyRear},
                        {right, c.bodyFront},
                        {c.bodyRight, front},
                        frontSpot}};
    WalkKeys(*clip, p, at, toFront, kRearLeave, kFrontArrive, 0);
    PressKeys(*clip, p, at, frontSpot, kFrontArrive, kFrontLeave, 180,
              {at.cx - 0.1f, at.ground + kSensorHeight, c.bodyFront - 0.02f});
    const Path toDoor{
        {frontSpot, {c.bodyLeft, front}, {left, c.bodyFront}, {left, at.stand.y + 0.3f}, at.stand}};
    WalkKeys(*clip, p, at, toDoor, kFrontLeave, kBackAtDoor, 180);

    // And in again.
    GetInKeys(*clip, b, at, kBackAtDoor, toDoor.EndYaw());
    p.From(b.rest);
    return clip;
}

}  // namespace content
