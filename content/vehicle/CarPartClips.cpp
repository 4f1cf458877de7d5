// The car's clips, played on the car's own animated parts under the same names as the
// driver's: the gear lever, hand brake, horn pad and light stalk move under the hand that works
// them, the pedals go down under the feet (the right foot's target crossing to the brake), the
// seat slides and the door opens and closes for the walk round the car and for getting in.
// Clips with nothing to move on the car are kept empty, so every name plays on both.

#include <algorithm>
#include <memory>
#include <string>

#include "content/vehicle/DriverClips.h"

using namespace engine;

namespace content {

namespace {

struct Length {
    std::string_view name;
    float seconds;  // when the driver has no clip of the name
    bool loop;
};
constexpr Length kDefaults[] = {
    {"zuoyoudasi", kSteeringClipSeconds, false},
    {"FXP_idle", 4, true},
    {"guayidang", 1.5f, false},
    {"heduishenfen", 1.6f, false},
    {"kaizuodeng", 1.5f, false},
    {"lashousha", 1, false},
    {"anlaba", 1, false},
    {"raocheyizhou", 21, false},
    {"caijiaosha", 1.2f, false},
    {"caiyoumen", 1.2f, false},
    {"cailihe", 1.2f, false},
    {"tiaozhengzuoyi", 1.6f, false},
    {"tiaozhenghoushijing", 1.6f, false},
    {"zhangli", 2, true},
    {"shangche", 4.6f, false},
    {"jianquandai", 3, false},
};

constexpr float kDoorOpen = 65;      // degrees the driver's door swings out
constexpr float kSeatSlide = 0.03f;  // metres the seat moves back while it is adjusted
constexpr float kHornTravel = 0.012f;
constexpr float kFootLift = 0.04f;  // the right foot clears the pedals crossing to the brake

std::shared_ptr<AnimationClip> Make(
    const Length& d, const std::vector<std::shared_ptr<const AnimationClip>>& driver) {
    float seconds = d.seconds;
    bool loop = d.loop;
    for (const auto& c : driver)
        if (c->name() == d.name) {
            seconds = c->length();
            loop = c->loop();
        }
    return std::make_shared<AnimationClip>(std::string(d.name), seconds, loop);
}

// Keys a turn on top of a part's rest turn at shares of the clip's length.
void Turns(AnimationClip& clip, Transform* part,
           std::initializer_list<std::pair<float, Vector3>> keys) {
    const Quaternion rest = part->localRotation();
    for (const auto& [share, euler] : keys)
        clip.AddRotationKey(part->name(), share * clip.length(), rest * Quaternion::Euler(euler));
}

void Moves(AnimationClip& clip, Transform* part,
           std::initializer_list<std::pair<float, Vector3>> keys) {
    const Vector3 rest = part->localPosition();
    for (const auto& [share, offset] : keys)
        clip.AddPositionKey(part->name(), share * clip.length(), rest + offset);
}

// A pedal pressed by `press` (0..1 of its travel) at shares of the clip, the right foot's
// target riding on it when `foot` is given.
void Press(AnimationClip& clip, Transform* pedal, Transform* foot,
           std::initializer_list<std::pair<float, float>> keys) {
    for (const auto& [share, press] : keys) {
        const Quaternion turn = Quaternion::Euler(-kPedalTravelDegrees * press, 0, 0);
        const float t = share * clip.length();
        clip.AddRotationKey(pedal->name(), t, pedal->localRotation() * turn);
        if (!foot) continue;
        // Where the foot's target stands on the pad, turned with the pedal about its pivot.
        const Vector3 pivot = pedal->localPosition();
        const Vector3 onPad = foot->localPosition() - pivot;
        clip.AddPoseKey(foot->name(), t, pivot + turn * onPad, turn * foot->localRotation());
    }
}

}  // namespace

std::vector<std::shared_ptr<const AnimationClip>> BuildCarPartClips(
    const CarCabin& c, Transform* footR,
    const std::vector<std::shared_ptr<const AnimationClip>>& driver) {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    for (const Length& d : kDefaults) {
        std::shared_ptr<AnimationClip> clip = Make(d, driver);
        AnimationClip& k = *clip;
        const std::string_view n = d.name;
        if (n == "guayidang") {
            Turns(
                k, c.gearLever,
                {{0, {}}, {0.17f, {0, 0, 12}}, {0.4f, {18, 0, 12}}, {0.7f, {18, 0, 12}}, {1, {}}});
        } else if (n == "lashousha") {
            Turns(k, c.handBrake, {{0, {}}, {0.35f, {12, 0, 0}}, {0.7f, {12, 0, 0}}, {1, {}}});
        } else if (n == "anlaba") {
            Moves(k, c.hornPad,
                  {{0, {}},
                   {0.15f, {0, 0, -kHornTravel}},
                   {0.7f, {0, 0, -kHornTravel}},
                   {0.85f, {}}});
        } else if (n == "kaizuodeng") {
            Turns(k, c.lightStalk, {{0, {}}, {0.2f, {0, 0, 12}}, {0.45f, {0, 0, 12}}, {0.65f, {}}});
        } else if (n == "tiaozhengzuoyi") {
            Moves(k, c.seat,
                  {{0, {}},
                   {0.47f, {}},
                   {0.65f, {0, 0, -kSeatSlide}},
                   {0.8f, {0, 0, -kSeatSlide}},
                   {1, {}}});
        } else if (n == "caiyoumen") {
            Press(k, c.gasPedal, footR, {{0, 0}, {0.25f, 0.75f}, {0.75f, 0.75f}, {1, 0}});
        } else if (n == "cailihe") {
            Press(k, c.clutchPedal, nullptr, {{0, 0}, {0.25f, 1}, {0.75f, 1}, {1, 0}});
        } else if (n == "caijiaosha") {
            Press(k, c.brakePedal, nullptr, {{0, 0}, {0.33f, 0}, {0.5f, 1}, {0.7f, 1}, {0.83f, 0}});
            // The right foot lifts off the accelerator, crosses to the brake, presses it with
            // the pedal and goes back.
            const Vector3 gas = footR->localPosition();
            const Vector3 brake = gas + (c.brakeFootRest - c.rightFootRest);
            const Quaternion rest = footR->localRotation();
            const Vector3 pivot = c.brakePedal->localPosition();
            const Quaternion down = Quaternion::Euler(-kPedalTravelDegrees, 0, 0);
            const std::string& name = footR->name();
            auto at = [&](float share, Vector3 p, Quaternion r) {
                k.AddPoseKey(name, share * k.length(), p, r);
            };
            at(0, gas, rest);
            at(0.2f, (gas + brake) * 0.5f + Vector3{0, kFootLift, 0}, rest);
            at(0.33f, brake, rest);
            at(0.5f, pivot + down * (brake - pivot), down * rest);
            at(0.7f, pivot + down * (brake - pivot), down * rest);
            at(0.83f, brake, rest);
            at(0.92f, (gas + brake) * 0.5f + Vector3{0, kFootLift, 0}, rest);
            at(1, gas, rest);
        } else if (n == "raocheyizhou" || n == "shangche") {
            const Quaternion rest = c.door->localRotation();
            for (const auto& [t, open] : n == "raocheyizhou" ? WalkRoundDoor() : GetInDoor())
                k.AddRotationKey(c.door->name(), t,
                                 rest * Quaternion::Euler(0, kDoorOpen * open, 0));
        }
        out.push_back(std::move(clip));
    }
    return out;
}

}  // namespace content
