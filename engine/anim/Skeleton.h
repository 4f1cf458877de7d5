#pragma once
// The bones an animator moves: transforms found by name under one root, each with the local
// pose it had when bound (its rest pose, where a bone stands when no clip moves it). A
// skeleton only names and remembers transforms; it does not know clips, layers or rigs.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Skeleton {
  public:
    struct Bone {
        std::string name;
        uint32_t hash = 0;
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
    };

    // Finds every named bone under `root`: the root itself when the name is its own, otherwise
    // the first descendant of that name, depth first. A name given twice is bound once. Names
    // that are not found are left out and listed in `missing` when given.
    void Bind(Transform* root, std::span<const std::string> names,
              std::vector<std::string>* missing = nullptr);
    // Takes the bones' current local poses as their rest poses.
    void CaptureRest();

    int size() const { return static_cast<int>(bones_.size()); }
    const Bone& bone(int index) const { return bones_[static_cast<size_t>(index)]; }
    const std::vector<Bone>& bones() const { return bones_; }
    // Index of the bone with this name hash, or -1.
    int IndexOf(uint32_t hash) const;
    int IndexOf(std::string_view name) const;

  private:
    std::vector<Bone> bones_;
};

}  // namespace engine
