#pragma once
// A small state animator for UI objects: named states, each a clip of curves over the
// object's anchored position, scale, z rotation and graphic alpha; Play switches at once,
// CrossFade blends from the current pose over a duration. Runs on scaled time.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"

namespace engine {

struct UiAnimationClip {
    float length = 1;
    bool loop = true;
    // Curves left empty leave their property alone.
    AnimationCurve positionX, positionY;
    AnimationCurve scaleX, scaleY;
    AnimationCurve rotationZ;
    AnimationCurve alpha;
};

class UiAnimator : public Component {
  public:
    void AddState(std::string name, UiAnimationClip clip);
    bool HasState(std::string_view name) const { return Find(name) >= 0; }

    void Play(std::string_view state, float normalizedTime = 0);
    void CrossFade(std::string_view state, float duration);

    const std::string& currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    // Time in the current state over its length (grows past 1 for looping clips).
    float normalizedTime() const;
    bool inTransition() const { return fadeDuration_ > 0 && fadeTime_ < fadeDuration_; }

    void Update() override;

  private:
    struct State {
        std::string name;
        UiAnimationClip clip;
    };
    struct Pose {
        float values[6] = {};
        bool has[6] = {};
    };
    int Find(std::string_view name) const;
    Pose Sample(int state, float time) const;
    Pose Current() const;
    void Apply(const Pose& p);

    std::vector<State> states_;
    int current_ = -1;
    float time_ = 0;
    Pose from_;
    float fadeTime_ = 0, fadeDuration_ = 0;
};

}  // namespace engine
