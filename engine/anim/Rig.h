#pragma once
// One layer of a rig: a weight (0..1) over the constraints on its object and its children,
// found when the rig builder binds. Tweening the weight fades all of its constraints at once.

#include <vector>

#include "engine/anim/RigConstraint.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Rig final : public Component {
  public:
    Rig() { SkipFrameCalls(); }

    float weight = 1;

    // Engine side, by the rig builder.
    void Collect();
    const std::vector<Ref<RigConstraint>>& constraints() const { return constraints_; }

  private:
    std::vector<Ref<RigConstraint>> constraints_;
};

}  // namespace engine
