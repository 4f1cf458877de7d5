#pragma once
// The driver's clips, the grip markers' steering clip and the car's clips of the same names.
// Most are baked in code from the car they serve (the grips on its wheel, the controls in its
// cabin, the walk round its body): the figure is posed with two-bone IK at each key, so a
// clip's hand lands where the rig will hold it. The idle and the pedal clips are authored in
// the clip file `assets/anim/driver.json`; a clip the file lacks or gets wrong is logged and
// left out (its name then lasts 0.01 s for the driver's routines). The driver's clip list is in
// the order the avatar's names are listed; the car's has a clip of every one of those names.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "content/vehicle/CarCabin.h"
#include "content/vehicle/DriverFigure.h"
#include "content/vehicle/DriverPoser.h"
#include "engine/anim/AnimationClip.h"

namespace content {

// The clip file of the driver's authored clips, under the asset directory.
inline constexpr std::string_view kDriverClipFile = "anim/driver.json";
// The names of the driver's clips, in the order of the driver's clip list.
inline constexpr std::string_view kDriverClipNames[] = {
    "zuoyoudasi",          "FXP_idle",  "guayidang", "heduishenfen",
    "kaizuodeng",          "lashousha", "anlaba",    "raocheyizhou",
    "caijiaosha",          "caiyoumen", "cailihe",   "tiaozhengzuoyi",
    "tiaozhenghoushijing", "zhangli",   "shangche",  "jianquandai"};
// The steering clip spans the wheel's travel over this many seconds.
inline constexpr float kSteeringClipSeconds = 2.0f;

// The steering wheel's hand grips: the share of the wheel's turn a hand follows before it
// slides on the rim, so that the arms never cross (degrees of rim the hand has moved).
float GripTravel(float wheelAngle);

// What the baking reads and moves.
struct DriverBake {
    DriverPoser* poser = nullptr;
    DriverPose rest;  // seated, hands on the grips, feet on the pedals
    engine::Transform* obj_wheel = nullptr;
    engine::Transform* spinL = nullptr;  // the grip markers' turning pivots
    engine::Transform* spinR = nullptr;
    engine::Transform* gripL = nullptr;
    engine::Transform* gripR = nullptr;
    // Hand anchors; the baking gives each the hand's turn at it.
    engine::Transform *checkId = nullptr, *gears = nullptr, *handle = nullptr, *horn = nullptr,
                      *light = nullptr, *chair = nullptr, *glass = nullptr;
    const CarCabin* cabin = nullptr;
};

struct DriverClipSet {
    std::vector<std::shared_ptr<const engine::AnimationClip>> man;  // stored order
    std::vector<std::shared_ptr<const engine::AnimationClip>> car;
    std::shared_ptr<const engine::AnimationClip> grip;  // the markers' "zuoyoudasi"
};

// The elbow hints of the seated arms, in the seat frame.
engine::Vector3 ElbowHint(const DriverPoser& p, Side side);

// Bakes every clip (leaving the figure in its rest pose) and reads the clip file.
DriverClipSet BuildDriverClips(DriverBake& bake);

// The whole-body clips ("zhangli", "shangche", "raocheyizhou"), in DriverBodyClips.cpp.
std::shared_ptr<engine::AnimationClip> StandingClip(DriverBake& bake);
std::shared_ptr<engine::AnimationClip> GetInClip(DriverBake& bake);
std::shared_ptr<engine::AnimationClip> WalkRoundClip(DriverBake& bake);
// When the driver's door is open in those clips: (seconds, share of its full swing).
std::vector<std::pair<float, float>> WalkRoundDoor();
std::vector<std::pair<float, float>> GetInDoor();
// Keys every bone of `clip` at `time` with `pose`.
void KeyPose(engine::AnimationClip& clip, float time, const DriverPose& pose);

// The car's clips (in CarPartClips.cpp), each as long as the driver's clip of its name.
std::vector<std::shared_ptr<const engine::AnimationClip>> BuildCarPartClips(
    const CarCabin& cabin, engine::Transform* footTargetR,
    const std::vector<std::shared_ptr<const engine::AnimationClip>>& driverClips);

}  // namespace content
