#pragma once
// Turns the screen to portrait or landscape on request, waits until the device has turned,
// then tells its subscribers the new orientation and the scale for panel content (1 in
// portrait; below 1 on a landscape screen wider than 16:9), and the height of the bars above
// and below a 16:9 band. It lives on a persistent object for the whole run. It knows nothing
// of the panels and cameras that listen; they re-lay out themselves.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"

class ScreenOrientationDetector : public engine::Component {
  public:
    // Created on first use on the object "ScreenOrientationDetector" that survives scene loads.
    static ScreenOrientationDetector* Instance();
    static ScreenOrientationDetector* GetInstance() { return Instance(); }
    // The detector if it exists, without creating one (for leaving subscribers).
    static ScreenOrientationDetector* Existing() { return _instance.get(); }

    static constexpr int defaultWidth = 1920;
    static constexpr int defaultHeight = 1080;
    static constexpr float kDefaultAspect = 1.7777778f;  // 16:9, the reference screen

    // Told when a switch has completed: (isPortrait, scale).
    engine::Signal<bool, float> OnScreenChanged;
    // Told true when a switch starts and false when it ends.
    engine::Signal<bool> OnScreenRotation;
    float scale = 1.0f;
    bool isPortrait = false;  // the orientation last requested
    float black_y = 0.0f;     // each bar's height, as a fraction of the screen height
    bool isRotation = false;  // a switch is running

    // Runs before every reader's Start, so none sees the creation values on a portrait screen.
    int ExecutionOrder() const override { return -100; }
    void Awake() override;
    void Start() override;

    void RotationScreen(bool isPortrait);
    void SetScale();
    void CameraBlack_y();

  private:
    engine::Routine SwitchRoutine(bool portrait);
    // scale and black_y from the screen, without the log lines.
    void Measure();

    static engine::Ref<ScreenOrientationDetector> _instance;
};
