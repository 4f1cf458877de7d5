#pragma once
// The keyboard of the test car: W held gasses, S held brakes, neither coasts; 1, 2 and 3 pick
// the gear; the horizontal axis (arrow keys, A and D) turns the front wheels. When first
// started it resets the car's TestCar::MoveCtrl and puts it in first gear. It knows nothing of
// how the speed follows from the state.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/vehicle/TestCar/MoveCtrl.h"

namespace TestCar {

class CarInputController : public engine::Component {
  public:
    engine::Ref<MoveCtrl> moveCtrl;  // found when first started

    // The keys set the state before the car's speed follows it in the same frame.
    int ExecutionOrder() const override { return -1; }
    void Start() override;
    void Update() override;
};

}  // namespace TestCar
