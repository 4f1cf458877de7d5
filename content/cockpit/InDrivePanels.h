#pragma once
// Adds the in-drive panels to a drive scene's interface and registers them with its registry:
// the settings, seat and mirror panels in both subjects; the controls tutorial's overlay in
// Subject 2 (filling the HUD's "Panel_Tutorial"); the exam, teaching and pause overlays and
// the tutorial's step panels in Subject 3. The overlays go right above the driving HUD, the
// panels above the result panels and below the covers.

#include "content/hud/DriveHud.h"

class GameController_KeMuSan;

namespace content {

// `keSan` is the Subject 3 scene controller the exam overlay ends items through (Subject 3
// only).
void AddInDrivePanels(DriveHud& hud, bool isKeEr, bool portrait,
                      GameController_KeMuSan* keSan = nullptr);

}  // namespace content
