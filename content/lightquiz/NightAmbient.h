#pragma once
// The light-use quiz's night: while it is enabled the scene's ambient light is the low
// night value; when disabled it gives back the ambient light it found, so the next scene
// is lit as before.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

class NightAmbient : public engine::Component {
  public:
    engine::Color ambient{0.05f, 0.055f, 0.075f, 1};

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Color saved_;
    bool applied_ = false;
};

}  // namespace content
