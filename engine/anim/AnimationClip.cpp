/*
 * Stores keyed bone motion and samples it at a given time. Authoring calls find or create the
 * bone's track by name and insert each key in time order, which the binary search in sampling
 * depends on. SampleTime turns played seconds into a time within the clip, ready for the tracks'
 * sample methods.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t AnimationNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Bytes are read as unsigned, so names beyond ASCII hash alike whether char is signed or not.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

namespace {

// Index of the last key at or before `time` (0 when before the first).
template <typename Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    // With keys at 0, 1 and 2, time 1 finds the key at 2 and steps back to index 1.
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

template <typename Key, typename V>
void Insert(std::vector<Key>& keys, float time, V value) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const Key& k, float t) { return k.time < t; });
    // An equal time overwrites, so inserted keys have distinct times and the sampling division
    // never gets a zero span from them.
    if (it != keys.end() && it->time == time)
        it->value = value;
    else
        keys.insert(it, Key{time, value});
}

}  // namespace

Vector3 BoneTrack::SamplePosition(float time) const {
    if (positions.empty()) return Vector3{};
    size_t i = KeyBefore(positions, time);
    const PositionKey& a = positions[i];
    // Holds the end keys: the last has no successor, and a time before the first would otherwise
    // extrapolate backwards.
    if (i + 1 >= positions.size() || time <= a.time) return a.value;
    const PositionKey& b = positions[i + 1];
    return Vector3::LerpUnclamped(a.value, b.value, (time - a.time) / (b.time - a.time));
}

Quaternion BoneTrack::SampleRotation(float time) const {
    if (rotations.empty()) return Quaternion::identity();
    size_t i = KeyBefore(rotations, time);
    const RotationKey& a = rotations[i];
    if (i + 1 >= rotations.size() || time <= a.time) return a.value;
    const RotationKey& b = rotations[i + 1];
    return Quaternion::Slerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)),
      nameHash_(AnimationNameHash(name_)),
      length_(length > 0 ? length : 0),
      loop_(loop) {}

const BoneTrack* AnimationClip::FindTrack(std::string_view bone) const {
    for (const BoneTrack& t : tracks_)
        if (t.bone == bone) return &t;
    return nullptr;
}

BoneTrack& AnimationClip::Track(std::string_view bone) {
    for (BoneTrack& t : tracks_)
        if (t.bone == bone) return t;
    // Growing the list may move the tracks, so pointers from an earlier FindTrack must not be kept
    // across authoring calls.
    BoneTrack& t = tracks_.emplace_back();
    t.bone = std::string(bone);
    t.boneHash = AnimationNameHash(bone);
    return t;
}

void AnimationClip::AddPositionKey(std::string_view bone, float time, Vector3 value) {
    Insert(Track(bone).positions, time, value);
}

void AnimationClip::AddRotationKey(std::string_view bone, float time, Quaternion value) {
    Insert(Track(bone).rotations, time, value.normalized());
}

float AnimationClip::SampleTime(float seconds) const {
    if (length_ <= 0) return 0;
    if (!loop_) return std::clamp(seconds, 0.0f, length_);
    float t = std::fmod(seconds, length_);
    // fmod keeps the sign of its input: with length 2, -0.5 stays -0.5 and becomes 1.5, while
    // exactly 2 wraps to 0.
    return t < 0 ? t + length_ : t;
}

}  // namespace engine
