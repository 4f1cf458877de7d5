#pragma once
// A slider between minValue and maxValue (0..1 by default). The value notifies
// onValueChanged only when it really changes (after clamping and, with wholeNumbers,
// rounding); SetValueWithoutNotify moves it silently. Touch sets the value from the
// pointer's place along the fill or handle area.

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider final : public Selectable,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
  public:
    Slider() { SkipFrameCalls(); }

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    using SliderEvent = UiEvent<float>;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    // The fill is stretched from the start of its parent to the value; the handle sits at
    // the value inside its parent.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* r);

    SliderEvent& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float value_ = 0;
    float minValue_ = 0, maxValue_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_, handleRect_;
    Vector2 offset_;
    SliderEvent onValueChanged_;
};

}  // namespace engine
