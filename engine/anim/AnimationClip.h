#pragma once
// A named piece of animation: a length in seconds, a loop flag and, per bone (by name), keys
// of local position and local rotation. Between two keys positions move in a straight line
// and rotations turn the shortest way (slerp); before the first key and after the last the
// track holds that key. A clip knows nothing of the bones it will move: an animator binds its
// tracks to transforms by name. Clips are built once (in code or from a clip file) and then
// shared read-only between animators.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Hash of a state, clip or bone name (FNV-1a), so that per-frame look-ups compare numbers.
uint32_t AnimationNameHash(std::string_view name);

struct PositionKey {
    float time;
    Vector3 value;
};
struct RotationKey {
    float time;
    Quaternion value;
};

struct BoneTrack {
    std::string bone;
    uint32_t boneHash = 0;
    std::vector<PositionKey> positions;  // by time
    std::vector<RotationKey> rotations;  // by time

    bool hasPosition() const { return !positions.empty(); }
    bool hasRotation() const { return !rotations.empty(); }
    Vector3 SamplePosition(float time) const;
    Quaternion SampleRotation(float time) const;
};

class AnimationClip {
  public:
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    uint32_t nameHash() const { return nameHash_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<BoneTrack>& tracks() const { return tracks_; }
    // The track of `bone`, or null.
    const BoneTrack* FindTrack(std::string_view bone) const;

    // Authoring: keys may come in any order; a key at a time already keyed replaces it.
    void AddPositionKey(std::string_view bone, float time, Vector3 value);
    void AddRotationKey(std::string_view bone, float time, Quaternion value);
    void AddRotationKey(std::string_view bone, float time, Vector3 euler) {
        AddRotationKey(bone, time, Quaternion::Euler(euler));
    }
    // Position and rotation keys at one time.
    void AddPoseKey(std::string_view bone, float time, Vector3 position, Quaternion rotation) {
        AddPositionKey(bone, time, position);
        AddRotationKey(bone, time, rotation);
    }

    // The time within the clip that `seconds` of playing reach: clamped to the clip when it
    // does not loop, wrapped into it when it does.
    float SampleTime(float seconds) const;

  private:
    BoneTrack& Track(std::string_view bone);

    std::string name_;
    uint32_t nameHash_;
    float length_;
    bool loop_;
    std::vector<BoneTrack> tracks_;
};

}  // namespace engine
