/*
 * Interpolates between time-ordered keys with cubic Hermite segments. The constructor and AddKey
 * put the keys in order and then run Smooth over the whole curve, because a new key changes its
 * neighbours' slopes. Evaluate relies on that order and on the stored tangents.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    Smooth();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{Keyframe(t0, v0, 0, s), Keyframe(t1, v1, s, 0)};
}

void AnimationCurve::AddKey(Keyframe key) {
    // A key at an existing time goes after those already there, as the stable sort in the
    // constructor also arranges.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(it, key);
    Smooth();
}

void AnimationCurve::Smooth() {
    // Fritsch-Carlson: secant-averaged tangents, limited so each segment stays monotone.
    const size_t n = keys_.size();
    if (n < 2) return;
    std::vector<float> secant(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        float dt = keys_[i + 1].time - keys_[i].time;
        secant[i] = dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0.0f;
    }
    std::vector<float> m(n);
    m[0] = secant[0];
    m[n - 1] = secant[n - 2];
    for (size_t i = 1; i + 1 < n; ++i) {
        // A peak, a valley or a flat neighbour gets a level tangent; secants 1 and 3 give 2.
        m[i] = (secant[i - 1] * secant[i] <= 0) ? 0.0f : (secant[i - 1] + secant[i]) * 0.5f;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        if (secant[i] == 0) {
            m[i] = 0;
            m[i + 1] = 0;
            continue;
        }
        float a = m[i] / secant[i], b = m[i + 1] / secant[i];
        float h = a * a + b * b;
        // Keeps the pair within a circle of radius 3. With m 1 and 5 on a secant of 1, h is 26, so
        // they shrink to about 0.59 and 2.94.
        if (h > 9.0f) {
            float t = 3.0f / std::sqrt(h);
            m[i] = t * a * secant[i];
            m[i + 1] = t * b * secant[i];
        }
    }
    for (size_t i = 0; i < n; ++i) {
        // Tangents given explicitly, as by Linear, stay as they are.
        if (!keys_[i].autoTangent) continue;
        keys_[i].inTangent = m[i];
        keys_[i].outTangent = m[i];
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are per unit of time, hence the factor dt. Linear(0, 0, 2, 10) has slope 5 and
    // gives 5 at time 1.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
