#include "content/vehicle/DriverClips.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ClipJson.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/vehicle/AnimatorControl_KeSan.h"

using namespace engine;

namespace content {

namespace {

// A hand follows the wheel fully this far either way, then slides on the rim, moving on by
// this share of the wheel's further turn: at full lock it is still short of a quarter turn
// from its grip, so the hands never cross.
constexpr float kGripFollow = 60;
constexpr float kGripSlide = 1.0f / 20;
constexpr float kSteeringKeyStep = 60;  // degrees of wheel between the steering clip's keys

// Lengths of the baked clips, seconds; the routines hold and wait on their own timings.
constexpr float kMovedReachSeconds[] = {1.5f, 1.0f, 1.0f, 1.5f};  // gears, brake, horn, light
constexpr float kClipReachSeconds = 1.6f;
constexpr float kClipReachAt = 0.7f;  // the hand is at the control this far in
constexpr float kBeltSeconds = 3.0f;

const Bone kTorso[] = {Bone::Spine, Bone::Chest, Bone::Neck, Bone::Head};
const Bone kLeftArm[] = {Bone::UpperArm_L, Bone::LowerArm_L, Bone::Hand_L};
const Bone kRightArm[] = {Bone::UpperArm_R, Bone::LowerArm_R, Bone::Hand_R};

const std::string& Name(Bone b) {
    return DriverBoneNames()[static_cast<size_t>(b)];
}

template <size_t N>
void KeyBones(AnimationClip& clip, float time, const DriverPose& pose, const Bone (&bones)[N]) {
    for (Bone b : bones)
        clip.AddRotationKey(Name(b), time, pose[b]);
}

// Turns the torso from the rest pose by local Euler angles.
struct Torso {
    Vector3 spine, chest, neck, head;
};

void TurnTorso(DriverPoser& p, const DriverPose& rest, const Torso& t) {
    auto turn = [&](Bone b, Vector3 e) {
        p.figure()[b]->SetLocalRotation(rest[b] * Quaternion::Euler(e));
    };
    turn(Bone::Spine, t.spine);
    turn(Bone::Chest, t.chest);
    turn(Bone::Neck, t.neck);
    turn(Bone::Head, t.head);
}

Transform* Spin(const DriverBake& b, Side s) {
    return s == Side::Left ? b.spinL : b.spinR;
}

// The arm at an anchor from the rest pose with the torso turned; the anchor takes the hand's
// turn there (a straight wrist), so the rig holds the hand as the clip has it.
DriverPose Reach(DriverBake& b, Side side, Transform* anchor, const Torso& torso,
                 Vector3 nudge = {}) {
    DriverPoser& p = *b.poser;
    p.From(b.rest);
    TurnTorso(p, b.rest, torso);
    Transform* frame = p.figure().root->parent();
    const Vector3 target = frame->InverseTransformPoint(anchor->position()) + nudge;
    if (nudge == Vector3{}) {
        p.Arm(side, target, ElbowHint(p, side));
        anchor->SetRotation(
            p.figure()[side == Side::Left ? Bone::Hand_L : Bone::Hand_R]->rotation());
    } else {
        p.Arm(side, target, anchor->rotation(), ElbowHint(p, side));
    }
    return p.Capture();
}

std::shared_ptr<AnimationClip> MovedReachClip(DriverBake& b, const char* name, float length,
                                              Side side, Transform* anchor, const Torso& torso) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    const DriverPose pose = Reach(b, side, anchor, torso);
    for (float t : {0.0f, length}) {
        KeyBones(*clip, t, pose, kTorso);
        if (side == Side::Left)
            KeyBones(*clip, t, pose, kLeftArm);
        else
            KeyBones(*clip, t, pose, kRightArm);
    }
    return clip;
}

// Reaching by the clip alone: from the wheel to the control, a small push there, held.
std::shared_ptr<AnimationClip> ClipReachClip(DriverBake& b, const char* name, Side side,
                                             Transform* anchor, const Torso& torso, Vector3 push) {
    auto clip = std::make_shared<AnimationClip>(name, kClipReachSeconds);
    const DriverPose at = Reach(b, side, anchor, torso);
    const DriverPose pushed = Reach(b, side, anchor, torso, push);
    auto key = [&](float t, const DriverPose& pose) {
        KeyBones(*clip, t, pose, kTorso);
        if (side == Side::Left)
            KeyBones(*clip, t, pose, kLeftArm);
        else
            KeyBones(*clip, t, pose, kRightArm);
    };
    key(0, b.rest);
    key(kClipReachAt, at);
    key(kClipReachAt + 0.3f, pushed);
    key(kClipReachAt + 0.55f, at);
    key(kClipReachSeconds, at);
    return clip;
}

std::shared_ptr<AnimationClip> SteeringClips(DriverBake& b, std::shared_ptr<AnimationClip>* grip) {
    auto clip = std::make_shared<AnimationClip>("zuoyoudasi", kSteeringClipSeconds);
    auto markers = std::make_shared<AnimationClip>("zuoyoudasi", kSteeringClipSeconds);
    DriverPoser& p = *b.poser;
    Transform* frame = p.figure().root->parent();
    const float lock = AnimatorControl_KeSan::kLockAngle;
    for (float a = -lock; a <= lock + 0.5f; a += kSteeringKeyStep) {
        const float slide = a - GripTravel(a);
        b.obj_wheel->SetLocalRotation(Quaternion::Euler(-a, 0, 0));
        b.spinL->SetLocalRotation(Quaternion::Euler(slide, 0, 0));
        b.spinR->SetLocalRotation(Quaternion::Euler(slide, 0, 0));
        p.From(b.rest);
        for (Side s : {Side::Left, Side::Right}) {
            Transform* g = s == Side::Left ? b.gripL : b.gripR;
            p.Arm(s, frame->InverseTransformPoint(g->position()), g->rotation(), ElbowHint(p, s));
        }
        const float t = AnimatorControl_KeSan::SteeringTime(a) * kSteeringClipSeconds;
        const DriverPose pose = p.Capture();
        KeyBones(*clip, t, pose, kLeftArm);
        KeyBones(*clip, t, pose, kRightArm);
        markers->AddRotationKey("Spin", t, Quaternion::Euler(slide, 0, 0));
    }
    b.obj_wheel->SetLocalRotation(Quaternion::identity());
    for (Side s : {Side::Left, Side::Right})
        Spin(b, s)->SetLocalRotation(Quaternion::identity());
    *grip = markers;
    return clip;
}

// Pulling the belt from beside the left shoulder across the chest into the buckle by the
// right hip, the right hand meeting it there.
std::shared_ptr<AnimationClip> BeltClip(DriverBake& b) {
    auto clip = std::make_shared<AnimationClip>("jianquandai", kBeltSeconds);
    DriverPoser& p = *b.poser;
    KeyPose(*clip, 0, b.rest);

    p.From(b.rest);
    TurnTorso(p, b.rest, {{0, 0, 0}, {0, -12, 0}, {0, -10, 0}, {0, -30, 0}});
    p.Arm(Side::Left, {-0.4f, 0.74f, -0.2f}, {-0.3f, 0.82f, 0.25f});
    KeyPose(*clip, 0.6f, p.Capture());

    p.From(b.rest);
    TurnTorso(p, b.rest, {{0, 0, 0}, {0, -4, 0}, {5, 0, 0}, {10, -8, 0}});
    p.Arm(Side::Left, {0.02f, 0.5f, 0.16f}, {-0.3f, 0.55f, 0.35f});
    KeyPose(*clip, 1.3f, p.Capture());

    p.From(b.rest);
    TurnTorso(p, b.rest, {{6, 0, 0}, {4, 10, 0}, {8, 0, 0}, {14, 12, 0}});
    p.Arm(Side::Left, {0.24f, 0.13f, 0.06f}, {-0.15f, 0.3f, 0.35f});
    p.Arm(Side::Right, {0.27f, 0.15f, 0.12f}, {0.45f, 0.35f, 0.05f});
    const DriverPose buckled = p.Capture();
    KeyPose(*clip, 1.9f, buckled);
    KeyPose(*clip, 2.3f, buckled);
    KeyPose(*clip, kBeltSeconds, b.rest);
    p.From(b.rest);
    return clip;
}

// The clip file's clips; every problem is logged, naming the file and the field.
ClipFile LoadAuthoredClips() {
    const std::string path = Assets::Find(kDriverClipFile);
    ClipFile file;
    if (path.empty())
        file.errors.push_back(std::string(kDriverClipFile) + ": missing");
    else
        file = LoadClips(path, DriverBoneNames());
    for (const std::string& e : file.errors)
        Log::Error(e);
    return file;
}

}  // namespace

float GripTravel(float a) {
    const float m = std::fabs(a);
    if (m <= kGripFollow) return a;
    return std::copysign(kGripFollow + (m - kGripFollow) * kGripSlide, a);
}

Vector3 ElbowHint(const DriverPoser& p, Side side) {
    const Bone shoulder = side == Side::Left ? Bone::UpperArm_L : Bone::UpperArm_R;
    const float out = side == Side::Left ? -1.0f : 1.0f;
    return p.Joint(shoulder) + Vector3{out * 0.35f, -0.35f, -0.05f};
}

void KeyPose(AnimationClip& clip, float time, const DriverPose& pose) {
    clip.AddPositionKey(Name(Bone::Hips), time, pose.position[static_cast<size_t>(Bone::Hips)]);
    for (size_t i = 0; i < kBoneCount; ++i)
        clip.AddRotationKey(DriverBoneNames()[i], time, pose.rotation[i]);
}

DriverClipSet BuildDriverClips(DriverBake& b) {
    std::vector<std::shared_ptr<AnimationClip>> baked;
    std::shared_ptr<AnimationClip> grip;
    baked.push_back(SteeringClips(b, &grip));
    baked.push_back(MovedReachClip(b, "guayidang", kMovedReachSeconds[0], Side::Right, b.gears,
                                   {{0, 6, 0}, {0, 6, 0}, {0, 0, 0}, {12, 14, 0}}));
    baked.push_back(MovedReachClip(b, "lashousha", kMovedReachSeconds[1], Side::Right, b.handle,
                                   {{0, 8, 0}, {0, 8, 0}, {0, 0, 0}, {16, 18, 0}}));
    baked.push_back(MovedReachClip(b, "anlaba", kMovedReachSeconds[2], Side::Right, b.horn, {}));
    baked.push_back(MovedReachClip(b, "kaizuodeng", kMovedReachSeconds[3], Side::Left, b.light,
                                   {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {6, -8, 0}}));
    baked.push_back(ClipReachClip(b, "heduishenfen", Side::Right, b.checkId,
                                  {{0, 4, 0}, {0, 6, 0}, {0, 0, 0}, {-4, 12, 0}},
                                  {0, 0.02f, 0.03f}));
    baked.push_back(ClipReachClip(b, "tiaozhengzuoyi", Side::Left, b.chair,
                                  {{6, 0, 6}, {6, -6, 6}, {0, 0, 0}, {16, -14, 0}}, {0, 0.03f, 0}));
    baked.push_back(ClipReachClip(b, "tiaozhenghoushijing", Side::Left, b.glass,
                                  {{8, 0, 3}, {6, -8, 2}, {0, 0, 0}, {0, -30, 0}},
                                  {0, 0.015f, 0.01f}));
    baked.push_back(BeltClip(b));
    baked.push_back(StandingClip(b));
    baked.push_back(GetInClip(b));
    baked.push_back(WalkRoundClip(b));
    b.poser->From(b.rest);

    const ClipFile file = LoadAuthoredClips();
    const auto& authored = file.clips;
    DriverClipSet set;
    set.grip = grip;
    for (std::string_view name : kDriverClipNames) {
        auto named = [name](const std::shared_ptr<AnimationClip>& c) { return c->name() == name; };
        if (auto it = std::find_if(baked.begin(), baked.end(), named); it != baked.end())
            set.man.push_back(*it);
        else if (auto a = std::find_if(authored.begin(), authored.end(), named);
                 a != authored.end())
            set.man.push_back(*a);
        else if (file.errors.empty())  // a faulty file has said why already
            Log::Error("{0}: no clip \"{1}\"", kDriverClipFile, name);
    }
    return set;
}

}  // namespace content
