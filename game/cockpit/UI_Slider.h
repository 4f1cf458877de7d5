#pragma once
// A 0..1 slider that reports every change of its value and can be stepped by 0.02 from code.
// Touch drags, tweens of `slider` and steps all go through the slider's change notification.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/Slider.h"

class UI_Slider : public engine::Component {
  public:
    // Label written by the owner; nothing reads it.
    std::string name;
    // The slider of the own object, found at start.
    engine::Ref<engine::Slider> slider;
    // The value the slider reported last.
    float value = 0;
    engine::Signal<float> OnValueAction;

    void Start() override;
    // Takes the slider's value and passes it on.
    void OnValueChanged();
    // One step up (add) or down, kept within 0..1; a step at a bound reports nothing.
    void MoveValue(bool add);

  private:
    float value_add = 0;
    float value_move = 0;
};
