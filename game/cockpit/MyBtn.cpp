/*
 * Each handler lets the base button react first, then raises its own event.
 */
#include "game/cockpit/MyBtn.h"

void MyBtn::OnPointerDown(engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    my_OnPointerDown.Invoke();
}

void MyBtn::OnPointerUp(engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    my_OnPointerUp.Invoke();
}
