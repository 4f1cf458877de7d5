#pragma once
// The animated driver's figure: a low-poly person of 17 bones (hips, spine, chest, neck, head,
// and per side upper arm, forearm, hand, thigh, shin, foot) with rigid parts on them: a shirt
// over the chest and upper arms, trousers, skin, hair and shoes. Every bone's frame is the
// figure standing upright with its arms hanging, facing +Z; a pose is each bone's local
// rotation (and the hips' position) from there. The head's parts are on `kDriverHeadLayer`, so
// the first-person camera, which sits where the driver's eyes are, can leave them out.
// It knows nothing of the car, the clips or the rig.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace content {

inline constexpr int kDriverHeadLayer = 28;

enum class Bone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArm_L,
    LowerArm_L,
    Hand_L,
    UpperArm_R,
    LowerArm_R,
    Hand_R,
    UpperLeg_L,
    LowerLeg_L,
    Foot_L,
    UpperLeg_R,
    LowerLeg_R,
    Foot_R,
};
inline constexpr int kBoneCount = 17;

// The bones' names, in the order of `Bone`.
const std::vector<std::string>& DriverBoneNames();
const std::vector<std::string>& UpperBodyBones();
const std::vector<std::string>& LeftArmBones();
const std::vector<std::string>& RightArmBones();

// Measures of the figure, metres.
inline constexpr float kUpperArm = 0.30f;
inline constexpr float kForearm = 0.32f;  // elbow to the middle of the palm
inline constexpr float kThigh = 0.44f;
inline constexpr float kShin = 0.43f;
inline constexpr float kAnkleHeight = 0.075f;  // ankle above the sole
// Hips above the ground when standing straight.
inline constexpr float kStandingHips = 0.06f + kThigh + kShin + kAnkleHeight;

struct DriverFigure {
    engine::Transform* root = nullptr;  // "Driver": the figure's frame, on the seat origin
    std::array<engine::Transform*, kBoneCount> bones{};
    engine::Transform* operator[](Bone b) const { return bones[static_cast<size_t>(b)]; }
};

// Every bone's local pose.
struct DriverPose {
    std::array<engine::Vector3, kBoneCount> position;
    std::array<engine::Quaternion, kBoneCount> rotation;
    engine::Quaternion& operator[](Bone b) { return rotation[static_cast<size_t>(b)]; }
    const engine::Quaternion& operator[](Bone b) const { return rotation[static_cast<size_t>(b)]; }
};

// Builds "Driver" under `parent` with the bones standing and the parts on them.
DriverFigure BuildDriverFigure(engine::Transform* parent);
DriverPose CapturePose(const DriverFigure& figure);
void ApplyPose(const DriverFigure& figure, const DriverPose& pose);

}  // namespace content
