/*
 * Turns pointer events into signals, with isDown carrying the press over to Update until the
 * release.
 */
#include "game/cockpit/UI_Button.h"

void UI_Button::OnPointerDown(engine::PointerEventData&) {
    isDown = true;
    ActionDown.Invoke(true);
    ActionExam.Invoke();
}

void UI_Button::OnPointerUp(engine::PointerEventData&) {
    isDown = false;
    ActionUp.Invoke();
}

void UI_Button::Update() {
    if (isDown) ActionEnter.Invoke();
}
