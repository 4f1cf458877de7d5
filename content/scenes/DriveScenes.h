#pragma once
// The drive scenes by build index and name: 2 "KeMuEr_V", 3 "KeMuEr_H" (Subject 2), 4
// "KeMuSan_V", 5 "KeMuSan_H" (Subject 3); the suffix _V is portrait, _H landscape.

#include "engine/core/SceneManager.h"

namespace content {

void RegisterDriveScenes(engine::SceneManager& scenes);

}  // namespace content
