/*
 * Turns pointer positions and code calls into a value within a range, and shows that value by
 * moving the anchors of a fill and a handle. Value changes go through Set, which clamps, drops
 * changes that make no difference, redraws and then notifies if asked. Dragging works in the 0..1
 * normalized range and is mapped to the value range at the end.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

float Slider::ClampValue(float v) const {
    // The limits are put in order first, so a range whose minimum is above its maximum still
    // clamps correctly.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, n));
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Set returns early when the value still fits, yet its place in the range has moved, hence the
    // extra UpdateVisuals. With value 0.5, raising the maximum from 1 to 2 moves the fill from a
    // half to a quarter.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        // A reversed fill grows from the far end: at n = 0.3 its anchors run from 0.7 to 1 instead
        // of 0 to 0.3.
        if (reversed())
            (a == 0 ? amin.x : amin.y) = 1 - n;
        else
            (a == 0 ? amax.x : amax.y) = n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = reversed() ? 1 - n : n;
        (a == 0 ? amin.x : amin.y) = at;
        (a == 0 ? amax.x : amax.y) = at;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The handle's parent is the track to measure along; the fill's parent serves only when there
    // is none.
    if (RectTransform* h = handleRect_.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect_.get()) area = f->parentRect();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(e.position, local)) return;
    local -= offset_;
    Rect r = area->rect();
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // The rect's origin is subtracted because it need not be zero: with r.x = -50 and width 200,
    // local x 0 gives 0.25.
    float n = Mathf::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    offset_ = {};
    RectTransform* h = handleRect_.get();
    // Grabbing the handle off its centre records the distance, which UpdateDrag subtracts, so the
    // handle does not jump under the pointer. A press elsewhere moves the value there at once.
    if (h && h->ContainsScreenPoint(e.position)) {
        Vector2 local;
        if (h->ScreenPointToLocalPoint(e.position, local)) offset_ = local - h->rect().center();
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine
