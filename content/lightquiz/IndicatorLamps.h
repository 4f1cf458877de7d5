#pragma once
// One side's amber indicator lamps on the night view's car, following the dashboard's
// indicator picture: shown while the picture is, and as bright as the picture's blinking
// colour (white lit, black dark). It knows nothing of signals; the picture's owner decides.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace content {

class IndicatorLamps : public engine::Component {
  public:
    engine::Ref<engine::Image> indicator;
    engine::Ref<engine::GameObject> lamps;
    std::vector<engine::Ref<engine::MeshRenderer>> glass;
    std::vector<engine::Ref<engine::MeshRenderer>> halos;
    engine::Color lit{1.0f, 0.58f, 0.05f, 1};

    // After the tweens of the frame, so the lamps show the picture's colour of this frame.
    void LateUpdate() override;
};

}  // namespace content
