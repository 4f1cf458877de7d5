#pragma once
// The game's scenes by build index and name, for the binary and the tests alike: 0 the menu
// "Main", 1 "Loading" (always loaded by name), the drive scenes at their indices, and the
// development scenes (the drive scene "DevDriveScene" and the rig scenes) by name only. Each
// issue that builds a scene adds it here.

#include <span>

namespace engine {
class SceneManager;
}

namespace content {

inline constexpr int kMainSceneIndex = 0;
inline constexpr int kLoadingSceneIndex = 1;
inline constexpr const char* kDevDriveSceneName = "DevDriveScene";

// A development scene as the desktop host's --help describes it: what it shows, and its keys.
struct DevSceneHelp {
    const char* name;
    const char* text;
};
// The development scenes, in the order they are registered.
std::span<const DevSceneHelp> DevelopmentScenes();

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
