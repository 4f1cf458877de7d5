// Animation clip files as anyone may write them: reading never fails the program, every
// refusal names the file and stays one line, and every clip that loads has a real length and
// keys at real values within it, so sampling it anywhere gives a real pose.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzKit.h"
#include "TreeCheck.h"
#include "engine/anim/ClipJson.h"

namespace {

// Bone names a track may use: the reader refuses others.
const std::vector<std::string> kBones = {"GearLever", "Hand_L", "Hand_R", "Head"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ClipFile file = engine::ParseClips(text, "fuzz.json", kBones);
    for (const std::string& e : file.errors) {
        fuzzkit::Require(e.starts_with("fuzz.json: "), "a refusal that names no file");
        fuzzkit::Require(fuzzkit::IsOneLine(e), "a refusal that breaks its line: " + e);
    }
    for (const auto& clip : file.clips) {
        const float length = clip->length();
        fuzzkit::Require(std::isfinite(length) && length > 0, "a clip without a real length");
        for (const engine::BoneTrack& track : clip->tracks()) {
            for (const engine::PositionKey& k : track.positions)
                fuzzkit::Require(k.time >= 0 && k.time <= length && fuzzkit::Finite(k.value),
                                 "a position key out of its clip");
            for (const engine::RotationKey& k : track.rotations)
                fuzzkit::Require(k.time >= 0 && k.time <= length && fuzzkit::Finite(k.value),
                                 "a rotation key out of its clip");
            for (float at : {-1.0f, 0.0f, length * 0.37f, length, length + 1}) {
                const float t = clip->SampleTime(at);
                fuzzkit::Require(fuzzkit::Finite(track.SamplePosition(t)) &&
                                     fuzzkit::Finite(track.SampleRotation(t)),
                                 "a clip that samples to no real pose");
            }
        }
    }
    return 0;
}
