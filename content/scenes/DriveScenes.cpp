/*
 * Registers each drive scene as a callback that runs its builder, so registering builds nothing
 * itself; the flag passed is true for the _V scenes.
 */
#include "content/scenes/DriveScenes.h"

#include "content/scenes/KeMuErScene.h"
#include "content/scenes/KeMuSanScene.h"

namespace content {

void RegisterDriveScenes(engine::SceneManager& scenes) {
    scenes.Register(2, "KeMuEr_V", [] { BuildKeMuErScene(true); });
    scenes.Register(3, "KeMuEr_H", [] { BuildKeMuErScene(false); });
    scenes.Register(4, "KeMuSan_V", [] { BuildKeMuSanScene(true); });
    scenes.Register(5, "KeMuSan_H", [] { BuildKeMuSanScene(false); });
}

}  // namespace content
