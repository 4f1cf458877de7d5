#pragma once
// A weak handle to a tween: an animation of a value from where it stands when the tween
// starts to an end value, over a duration, through a getter and a setter.
//
//   DOScaleY(button, 0.6f, 0.2f).SetEase(Ease::OutQuart).OnComplete([] { ... });
//
// A tween starts playing by itself in the frame it is made (after its delay, in scaled game
// time unless set to real time), ends exactly on its end value, and dies with its target
// object. The handle may be kept after the tween has ended; it then does nothing.

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // A tween from the value `getter` reads at the start to `to`; float, Vector2, Vector3,
    // Quaternion (the shortest way) and Color. It dies with `target` when one is given.
    template <typename T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
                    Object* target = nullptr);

    // True until the tween has completed or been killed.
    bool IsActive() const;

    // Set these in the frame the tween is made; delay and loops before it joins a sequence.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` plays (a Yoyo there-and-back counts two); -1 plays for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real (unscaled) time: plays on while the time scale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    // Kills the tween when `target` is destroyed.
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> callback);
    // After every frame that moved the tween.
    Tween& OnUpdate(std::function<void()> callback);

    // Stops where it stands; with `complete`, jumps to the end (an endless tween to the end of
    // its current loop) and fires the completion callback.
    void Kill(bool complete = false);

    // Engine side.
    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

  protected:
    std::weak_ptr<detail::TweenCore> core_;
};

namespace detail {
// Hands a new tween to the current runtime's tween system.
void RegisterTween(const std::shared_ptr<TweenCore>& core);

template <typename T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
                     Object* target, TweenProperty property) {
    auto core = std::make_shared<ValueTweenCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->to = to;
    core->durationMicros = SecondsToMicros(duration);
    core->durationSeconds = duration > 0 ? duration : 0;
    core->property = property;
    if (target) core->target = target->life();
    RegisterTween(core);
    return Tween(core);
}
}  // namespace detail

template <typename T>
Tween Tween::To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
                Object* target) {
    return detail::MakeValueTween<T>(std::move(getter), std::move(setter), to, duration, target,
                                     TweenProperty::None);
}

}  // namespace engine
