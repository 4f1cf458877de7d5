#pragma once
// A button that reacts only to a double tap, timed on the real clock so that it also works
// while play is frozen. It shows no pressed look and never fires its ordinary click.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

class MyButton : public engine::Button {
  public:
    // Taps counted towards a double tap (0 or 1).
    int index = 0;
    // Real time of the first tap.
    double time = 0;
    // The double-tap window in seconds.
    float timeScale = 0.25f;

    engine::UiEvent<>& OnDoubleClick() { return my_onDoubleClick; }

    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData& e) override;

  private:
    engine::UiEvent<> my_onDoubleClick;
};
