#pragma once
// The light-use quiz's two scenes, "Light_V" (build index 6, portrait) and "Light_H" (7,
// landscape): the night view behind a canvas with the dashboard, the question board, the
// title bar, and the tutorial, car-chooser and rules panels, held together by the quiz's
// controller, panel registry and sounds. The quiz opens in practice with car type 0, the
// practise tab lit and the question board showing its start button.

#include <string_view>

#include "content/lightquiz/LightQuizDashboard.h"
#include "content/lightquiz/LightQuizNightView.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"

class GameControl_LS;
class UI_Control_LS;
class AudioControl_LS;
class UI_LS_Question;
class UI_LS_TitleUp;
class UI_LS_Tutorial;
class UI_LS_CarChange;

namespace content {

inline constexpr int kLightScenePortrait = 6;
inline constexpr int kLightSceneLandscape = 7;
inline constexpr std::string_view kLightScenePortraitName = "Light_V";
inline constexpr std::string_view kLightSceneLandscapeName = "Light_H";

struct LightQuizScene {
    GameControl_LS* game = nullptr;
    UI_Control_LS* ui = nullptr;
    AudioControl_LS* audio = nullptr;
    engine::RectTransform* canvas = nullptr;
    LightQuizDashboard dashboard;
    UI_LS_Question* question = nullptr;
    UI_LS_TitleUp* title = nullptr;
    UI_LS_Tutorial* tutorial = nullptr;
    UI_LS_CarChange* chooser = nullptr;
    engine::GameObject* rules = nullptr;
    LightQuizNightView night;
};

// Builds the scene (call it from a scene builder); the components start in the next frame.
LightQuizScene BuildLightQuizScene(bool portrait);
void RegisterLightQuizScenes(engine::SceneManager& scenes);

}  // namespace content
