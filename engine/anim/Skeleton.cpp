/*
 * Resolves bone names to transforms under a root and remembers their local poses, with lookups by
 * name hash in a linear scan.
 */
#include "engine/anim/Skeleton.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

namespace engine {

void Skeleton::Bind(Transform* root, std::span<const std::string> names,
                    std::vector<std::string>* missing) {
    bones_.clear();
    // The old bones are already gone here, so a null root leaves the skeleton empty and adds
    // nothing to `missing`.
    if (!root) return;
    for (const std::string& name : names) {
        const uint32_t hash = AnimationNameHash(name);
        // Bones are keyed by hash, so a name already bound stops here.
        if (IndexOf(hash) >= 0) continue;
        Transform* t = root->gameObject()->name() == name ? root : root->FindDeep(name);
        if (!t) {
            if (missing) missing->push_back(name);
            continue;
        }
        Bone b;
        b.name = name;
        b.hash = hash;
        b.transform = t;
        b.restPosition = t->localPosition();
        b.restRotation = t->localRotation();
        bones_.push_back(std::move(b));
    }
}

void Skeleton::CaptureRest() {
    for (Bone& b : bones_) {
        // A bone whose transform is gone keeps its last rest pose.
        if (Transform* t = b.transform.get()) {
            b.restPosition = t->localPosition();
            b.restRotation = t->localRotation();
        }
    }
}

int Skeleton::IndexOf(uint32_t hash) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int Skeleton::IndexOf(std::string_view name) const {
    return IndexOf(AnimationNameHash(name));
}

}  // namespace engine
