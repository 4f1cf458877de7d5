/*
 * Applies settings to a tween core through a weak handle. Each setter locks it, changes the core
 * if it still exists and returns the handle, so chains keep working after the tween has gone.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace detail {
void RegisterTween(const std::shared_ptr<TweenCore>& core) {
    Runtime::Current().System<TweenSystem>().Register(core);
}
}  // namespace detail

bool Tween::IsActive() const {
    auto c = core_.lock();
    return c && !c->killed;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = core_.lock()) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto c = core_.lock();
    // Refused once playing or in a sequence, which has already measured the tween's length.
    if (c && !c->inSequence && !c->playing) {
        c->delayMicros = detail::SecondsToMicros(seconds);
        c->delaySeconds = seconds > 0 ? seconds : 0;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    auto c = core_.lock();
    if (c && !c->inSequence && !c->playing) {
        // Brings the count to -1 or at least 1: -5 becomes -1, 0 becomes 1, 3 stays.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto c = core_.lock()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    // Keeps the target's life token, not the pointer; null unties the tween.
    if (auto c = core_.lock()) c->target = target ? target->life() : nullptr;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onUpdate = std::move(callback);
    return *this;
}

// Without complete only a flag is set. A sequence tests it after each entry, so killing it from
// its own callback ends the sweep there.
void Tween::Kill(bool complete) {
    auto c = core_.lock();
    if (!c || c->killed) return;
    if (complete)
        c->Complete();
    else
        c->killed = true;
}

}  // namespace engine
