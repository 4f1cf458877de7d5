#include "content/scenes/SceneRegistry.h"

#include "content/lightquiz/LightQuizScene.h"
#include "content/menu/MainMenu.h"
#include "content/scenes/DevDriveScene.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kMainSceneIndex, kMainMenuSceneName, [] { BuildMainMenu(); });
    scenes.Register(kLoadingSceneIndex, kLoadingSceneName, [] { BuildLoadingScene(); });
    RegisterLightQuizScenes(scenes);
    // Not a build index: only its name opens it (the desktop host's --scene).
    scenes.Register(-1, kDevDriveSceneName, [] { BuildDevDriveScene(); });
}

}  // namespace content
