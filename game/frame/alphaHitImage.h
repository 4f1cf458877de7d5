#pragma once
// Lets touches on the nearly transparent parts of an irregular button's image pass through
// to what lies below. It knows only its own image.

#include "engine/core/Component.h"

class alphaHitImage : public engine::Component {
  public:
    // Pixels with less alpha than this ignore touches.
    static constexpr float kThreshold = 0.1f;

    void Start() override;
};
