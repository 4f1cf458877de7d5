/*
 * Connects scene names and build indices to the functions that build them, and keeps a help table
 * for the development scenes. The table and the registrations are separate lists, so a new
 * development scene needs an entry in both, at the same place in the order.
 */
#include "content/scenes/SceneRegistry.h"

#include "content/lightquiz/LightQuizScene.h"
#include "content/menu/MainMenu.h"
#include "content/scenes/DevDriveScene.h"
#include "content/scenes/DevRigScenes.h"
#include "content/scenes/DriveScenes.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/SceneManager.h"

namespace content {

namespace {

constexpr DevSceneHelp kDevScenes[] = {
    {kDevDriveSceneName,
     "a manual free drive on a town road with a signalled junction; the cockpit keys"},
    {kDevLegacyLinesSceneName,
     "the drive scene with the earlier guide line's path (blue), the track recorder (pink) and "
     "a readout of the four wheel mirrors; the cockpit keys, and Space also restarts the track"},
    {kDevSteeringRigSceneName, "the Ackermann steering rig: A / D steer left / right"},
    {kDevVehicleRigSceneName,
     "the Ackermann vehicle rig: 1 - 5 forward gears, 6 reverse, 7 neutral (first gear pushes "
     "it off at once)"},
    {kDevTestCarSceneName,
     "the kinematic test car: W gas, S brake, 1 - 3 gears, arrows or A / D steer (it turns on "
     "the spot)"},
};

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const DevSceneHelp> DevelopmentScenes() {
    return kDevScenes;
}

// Builders are passed as lambdas instead of being called, which leaves the building to the scene
// manager. The -1 entries have no index of their own, so their names must stay distinct.
void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kMainSceneIndex, kMainMenuSceneName, [] { BuildMainMenu(); });
    scenes.Register(kLoadingSceneIndex, kLoadingSceneName, [] { BuildLoadingScene(); });
    RegisterDriveScenes(scenes);
    RegisterLightQuizScenes(scenes);
    // Not build indices: only their names open them (the desktop host's --scene).
    scenes.Register(-1, kDevDriveSceneName, [] { BuildDevDriveScene(); });
    scenes.Register(-1, kDevLegacyLinesSceneName, [] { BuildDevLegacyLines(); });
    scenes.Register(-1, kDevSteeringRigSceneName, [] { BuildDevSteeringRig(); });
    scenes.Register(-1, kDevVehicleRigSceneName, [] { BuildDevVehicleRig(); });
    scenes.Register(-1, kDevTestCarSceneName, [] { BuildDevTestCar(); });
}

}  // namespace content
