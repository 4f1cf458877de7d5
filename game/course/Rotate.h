#pragma once
// A display object that turns about the world vertical at a steady rate.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rotate : public engine::Component {
  public:
    static constexpr float kDegreesPerSecond = 100;

    engine::Vector3 euler;

    void Start() override;
    void Update() override;
};
