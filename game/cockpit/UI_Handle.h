#pragma once
// The hand-brake lever: a two-state toggle. Down (isDown true) = hand brake released, up =
// applied. Every change, also a forced one to the state it already has, is reported.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

class UI_Power;

class UI_Handle : public engine::Component {
  public:
    bool isDown = false;
    std::shared_ptr<engine::Sprite> spr_up;
    std::shared_ptr<engine::Sprite> spr_down;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Button> btn;
    // The pedal set that owns the lever (written by it).
    engine::Ref<UI_Power> uI_Power;
    // With the new state after every change.
    engine::Signal<bool> ActionOnClick;

    void Awake() override;
    // A tap: flips the lever.
    void OnClickBtn_ChangeState();
    void SetDown();
    void SetUp();

  private:
    void Show();
};
