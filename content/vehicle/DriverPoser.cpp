/*
 * Builds a pose on the figure's live bones through chained calls. From, Standing and Hips record
 * the hips' place and heading, which HipsSpace uses to turn body-relative offsets into frame
 * points. Turn and the swings write local rotations, while Arm and Leg send frame points through
 * Solve to the two-bone IK. Place the hips and spine before solving a limb, since turning a parent
 * bone afterwards carries the limb off its target.
 */
#include "content/vehicle/DriverPoser.h"

#include "engine/anim/TwoBoneIK.h"

using namespace engine;

namespace content {

namespace {

constexpr float kArmOut = 6;         // degrees of a hanging arm away from the body
constexpr float kElbowHanging = 10;  // and of its elbow's bend
// A limb is bent a little before it is solved, so that a straight start has a plane.
constexpr float kStartBend = 15;

Bone Upper(Side s) {
    return s == Side::Left ? Bone::UpperArm_L : Bone::UpperArm_R;
}
Bone Lower(Side s) {
    return s == Side::Left ? Bone::LowerArm_L : Bone::LowerArm_R;
}
Bone HandOf(Side s) {
    return s == Side::Left ? Bone::Hand_L : Bone::Hand_R;
}
Bone Thigh(Side s) {
    return s == Side::Left ? Bone::UpperLeg_L : Bone::UpperLeg_R;
}
Bone Shin(Side s) {
    return s == Side::Left ? Bone::LowerLeg_L : Bone::LowerLeg_R;
}
Bone FootOf(Side s) {
    return s == Side::Left ? Bone::Foot_L : Bone::Foot_R;
}

}  // namespace

DriverPoser::DriverPoser(const DriverFigure& figure, Transform* frame)
    : figure_(figure), frame_(frame) {}

DriverPoser& DriverPoser::From(const DriverPose& pose) {
    ApplyPose(figure_, pose);
    hips_ = pose.position[static_cast<size_t>(Bone::Hips)];
    // The heading is where the hips' forward points on the ground plane, so a moderate pitch does
    // not change it; forward along +X gives atan2(1, 0), which is 90 degrees.
    const Vector3 f = pose[Bone::Hips] * Vector3::forward();
    yaw_ = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    return *this;
}

DriverPoser& DriverPoser::Standing(Vector3 hips, float yaw) {
    // Clears the turns left by an earlier pose; Hips then sets the hips' own rotation.
    for (Transform* b : figure_.bones)
        b->SetLocalRotation(Quaternion::identity());
    return Hips(hips, yaw);
}

DriverPoser& DriverPoser::Hips(Vector3 hips, float yaw, float pitch, float roll) {
    hips_ = hips;
    yaw_ = yaw;
    figure_[Bone::Hips]->SetLocalPositionAndRotation(hips, Quaternion::Euler(pitch, yaw, roll));
    return *this;
}

DriverPoser& DriverPoser::Turn(Bone bone, Vector3 euler) {
    figure_[bone]->SetLocalRotation(Quaternion::Euler(euler));
    return *this;
}

DriverPoser& DriverPoser::ArmsDown() {
    Turn(Bone::UpperArm_L, {0, 0, -kArmOut});
    Turn(Bone::UpperArm_R, {0, 0, kArmOut});
    Turn(Bone::LowerArm_L, {-kElbowHanging, 0, 0});
    Turn(Bone::LowerArm_R, {-kElbowHanging, 0, 0});
    Turn(Bone::Hand_L, {});
    return Turn(Bone::Hand_R, {});
}

DriverPoser& DriverPoser::LegSwing(Side side, float swing, float knee) {
    Turn(Thigh(side), {-swing, 0, 0});
    Turn(Shin(side), {knee, 0, 0});
    // The foot undoes the two turns above it: swing 30 and knee 50 give -30 + 50 - 20 = 0, so it
    // is level as long as the hips have no pitch or roll.
    return Turn(FootOf(side), {swing - knee, 0, 0});
}

DriverPoser& DriverPoser::ArmSwing(Side side, float swing, float elbow) {
    Turn(Upper(side), {-swing, 0, side == Side::Left ? -kArmOut : kArmOut});
    Turn(Lower(side), {-elbow, 0, 0});
    return Turn(HandOf(side), {});
}

Vector3 DriverPoser::HipsSpace(Vector3 offset) const {
    // Only the yaw is applied, so leaning hips do not tilt the offset; at yaw 90, one metre ahead
    // becomes one metre along +X.
    return hips_ + Quaternion::Euler(0, yaw_, 0) * offset;
}

Vector3 DriverPoser::World(Vector3 p) const {
    return frame_->TransformPoint(p);
}

Quaternion DriverPoser::WorldRotation(Quaternion q) const {
    return frame_->rotation() * q;
}

Vector3 DriverPoser::Joint(Bone bone) const {
    return frame_->InverseTransformPoint(figure_[bone]->position());
}

void DriverPoser::Solve(Bone root, Bone mid, Bone tip, Vector3 target, const Quaternion* rotation,
                        Vector3 hint, float bendSign) {
    // Replaces the middle joint's earlier turn; the sign is negative for elbows and positive for
    // knees, as in ArmSwing and LegSwing.
    figure_[mid]->SetLocalRotation(Quaternion::Euler(bendSign * kStartBend, 0, 0));
    TwoBoneIKGoal goal;
    goal.position = World(target);
    goal.hint = World(hint);
    goal.hintWeight = 1;
    // The rotation is already in world space, unlike the target and hint; without one, its weight
    // is zero.
    if (rotation) goal.rotation = *rotation;
    goal.rotationWeight = rotation ? 1.0f : 0.0f;
    SolveTwoBoneIK(figure_[root], figure_[mid], figure_[tip], goal);
}

DriverPoser& DriverPoser::Arm(Side side, Vector3 hand, Vector3 elbowHint) {
    // Clears an earlier wrist turn, since this overload gives the solver no hand rotation.
    figure_[HandOf(side)]->SetLocalRotation(Quaternion::identity());
    Solve(Upper(side), Lower(side), HandOf(side), hand, nullptr, elbowHint, -1);
    return *this;
}

DriverPoser& DriverPoser::Arm(Side side, Vector3 hand, Quaternion handRotationWorld,
                              Vector3 elbowHint) {
    Solve(Upper(side), Lower(side), HandOf(side), hand, &handRotationWorld, elbowHint, -1);
    return *this;
}

DriverPoser& DriverPoser::Leg(Side side, Vector3 ankle, Quaternion footRotationWorld,
                              Vector3 kneeHint) {
    Solve(Thigh(side), Shin(side), FootOf(side), ankle, &footRotationWorld, kneeHint, 1);
    return *this;
}

}  // namespace content
