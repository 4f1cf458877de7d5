#pragma once
// A scroll view: dragging moves the content inside the viewport; released, it glides on
// with its velocity, decaying by decelerationRate per second (inertia), and springs back
// inside its bounds (elastic) or stops at them (clamped). Velocity is in content units per
// second and can be read and set; it follows real time, as touch scrolling does while play
// is frozen.

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    // The visible area; the scroll view's own rect unless set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    // 0 at the bottom or left end of the content, 1 at the top or right end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 n);

    UiEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);

    Ref<RectTransform> content_, viewport_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, prevPosition_;
    Bounds2 viewBounds_, contentBounds_;
    UiEvent<Vector2> onValueChanged_;
};

}  // namespace engine
