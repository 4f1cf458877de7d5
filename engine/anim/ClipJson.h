#pragma once
// Animation clips as JSON, validated as they are read. One file holds any number of clips:
//
//   { "clips": [ { "name": "guayidang", "length": 1.5, "loop"?: false,
//                  "tracks": [ { "bone": "GearLever",
//                                "position"?: [ [t, x, y, z], ... ],
//                                "rotation"?: [ [t, ex, ey, ez], ... ] } ] } ] }
//
// Times are seconds from the clip's start, within 0..length and rising; positions are local,
// in metres; rotations are local Euler angles in degrees (Z, then X, then Y). A track needs
// at least one of its two key lists. Any other field is an error.
//
// A fault inside a clip (a bad field, an unknown bone, a name given twice) leaves that clip
// out and is reported with the file and the field ("car.json: clips[2].tracks[0].bone:
// unknown bone \"Door\""); the file's other clips still load. A file that is not a JSON object
// with a "clips" list loads nothing.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct ClipFile {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::vector<std::string> errors;
};

// `bones`: the names a track may use (an empty list allows any).
ClipFile ParseClips(std::string_view text, std::string_view file,
                    std::span<const std::string> bones);
// Reads the file at `path`, named by its file name in errors.
ClipFile LoadClips(const std::string& path, std::span<const std::string> bones);

}  // namespace engine
