#pragma once
// A press-and-hold button: reports the press, every frame it is held, and the release. Its
// owner turns these into bus events.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventSystem.h"

class UI_Button : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
  public:
    // Label written by the owner; nothing reads it.
    std::string name;
    // With true, when the pointer goes down (never with false).
    engine::Signal<bool> ActionDown;
    engine::Signal<> ActionUp;
    // On each press, right after ActionDown.
    engine::Signal<> ActionExam;
    // Once per frame while held.
    engine::Signal<> ActionEnter;

    bool IsDown() const { return isDown; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Update() override;

  private:
    bool isDown = false;
};
