#pragma once
// Walks a built tree and fails the run at the first object that stands at no real place: a
// world position, rotation or scale, a box volume's centre or size, or a mesh vertex that is
// not finite. A reader that accepts a file must build it somewhere real.

#include <cmath>
#include <string>

#include "FuzzKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace fuzzkit {

inline bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool Finite(engine::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline void RequireFiniteTree(const engine::Transform* t, const std::string& who) {
    engine::GameObject* go = t->gameObject();
    if (!Finite(t->position()) || !Finite(t->lossyScale()) || !Finite(t->rotation()))
        Fail(who + " built " + go->name() + " at no real place");
    for (const auto& c : go->components()) {
        if (auto* box = dynamic_cast<const engine::BoxCollider*>(c.get());
            box && !(Finite(box->center()) && Finite(box->size())))
            Fail(who + " built a volume of no real size on " + go->name());
        if (auto* filter = dynamic_cast<const engine::MeshFilter*>(c.get());
            filter && filter->sharedMesh())
            for (engine::Vector3 v : filter->sharedMesh()->vertices())
                if (!Finite(v))
                    Fail(who + " built a mesh vertex at no real place on " + go->name());
    }
    for (const engine::Transform* child : t->children())
        RequireFiniteTree(child, who);
}

}  // namespace fuzzkit
