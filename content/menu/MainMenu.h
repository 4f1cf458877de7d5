#pragma once
// The menu scene "Main" (build index 0): on a canvas scaled from 1920 × 1080 matching the
// width, the subject panel, the item panel, the car-choice and car-settings panels (each
// with its landscape and portrait layout) and the wait cover; the menu controller, the host
// contact "AppUtil", and the car-preview stage with its camera and one display car per car
// model. Every child the panels look up by name is made here.

#include <vector>

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine
class GameController;
class UICotroller_Main;
class UI_Panel_SceneChange;
class UI_Panel_Change;
class UI_Panel_CarChange;
class UI_Panel_CarSetting;
class AppUtil;

namespace content {

inline constexpr const char* kMainMenuSceneName = "Main";

struct MainMenu {
    GameController* controller = nullptr;
    AppUtil* appUtil = nullptr;
    UICotroller_Main* ui = nullptr;
    UI_Panel_SceneChange* subjects = nullptr;
    UI_Panel_Change* items = nullptr;
    UI_Panel_CarChange* cars = nullptr;
    UI_Panel_CarSetting* settings = nullptr;
    engine::GameObject* wait = nullptr;
    engine::Camera* previewCamera = nullptr;
    std::vector<engine::GameObject*> previewCars;
};

// Builds the scene (call it from a scene builder).
MainMenu BuildMainMenu();

// The panels, each under `canvas` (MenuPanels*.cpp).
UI_Panel_SceneChange* BuildSubjectPanel(engine::RectTransform* canvas);
UI_Panel_Change* BuildItemPanel(engine::RectTransform* canvas);
UI_Panel_CarChange* BuildCarChoicePanel(engine::RectTransform* canvas);
UI_Panel_CarSetting* BuildCarSettingsPanel(engine::RectTransform* canvas);

// The preview stage: a turntable, its light, the camera "camera_jiesuan" and the display
// cars, one per car model, all hidden but the first.
engine::Camera* BuildPreviewStage(std::vector<engine::GameObject*>& cars);

}  // namespace content
