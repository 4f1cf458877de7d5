#pragma once
// Keeps a camera's picture at 16:9 on any screen: the camera draws into a full-width band of
// the screen's height that fits 16:9 (bars above and below on a narrower screen; on a wider
// one the band reaches past the screen), and a background camera below it clears the rest to
// the bar colour. It re-fits the band after every orientation switch. It knows nothing of
// what the camera films.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class CameraSetting : public engine::Component {
  public:
    static constexpr float kMainDepth = 5.0f;
    // One below the main camera, so the bars show under its picture.
    static constexpr float kBackgroundDepth = 4.0f;

    engine::Ref<engine::Camera> camera;  // its own camera unless set
    float targetAspect = 1.7777778f;     // 16:9
    engine::Ref<engine::Camera> backgroundCamera;

    void Start() override;
    void OnDestroy() override;

    // The viewport for the current screen.
    void SetViewport();

  private:
    void OnScreenChanged(bool isPortrait, float scale);
};
