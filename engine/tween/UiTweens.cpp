/*
 * Wraps UI getters and setters into value tweens, one function for each kind of value. The
 * property tag decides which tweens replace each other: both anchored-position functions pass
 * AnchoredPosition, so a y tween started on an element ends a full-position tween already running
 * there, and the reverse.
 */
#include "engine/tween/UiTweens.h"

namespace engine::detail {

Tween AnchorPosTween(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                     Vector2 to, float duration) {
    return MakeValueTween<Vector2>(std::move(get), std::move(set), to, duration, target,
                                   TweenProperty::AnchoredPosition);
}

Tween AnchorPosYTween(Object* target, std::function<Vector2()> get,
                      std::function<void(Vector2)> set, float y, float duration) {
    // Animates y alone and writes it back with the x the element has at that moment.
    std::function<float()> getY = [get] { return get().y; };
    // Holds its own copy of get, because it runs long after this function has returned. With the
    // element at (10, 40) and v = 55 it sets (10, 55).
    std::function<void(float)> setY = [get, set](float v) {
        Vector2 p = get();
        p.y = v;
        set(p);
    };
    return MakeValueTween<float>(std::move(getY), std::move(setY), y, duration, target,
                                 TweenProperty::AnchoredPosition);
}

Tween ColorTween(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration) {
    return MakeValueTween<Color>(std::move(get), std::move(set), to, duration, target,
                                 TweenProperty::Color);
}

Tween SliderTween(Object* target, std::function<float()> get, std::function<void(float)> set,
                  float to, float duration) {
    return MakeValueTween<float>(std::move(get), std::move(set), to, duration, target,
                                 TweenProperty::SliderValue);
}

}  // namespace engine::detail
