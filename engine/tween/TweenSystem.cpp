#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

TweenSystem::TweenSystem() {
    playing_.reserve(256);
    starting_.reserve(64);
    startPass_.reserve(64);
}

void TweenSystem::Register(std::shared_ptr<detail::TweenCore> core) {
    core->createdFrame = Runtime::Current().clock().frameCount();
    starting_.push_back(std::move(core));
}

size_t TweenSystem::activeCount() const {
    size_t n = 0;
    for (const auto& t : playing_)
        n += !t->killed;
    for (const auto& t : starting_)
        n += !t->killed && !t->inSequence;
    return n;
}

void TweenSystem::Start(const std::shared_ptr<detail::TweenCore>& core) {
    // The newcomer takes over its targets and properties from every older tween.
    for (auto& other : playing_) {
        if (!other->killed && core->ConflictsWith(*other)) other->killed = true;
    }
    core->playing = true;
    playing_.push_back(core);
}

void TweenSystem::Advance(detail::TweenCore& t, int64_t delta) {
    if (t.AnyTargetGone()) {
        t.killed = true;
        return;
    }
    if (delta == 0 && t.shown) return;  // frozen: nothing new to show
    t.shown = true;
    t.elapsedMicros += delta;
    t.busy = true;
    t.Goto(t.elapsedMicros);
    t.busy = false;
    if (t.killed) return;
    if (t.completeRequested) {
        t.completeRequested = false;
        t.Complete();
        return;
    }
    if (t.onUpdate) t.onUpdate();
    // An endless tween of no length has nothing to repeat: it ends at once.
    const bool over = t.endless() ? t.durationMicros <= 0 : t.elapsedMicros >= t.SpanMicros();
    if (!t.killed && over) {
        t.killed = true;
        if (t.onComplete) t.onComplete();
    }
}

void TweenSystem::OnTweens(Runtime& rt) {
    const GameClock& clock = rt.clock();
    const uint64_t frame = clock.frameCount();
    // Tweens made from callbacks of this pass start in the next one.
    startPass_.swap(starting_);
    for (auto& t : startPass_) {
        if (!t->killed && !t->inSequence) Start(t);
    }
    startPass_.clear();
    const size_t n = playing_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore& t = *playing_[i];
        if (t.killed) continue;
        int64_t delta = t.unscaled ? clock.unscaledDeltaMicros() : clock.deltaMicros();
        if (t.createdFrame == frame) delta = 0;
        Advance(t, delta);
    }
    std::erase_if(playing_, [](const std::shared_ptr<detail::TweenCore>& t) { return t->killed; });
}

}  // namespace engine
