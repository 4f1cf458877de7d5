#pragma once
// The animation phase of the frame, after the tweens and before LateUpdate: every enabled
// Animator advances and poses its bones, then every enabled RigTargetFollower places the rig
// targets it carries, then every enabled RigBuilder solves its layers on that pose. So a state
// played in Update shows in the same frame, and constraints always see this frame's pose and
// targets. The order within each step is the order of enabling.

#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class Animator;
class RigBuilder;
class RigTargetFollower;

class AnimationSystem : public RuntimeSystem {
  public:
    void OnAnimation(Runtime& rt) override;

    void Add(Animator* a) { animators_.push_back(a); }
    void Remove(Animator* a) { Drop(animators_, a); }
    void Add(RigTargetFollower* f) { followers_.push_back(f); }
    void Remove(RigTargetFollower* f) { Drop(followers_, f); }
    void Add(RigBuilder* r) { rigs_.push_back(r); }
    void Remove(RigBuilder* r) { Drop(rigs_, r); }

    size_t animatorCount() const { return animators_.size(); }

  private:
    // Removal during the phase leaves a hole, closed when the phase ends.
    template <typename T>
    void Drop(std::vector<T*>& list, T* item) {
        for (T*& p : list)
            if (p == item) p = nullptr;
        if (!running_) std::erase(list, nullptr);
    }

    std::vector<Animator*> animators_;
    std::vector<RigTargetFollower*> followers_;
    std::vector<RigBuilder*> rigs_;
    bool running_ = false;
};

}  // namespace engine
