/*
 * Builds a sequence through chained calls: each step locks the weak handle, has Building check
 * that the core may still change, and forwards to the core's builder. A refused step leaves the
 * timeline as it was and still returns the sequence, so a chain carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

namespace {
// A dead handle or killed core is passed over silently; only a playing sequence earns a warning.
// The IsSequence test is what makes the cast valid.
detail::SequenceCore* Building(const std::shared_ptr<detail::TweenCore>& c) {
    if (!c || c->killed || !c->IsSequence()) return nullptr;
    if (c->playing) {
        Log::Warning("A sequence that is already playing cannot take more steps");
        return nullptr;
    }
    return static_cast<detail::SequenceCore*>(c.get());
}
}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    // The returned handle is weak, so only what registration keeps holds the core alive after this
    // returns.
    detail::RegisterTween(core);
    return Sequence(core);
}

Sequence& Sequence::Put(Place place, float atSeconds, const Tween& tween) {
    auto self = core_.lock();
    detail::SequenceCore* seq = Building(self);
    if (!seq) return *this;
    auto t = tween.core();
    if (!t || t->killed) return *this;
    // Insert sets inSequence, so putting the same tween in twice is refused here.
    if (t->IsSequence() || t->inSequence || t->playing) {
        Log::Warning("Only a fresh tween can be put into a sequence");
        return *this;
    }
    switch (place) {
        case Place::Append:
            seq->Append(std::move(t));
            break;
        case Place::Join:
            seq->Join(std::move(t));
            break;
        case Place::Insert:
            seq->Insert(atSeconds, std::move(t));
            break;
    }
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    return Put(Place::Append, 0, tween);
}
Sequence& Sequence::Join(const Tween& tween) {
    return Put(Place::Join, 0, tween);
}
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    return Put(Place::Insert, atSeconds, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = Building(core_.lock())) seq->AppendInterval(seconds);
    return *this;
}

// The callback goes where the next appended tween would start, and leaves the place used by Join
// unchanged.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* seq = Building(core_.lock())) seq->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* seq = Building(core_.lock())) seq->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
