/*
 * Turns a transform's position, rotation or scale into a value tween by pairing a getter and a
 * setter over it. The shortcuts end in Make, which also passes the transform as the tween's target
 * and names the property animated. A null transform gives an empty Tween, on which further chained
 * calls do nothing.
 */
#include "engine/tween/TransformTweens.h"

namespace engine {

namespace {
// T has to be named by the caller, since it fixes the std::function types the lambdas are wrapped
// in. The lambdas hold the bare pointer t, so passing t as target ties the tween to the
// transform's life.
template <typename T, typename G, typename S>
Tween Make(Transform* t, TweenProperty property, G getter, S setter, T to, float duration) {
    return detail::MakeValueTween<T>(std::function<T()>(getter), std::function<void(T)>(setter), to,
                                     duration, t, property);
}

Tween RotateTo(Transform* t, Quaternion to, float duration) {
    if (!t) return {};
    return Make<Quaternion>(
        t, TweenProperty::Rotation, [t] { return t->rotation(); },
        [t](Quaternion q) { t->SetRotation(q); }, to, duration);
}

Tween LocalRotateTo(Transform* t, Quaternion to, float duration) {
    if (!t) return {};
    return Make<Quaternion>(
        t, TweenProperty::Rotation, [t] { return t->localRotation(); },
        [t](Quaternion q) { t->SetLocalRotation(q); }, to, duration);
}

}  // namespace

Tween DOMove(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return Make<Vector3>(
        t, TweenProperty::Position, [t] { return t->position(); },
        [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

Tween DOMoveY(Transform* t, float y, float duration) {
    if (!t) return {};
    return Make<float>(
        t, TweenProperty::Position, [t] { return t->position().y; },
        [t](float v) {
            // Read afresh at each step: if other code moves x from 1 to 5 meanwhile, the 5 is
            // written back and only y follows the tween.
            Vector3 p = t->position();
            p.y = v;
            t->SetPosition(p);
        },
        y, duration);
}

Tween DOLocalMove(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return Make<Vector3>(
        t, TweenProperty::Position, [t] { return t->localPosition(); },
        [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration);
}

Tween DOScale(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return Make<Vector3>(
        t, TweenProperty::Scale, [t] { return t->localScale(); },
        [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}

Tween DOScale(Transform* t, float uniform, float duration) {
    // Each axis runs from its own start, so a scale of (1, 2, 1) sent to 0.5 is evened out on the
    // way.
    return DOScale(t, Vector3(uniform, uniform, uniform), duration);
}

Tween DOScaleY(Transform* t, float y, float duration) {
    if (!t) return {};
    return Make<float>(
        t, TweenProperty::Scale, [t] { return t->localScale().y; },
        [t](float v) {
            // As in DOMoveY, the other two axes keep whatever they hold at this step.
            Vector3 s = t->localScale();
            s.y = v;
            t->SetLocalScale(s);
        },
        y, duration);
}

// The angles become one orientation before the tween starts, so whole turns are lost: (0, 360, 0)
// means no rotation, and (0, 270, 0) from rest turns 90 degrees the other way.
Tween DORotate(Transform* t, Vector3 euler, float duration) {
    return RotateTo(t, Quaternion::Euler(euler), duration);
}

Tween DOLocalRotate(Transform* t, Vector3 euler, float duration) {
    return LocalRotateTo(t, Quaternion::Euler(euler), duration);
}

}  // namespace engine
