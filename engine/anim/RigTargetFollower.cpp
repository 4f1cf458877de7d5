/*
 * Registers the follower with the animation system on enable and removes it on disable; the flag
 * keeps repeated calls from doing either twice.
 */
#include "engine/anim/RigTargetFollower.h"

#include "engine/anim/AnimationSystem.h"

namespace engine {

void RigTargetFollower::OnEnable() {
    if (registered_) return;
    Runtime::Current().System<AnimationSystem>().Add(this);
    registered_ = true;
}

void RigTargetFollower::OnDisable() {
    if (!registered_) return;
    if (auto* s = Runtime::Current().FindSystem<AnimationSystem>()) s->Remove(this);
    registered_ = false;
}

}  // namespace engine
