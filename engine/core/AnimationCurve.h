#pragma once
// A curve through keys. Tangents left unset are smoothed so that the curve never overshoots
// between two keys (monotone); outside the first and last key it holds their values.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool autoTangent = true;
    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out), autoTangent(false) {}
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    void AddKey(Keyframe key);
    void AddKey(float time, float value) { AddKey(Keyframe(time, value)); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    float Evaluate(float time) const;

  private:
    void Smooth();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
