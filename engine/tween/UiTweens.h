#pragma once
// Tween shortcuts for UI elements, written against the UI's method names so that they work
// with any element class that has them:
//   rect transform   anchoredPosition() / SetAnchoredPosition(Vector2)
//   graphic          color() / SetColor(Color)
//   slider           value() / SetValue(float), the setter that notifies listeners
// Each dies with its element and replaces a tween already running on the same element and
// property. A slider tween changes the value only through the notifying setter and ends on
// exactly its target value.

#include <concepts>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

template <typename R>
concept AnchoredElement = std::derived_from<R, Object> && requires(R* r, Vector2 v) {
    { r->anchoredPosition() } -> std::convertible_to<Vector2>;
    r->SetAnchoredPosition(v);
};

template <typename G>
concept ColoredElement = std::derived_from<G, Object> && requires(G* g, Color c) {
    { g->color() } -> std::convertible_to<Color>;
    g->SetColor(c);
};

template <typename S>
concept ValueElement = std::derived_from<S, Object> && requires(S* s, float v) {
    { s->value() } -> std::convertible_to<float>;
    s->SetValue(v);
};

namespace detail {
Tween AnchorPosTween(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                     Vector2 to, float duration);
Tween AnchorPosYTween(Object* target, std::function<Vector2()> get,
                      std::function<void(Vector2)> set, float y, float duration);
Tween ColorTween(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration);
Tween SliderTween(Object* target, std::function<float()> get, std::function<void(float)> set,
                  float to, float duration);
}  // namespace detail

template <AnchoredElement R>
Tween DOAnchorPos(R* rect, Vector2 to, float duration) {
    if (!rect) return {};
    return detail::AnchorPosTween(
        rect, [rect] { return Vector2(rect->anchoredPosition()); },
        [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, to, duration);
}

// The anchored y only; x stays free.
template <AnchoredElement R>
Tween DOAnchorPosY(R* rect, float y, float duration) {
    if (!rect) return {};
    return detail::AnchorPosYTween(
        rect, [rect] { return Vector2(rect->anchoredPosition()); },
        [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, y, duration);
}

template <ColoredElement G>
Tween DOColor(G* graphic, Color to, float duration) {
    if (!graphic) return {};
    return detail::ColorTween(
        graphic, [graphic] { return Color(graphic->color()); },
        [graphic](Color c) { graphic->SetColor(c); }, to, duration);
}

template <ValueElement S>
Tween DOValue(S* slider, float to, float duration) {
    if (!slider) return {};
    return detail::SliderTween(
        slider, [slider] { return static_cast<float>(slider->value()); },
        [slider](float v) { slider->SetValue(v); }, to, duration);
}

}  // namespace engine
