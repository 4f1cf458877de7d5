#pragma once
// The menu scene's controller: it loads the settings into the menu panels (or the defaults
// when the file is unusable), shows the subject's item grid, keeps the wait cover up until
// the host's launch string has chosen the subject (unless the learner is coming back from a
// drive), gives the car preview its render target, and passes the learner on to the loading
// scene or back to the host. It knows the panels by their operations, not their parts.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class AppUtil;
class ConfigController;
class GameInfo;
class UICotroller_Main;

class GameController : public engine::Component {
  public:
    // The car preview's render target.
    static constexpr int kPreviewWidth = 960, kPreviewHeight = 540, kPreviewDepthBits = 24;

    GameInfo* gameInfo = nullptr;
    ConfigController* configControl = nullptr;
    engine::Ref<UICotroller_Main> ui_Main;
    engine::Ref<AppUtil> appUtil;
    engine::Ref<engine::Camera> camera_jiesuan;

    // Starts before the panels, so the settings are in the store before any panel reads them.
    int ExecutionOrder() const override { return -50; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InToLoading();
    void Back();
    void MsgAction(bool isKeEr);

  private:
    void SetStoredSettings();
    void SetDefaults();
};
