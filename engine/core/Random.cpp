/*
 * Draws integers and floats in a range from the seeded engine and owns the one shared generator.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widening before subtracting avoids int overflow when the range spans INT_MIN to INT_MAX.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection sampling keeps the distribution exact and the sequence portable.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Range(float lo, float hi) {
    // Keeps 53 bits, a double's precision; dividing by 2^53 - 1 lets u reach 1.
    double u = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(lo + (hi - lo) * u);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
