/*
 * Computes eased progress with one closed formula per curve, chosen by a switch. The in-out curves
 * are built by InOut from their "in" half, and the bounce curves all come from OutBounce by
 * mirroring. EaseValue settles both ends before the switch, so the formulas need not be exact
 * there.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, 7.5625 being 2.75 squared, so the first reaches 1 at t = 1 /
// 2.75. Each later one is centred on its own span and raised to touch 1 at both ends: the second
// has half-width 0.5 / 2.75, which gives 0.25 + 0.75.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The shift s is a quarter period, so at t = 1 the sine is -1 and the negated product is 1.
float InElastic(float t) {
    const float s = kElasticPeriod / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod));
}

// At t = 1 the formula gives about 1.0005, which is why EaseValue returns the end itself.
float OutElastic(float t) {
    const float s = kElasticPeriod / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod) + 1;
}

// Runs an "in" curve on the first half and its mirror on the second.
template <typename In>
float InOut(float t, In in) {
    // With x * x, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the
    // halves meet at 0.5.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact whatever the curve's rounding, so a tween lands on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            // An "out" curve is its "in" curve turned about the centre, 1 - in(1 - t): t = 0.5
            // gives 1 - 0.125 = 0.875.
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return x * x * x; });
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return x * x * x * x; });
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return x * x * x * x * x; });
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return InOut(t, [](float x) { return x <= 0 ? 0 : std::pow(2.0f, 10 * (x - 1)); });
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(t, [](float x) { return x <= 0 ? 0 : InElastic(x); });
        case Ease::InBack:
            // Negative until t is about 0.63, dipping to about -0.1 near t = 0.42.
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
        case Ease::InOutBack: {
            // InOut halves its curve, so the overshoot is enlarged to keep the dip: about -0.2
            // here, halved to the -0.1 of InBack.
            const float s = kBackOvershoot * 1.525f;
            return InOut(t, [s](float x) { return x * x * ((s + 1) * x - s); });
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    return t;
}

}  // namespace engine
