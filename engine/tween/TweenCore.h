#pragma once
// The playing state behind a tween handle. Times are integer microseconds so that a tween of
// 0.2 s at 0.02 s frames ends on exactly the tenth frame. Game code uses the handles in
// Tween.h and Sequence.h; only the tween system and the handles touch these.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop plays from the start value again
    Yoyo,     // every other loop plays backwards
};

// What a shortcut animates on its target. Starting a tween on a target and property kills the
// one already running there; world and local variants and single axes share one property.
enum class TweenProperty : uint8_t {
    None,  // generic tweens: never replaced
    Position,
    Rotation,
    Scale,
    AnchoredPosition,
    Color,
    SliderValue,
};

namespace detail {

class TweenCore {
  public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings; delay and loops are fixed once the tween is in a sequence or playing.
    int64_t durationMicros = 0;
    int64_t delayMicros = 0;
    double durationSeconds = 0;  // as given, for placing steps in a sequence without drift
    double delaySeconds = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    std::shared_ptr<detail::LifeBlock> target;
    TweenProperty property = TweenProperty::None;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // State.
    bool killed = false;      // ended, by completion or by a kill
    bool inSequence = false;  // owned and played by a sequence
    bool playing = false;     // taken up by the tween system as a top-level tween
    bool shown = false;       // has shown a state at least once
    bool busy = false;        // inside Goto (callbacks may run)
    bool completeRequested = false;
    uint64_t createdFrame = 0;
    int64_t elapsedMicros = 0;  // top level: time since start, delay included

    bool endless() const { return loops < 0; }
    // Delay plus all loops; meaningless when endless.
    int64_t SpanMicros() const;
    double SpanSeconds() const { return delaySeconds + durationSeconds * (loops < 1 ? 1 : loops); }
    // Where a completion jumps to: the end of the span, or of the current loop when endless.
    int64_t CompletionMicros() const;
    bool TargetGone() const { return target && !target->alive; }

    virtual bool IsSequence() const { return false; }
    virtual bool AnyTargetGone() const { return TargetGone(); }
    // Whether this tween (or a part of it) animates `property` of the object behind `key`.
    virtual bool Animates(const void* key, TweenProperty property) const;
    // Whether this tween and `other` animate a common target and property.
    virtual bool ConflictsWith(const TweenCore& other) const;
    // Shows the state at `tau` (delay included). Value tweens are stateless; sequences only
    // move forwards from where they stand.
    virtual void Goto(int64_t tau);

    // Jumps to the completion point, fires the completion callback and ends.
    void Complete();

  protected:
    // Value access, implemented per value type.
    virtual void Capture() {}
    virtual void ApplyStart() {}
    virtual void ApplyEnd() {}
    virtual void ApplyEased(float /*eased*/) {}

  private:
    bool captured_ = false;
};

inline float TweenInterpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 TweenInterpolate(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
inline Vector3 TweenInterpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
// The shortest way round.
inline Quaternion TweenInterpolate(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}
inline Color TweenInterpolate(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A value read through a getter when the tween starts and written through a setter, the end
// value exactly on the last frame.
template <typename T>
class ValueTweenCore final : public TweenCore {
  public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{};
    T to{};

  protected:
    void Capture() override { from = getter(); }
    void ApplyStart() override { setter(from); }
    void ApplyEnd() override { setter(to); }
    void ApplyEased(float eased) override { setter(TweenInterpolate(from, to, eased)); }
};

int64_t SecondsToMicros(double seconds);

}  // namespace detail

}  // namespace engine
