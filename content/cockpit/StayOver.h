#pragma once
// Keeps a picture over a control of the screen wherever the layout puts that control (the
// portrait bands, the settings' size sliders): each frame, before drawing, its object moves
// to the control's world position. The tutorials' pointing hands use it; it knows nothing of
// what it points at.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace content {

class StayOver : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;

    void LateUpdate() override;
};

}  // namespace content
