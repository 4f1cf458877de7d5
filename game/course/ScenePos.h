#pragma once
// The start poses of the Subject 2 course: one per item on the left and on the right course
// side, the children of `left_road` and `right_road` in child order.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class ScenePos final : public engine::Component {
  public:
    ScenePos() { SkipFrameCalls(); }

    engine::Ref<engine::Transform> left_road, right_road;
    std::vector<engine::Ref<engine::Transform>> leftPosList, rightPosList;

    void Awake() override;
};
