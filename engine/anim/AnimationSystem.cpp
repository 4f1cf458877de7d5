/*
 * Runs the three animation passes in order, skipping slots emptied during the phase and erasing
 * them at the end.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/RigTargetFollower.h"

namespace engine {

void AnimationSystem::OnAnimation(Runtime& rt) {
    const int64_t dt = rt.clock().deltaMicros();
    running_ = true;
    // Indexing and rereading the size keep the walk valid if an Add grows this list; the newcomer
    // is visited too.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->Evaluate(dt);
    for (size_t i = 0; i < followers_.size(); ++i)
        if (RigTargetFollower* f = followers_[i]) f->FollowAnimated();
    for (size_t i = 0; i < rigs_.size(); ++i)
        if (RigBuilder* r = rigs_[i]) r->Solve();
    running_ = false;
    std::erase(animators_, nullptr);
    std::erase(followers_, nullptr);
    std::erase(rigs_, nullptr);
}

}  // namespace engine
