#pragma once
// The game's scenes by build index and name, for the binary and the tests alike: 0 the menu
// "Main", 1 "Loading" (always loaded by name), the drive scenes at their indices, and the
// development drive scene "DevDriveScene" by name only. Each issue that builds a scene adds
// it here.

namespace engine {
class SceneManager;
}

namespace content {

inline constexpr int kMainSceneIndex = 0;
inline constexpr int kLoadingSceneIndex = 1;
inline constexpr const char* kDevDriveSceneName = "DevDriveScene";

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
