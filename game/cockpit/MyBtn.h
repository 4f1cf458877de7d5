#pragma once
// A button that also reports pointer-down and pointer-up as events of their own (hold to
// look around, the mirror arrows), keeping the click and the pressed look.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

class MyBtn : public engine::Button {
  public:
    engine::UiEvent<>& MyPointerDown() { return my_OnPointerDown; }
    engine::UiEvent<>& MyPointerUp() { return my_OnPointerUp; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Update() override {}

  private:
    engine::UiEvent<> my_OnPointerDown;
    engine::UiEvent<> my_OnPointerUp;
};
