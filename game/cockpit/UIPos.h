#pragma once
// The touch marker: while on, a picture follows the latest finger on the screen, so a
// learner's demonstration recording shows where the screen was touched. Twice the size in
// portrait. It knows nothing of the controls under the finger.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UI_Controller;

class UIPos : public engine::Component {
  public:
    static constexpr float kPortraitScale = 2.0f;

    bool isView = false;
    engine::Ref<engine::RectTransform> rect;
    engine::Vector2 mousePos;
    engine::Vector2 pos;
    float _scale = 1;
    int count = 0;
    engine::Vector2 Screens;
    float scale = 1;
    engine::Ref<UI_Controller> uI_Control;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnScreenChanged(bool isPortrait, float screenScale);
    void SetScaleFor(bool portrait);
    void Place(engine::Vector2 screenPoint);

    engine::Ref<engine::Image> image_;
};
