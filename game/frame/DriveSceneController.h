#pragma once
// What the two drive-scene controllers share: the car they create from the chosen template
// with its set-up message, the saved settings pushed into the driving HUD (or the built-in
// defaults when the settings file is unusable), the bus handlers for the seat, saving, resume,
// restart and going back, and the access point's plain references (panels, car, cameras,
// store). Each subject's controller adds its own course objects and mode set-up.
//
// It runs before everything it sets up, so its instance exists before any component of the
// scene asks for it and the pedal set is chosen before either set starts.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/vehicle/CarMessage.h"

class CarController;
class ConfigController;
class GameInfo;
class SceneCamera;
class UI_Controller;

class DriveSceneController : public engine::Component {
  public:
    // The car the defaults start-up takes, and the one a stored model out of range falls
    // back to.
    static constexpr int kDefaultCarNumb = 1;
    // The defaults' mirror angles, degrees.
    static constexpr float kDefaultMirrorX = 5.4f;
    static constexpr float kDefaultMirrorY = 9.4f;
    // Tyre grip outside the teacher demonstrations: a short, stiff friction curve.
    static constexpr float kDrivingExtremumSlip = 0.01f;
    static constexpr float kDrivingStiffness = 1.0f;
    // The wheel spring-back option, the one default toggle that starts off.
    static constexpr int kDefaultOffToggle = 5;

    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<CarController> carControl;
    engine::Ref<GameInfo> gameInfo;
    engine::Ref<ConfigController> configControl;
    engine::Ref<SceneCamera> sceneCamera;
    // One template per car model, by `GameInfo.carNumb`.
    std::vector<engine::Template> carPrefList;

    int ExecutionOrder() const override { return -50; }

    void Pause();
    void RePlay();
    void SetChairEvent(int x, int y);
    // Saves the settings; a car type the scene forced is not saved, the learner's is.
    void SaveEvent();

  protected:
    // The stored-settings start-up when the settings file reads, else the defaults start-up.
    void StartUpCar();
    // Subject 3 takes the car's driver and sets the mode's tyre grip here; `stored` tells
    // which start-up runs.
    virtual void SetUpCar(bool stored) { (void)stored; }
    // The mode drives the manual car whatever the learner chose.
    virtual bool ForcesManualCar() const;
    // Sets the driving grip on all four wheels unless the mode is a teacher demonstration.
    void ApplyModeFriction();
    // Restart by build index: the subject's portrait index, plus 1 in landscape.
    void LoadDriveScene(int portraitIndex);
    void BackToMenu(bool isKeEr);

  private:
    void StoredStartUp();
    void DefaultsStartUp();
    // Creates the car of `numb` (model 1 when out of range) and shows or hides its label.
    void CreateCar(int numb);
    void SendCarMessage(const CarMessage& msg);
    // Mirror pictures, pedal set and touch marker.
    void SetUpHud(bool isC1, bool showMarker);
    // The seat steps and the settings (options, wheel and pedal sizes) in their panels.
    void SetUpPanels(int chairX, int chairY, std::shared_ptr<std::array<bool, 6>> toggles,
                     float wheelSize, float pedalSize);

    bool manualForced_ = false;
    bool learnerIsC1_ = false;
};
