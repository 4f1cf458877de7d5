#pragma once
// Finds asset files: those generated at build time (sounds, voice clips) and the authored
// data under assets/. $DRIVESIM_ASSET_DIR, when set, is searched first.

#include <string>
#include <string_view>

namespace engine::Assets {

// The full path of `relative` ("sounds/horn.wav"), or empty when no root has it.
std::string Find(std::string_view relative);
// Like Find, but logs an error naming the file when it is missing.
std::string Require(std::string_view relative);

}  // namespace engine::Assets
