#pragma once
// The spoken clips: tools/voice/<group>.tsv names each clip and its Chinese text, and the
// build speaks them into voice/<group>/<name>.wav. Content asks for a clip by group and name;
// a clip is loaded once per run and shared, since clips never change.

#include <string_view>

#include "engine/audio/AudioClip.h"

namespace content {

// The clip, or empty with one error line naming it when the build made no such clip.
engine::AudioClipPtr VoiceClip(std::string_view group, std::string_view name);

}  // namespace content
