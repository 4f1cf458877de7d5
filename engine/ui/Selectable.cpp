/*
 * Keeps a widget's state flags (interactable, pointer down, pointer inside) and turns them into a
 * tint on its target graphic. Setters and pointer handlers change a flag or a setting and then
 * call UpdateLook, which works the tint out afresh from the current state. Button adds a click
 * event, invoked through Press both by a tap and from code.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    if (!targetSet_) return GetComponent<Graphic>();
    return target_.get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being let go gets a white tint back; otherwise it would keep the last state
    // colour, since UpdateLook no longer reaches it.
    if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(Color::white());
    target_ = g;
    targetSet_ = true;
    UpdateLook();
}

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    if (!on) pointerDown_ = false;
    UpdateLook();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    UpdateLook();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

void Selectable::UpdateLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c = colors_.normalColor;
    // Disabled wins over pressed, and pressed needs the pointer inside: sliding off a held widget
    // shows the normal colour, sliding back shows the pressed one again.
    if (!interactable_)
        c = colors_.disabledColor;
    else if (pointerDown_ && pointerInside_)
        c = colors_.pressedColor;
    else if (pointerInside_)
        c = colors_.highlightedColor;
    g->SetTint(c * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    UpdateLook();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    UpdateLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateLook();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateLook();
}

void Selectable::Awake() {
    UpdateLook();
}
void Selectable::OnEnable() {
    UpdateLook();
}

void Selectable::OnDisable() {
    // Both flags are dropped so that the widget does not come back pressed or highlighted when
    // enabled again.
    pointerDown_ = false;
    pointerInside_ = false;
    UpdateLook();
}

void Button::SetOnClick(std::shared_ptr<ButtonClickedEvent> event) {
    onClick_ = event ? std::move(event) : std::make_shared<ButtonClickedEvent>();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    // Keep the event alive through listeners that replace it.
    std::shared_ptr<ButtonClickedEvent> event = onClick_;
    event->Invoke();
}

}  // namespace engine
