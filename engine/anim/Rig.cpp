/*
 * Rebuilds the constraint list from scratch, so collecting again keeps no old entries.
 */
#include "engine/anim/Rig.h"

#include "engine/core/GameObject.h"

namespace engine {

void Rig::Collect() {
    constraints_.clear();
    for (RigConstraint* c : gameObject()->GetComponentsInChildren<RigConstraint>(true))
        constraints_.emplace_back(c);
}

}  // namespace engine
