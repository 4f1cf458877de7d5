#pragma once
// Seedable random numbers. `Range(int lo, int hi)` includes lo and excludes hi.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // [lo, hi); returns lo when hi <= lo.
    int Range(int lo, int hi);
    // [lo, hi]
    float Range(float lo, float hi);
    float value() { return Range(0.0f, 1.0f); }

    // The shared generator of the current runtime's process.
    static Random& Shared();

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
