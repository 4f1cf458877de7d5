/*
 * Registers the builder with the animation system while it is enabled and, when solved, passes
 * each usable layer's clamped weight to its constraints. Solving walks the lists collected at
 * binding, so a constraint added later is not solved until its rig is collected again.
 */
#include "engine/anim/RigBuilder.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

void RigBuilder::Bind() {
    // Layers switched off are bound too, so `active` can be turned on later without binding again.
    for (Layer& l : layers) {
        Rig* rig = l.rig.get();
        if (!rig) continue;
        rig->Collect();
        for (const Ref<RigConstraint>& c : rig->constraints())
            if (RigConstraint* k = c.get()) k->Bind();
    }
}

void RigBuilder::OnEnable() {
    Bind();
    if (registered_) return;
    Runtime::Current().System<AnimationSystem>().Add(this);
    registered_ = true;
}

void RigBuilder::OnDisable() {
    if (!registered_) return;
    if (auto* s = Runtime::Current().FindSystem<AnimationSystem>()) s->Remove(this);
    registered_ = false;
}

void RigBuilder::Solve() {
    for (const Layer& l : layers) {
        Rig* rig = l.rig.get();
        if (!rig || !l.active || !rig->isActiveAndEnabled()) continue;
        const float w = Mathf::Clamp01(rig->weight);
        if (w <= 0) continue;
        for (const Ref<RigConstraint>& c : rig->constraints()) {
            RigConstraint* k = c.get();
            if (k && k->isActiveAndEnabled()) k->Solve(w);
        }
    }
}

}  // namespace engine
