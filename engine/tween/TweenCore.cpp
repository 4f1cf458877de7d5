#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine::detail {

int64_t SecondsToMicros(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}

int64_t TweenCore::SpanMicros() const {
    return delayMicros + durationMicros * (loops < 1 ? 1 : loops);
}

int64_t TweenCore::CompletionMicros() const {
    if (!endless()) return SpanMicros();
    const int64_t local = elapsedMicros - delayMicros;
    if (durationMicros <= 0 || local <= 0) return delayMicros + durationMicros;
    return delayMicros + ((local - 1) / durationMicros + 1) * durationMicros;
}

bool TweenCore::Animates(const void* key, TweenProperty p) const {
    return !killed && property != TweenProperty::None && p == property && key &&
           key == target.get();
}

bool TweenCore::ConflictsWith(const TweenCore& other) const {
    return property != TweenProperty::None && target && other.Animates(target.get(), property);
}

void TweenCore::Goto(int64_t tau) {
    const int64_t local = tau - delayMicros;
    if (local < 0) {
        // Still waiting: only a tween that has begun (and is being rewound) shows its start.
        if (captured_) ApplyStart();
        return;
    }
    if (!captured_) {
        Capture();
        captured_ = true;
    }
    const int64_t d = durationMicros;
    if (d <= 0) {
        ApplyEnd();
        return;
    }
    // A loop boundary belongs to the loop that ends there, so every loop shows its end value.
    int64_t k = local == 0 ? 0 : (local - 1) / d;
    int64_t pos = local - k * d;
    if (!endless() && k >= loops) {
        k = (loops < 1 ? 1 : loops) - 1;
        pos = d;
    }
    const bool backwards = loopType == LoopType::Yoyo && (k % 2 == 1);
    if (pos == 0) {
        backwards ? ApplyEnd() : ApplyStart();
    } else if (pos == d) {
        backwards ? ApplyStart() : ApplyEnd();
    } else {
        float r = static_cast<float>(static_cast<double>(pos) / static_cast<double>(d));
        ApplyEased(EaseValue(ease, backwards ? 1 - r : r));
    }
}

void TweenCore::Complete() {
    if (killed) return;
    if (AnyTargetGone()) {
        killed = true;
        return;
    }
    if (busy) {
        // Asked from one of its own callbacks: finish once the current step is done.
        completeRequested = true;
        return;
    }
    busy = true;
    elapsedMicros = CompletionMicros();
    Goto(elapsedMicros);
    busy = false;
    killed = true;
    if (onComplete) onComplete();
}

}  // namespace engine::detail
