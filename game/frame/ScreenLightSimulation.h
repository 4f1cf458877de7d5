#pragma once
// Fits a canvas's panels into a 16:9 band in portrait: black bars above and below, and every
// listed panel inset by a bar's height at the top and the bottom; in landscape the bars hide
// and the insets go back to 0. It re-fits after every orientation switch. It knows nothing of
// what the panels hold. The canvas is expected to match its width to 1920 units, so the band
// is 1080 units high.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ScreenLightSimulation : public engine::Component {
  public:
    // The band's height in canvas units.
    static constexpr float kBandHeight = 1080.0f;

    std::vector<engine::Ref<engine::RectTransform>> uiPanels;  // authored
    engine::Ref<engine::Image> imgUp, imgDown;                 // made when first needed
    float offset_y = 0.0f;                                     // both bars together
    float canvasHeight = 0.0f;
    float canvasWidth = 0.0f;

    void Start() override;
    void OnDestroy() override;

    void Layout(bool portrait);

  private:
    void OnScreenChanged(bool isPortrait, float scale);
    engine::Image* MakeBar(const char* name, bool top);
    void TakeCanvasSize();
};
