#pragma once
// Selectable: the interactable flag and the colour-tint look (normal, highlighted, pressed,
// disabled) of a widget's target graphic. Button adds the click event.

#include <memory>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // The graphic tinted by the state; the graphic of the own object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);

    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }
    // Interactable and live.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void UpdateLook();

  private:
    bool interactable_ = true;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    ColorBlock colors_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

using ButtonClickedEvent = UiEvent<>;

class Button : public Selectable, public IPointerClickHandler {
  public:
    Button() : onClick_(std::make_shared<ButtonClickedEvent>()) {}

    ButtonClickedEvent& onClick() { return *onClick_; }
    // The event object itself, to share it with another button.
    const std::shared_ptr<ButtonClickedEvent>& onClickEvent() const { return onClick_; }
    // Replaces the event object (an empty pointer gets a fresh one).
    void SetOnClick(std::shared_ptr<ButtonClickedEvent> event);

    // A tap: invokes the click event when the button is interactable.
    void OnPointerClick(PointerEventData& e) override;
    // The same from code.
    void Press();

  private:
    std::shared_ptr<ButtonClickedEvent> onClick_;
};

}  // namespace engine
