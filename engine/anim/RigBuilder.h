#pragma once
// Switches a rig on and off and solves it: its layers in order, each layer's constraints in
// tree order, each by the layer's weight times its own. While the builder is disabled nothing
// is solved. Enabling it binds the layers at once, on the pose the bones have at that moment
// (constraints that keep offsets take them then). A layer can be switched off by itself.

#include <vector>

#include "engine/anim/Rig.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class RigBuilder final : public Component {
  public:
    RigBuilder() { SkipFrameCalls(); }

    struct Layer {
        Ref<Rig> rig;
        bool active = true;
    };
    std::vector<Layer> layers;

    void AddLayer(Rig* rig) { layers.push_back(Layer{rig, true}); }

    // Engine side, in the animation phase.
    void Solve();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Bind();
    bool registered_ = false;
};

}  // namespace engine
