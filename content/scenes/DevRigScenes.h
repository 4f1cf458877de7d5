#pragma once
// The development rig scenes, opened by name only (the desktop host's --scene), never from
// the menu: each puts one development component on show with a readout of what it does.
//   DevLegacyLines  the development drive scene's road and car, driven through the cockpit,
//                   with the earlier guide line's predicted path, the track recorder on the
//                   car (Space restarts it; Space also works the hand brake) and a mirror on
//                   each wheel.
//   DevSteeringRig  the Ackermann steering rig: A and D steer the rig car's front wheels.
//   DevVehicleRig   the Ackermann vehicle rig: keys 1 to 5 pick a forward gear, 6 reverse and
//                   7 neutral; the rear wheels push towards the gear's target speed at once.
//   DevTestCar      the kinematic test car: W gas, S brake, 1 to 3 gears, arrows or A and D
//                   steer; it turns on the spot and never moves; a box stands 5 m ahead.
// Every rig stands on a flat pad at the world origin.

#include <array>

#include "content/scenes/DevDriveScene.h"
#include "content/scenes/DevRigStage.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AckermannSteering;
class AckermannVehicleController;
class CarLineOld;
class WheelMessage;
class rayLine;
namespace TestCar {
class CarInputController;
class MoveCtrl;
}  // namespace TestCar

namespace content {

inline constexpr const char* kDevLegacyLinesSceneName = "DevLegacyLines";
inline constexpr const char* kDevSteeringRigSceneName = "DevSteeringRig";
inline constexpr const char* kDevVehicleRigSceneName = "DevVehicleRig";
inline constexpr const char* kDevTestCarSceneName = "DevTestCar";

// Puts the legacy guide line, the track recorder and the wheel mirrors on the drive scene's
// car once it exists (its start-up runs just after the drive scene's).
class DevLegacyLinesStart : public engine::Component {
  public:
    engine::Ref<DevDriveStart> drive;
    engine::Ref<DevReadout> readout;

    // Made at start.
    engine::Ref<CarLineOld> lineOld;
    engine::Ref<rayLine> track;
    std::array<engine::Ref<WheelMessage>, 4> mirrors;

    int ExecutionOrder() const override { return -19; }
    void Start() override;
};

struct DevLegacyLinesScene {
    DevDriveScene drive;
    DevLegacyLinesStart* start = nullptr;
};
struct DevSteeringRigScene {
    DevRigStage stage;
    DevRigCar car;
    AckermannSteering* steering = nullptr;
};
struct DevVehicleRigScene {
    DevRigStage stage;
    DevRigCar car;
    AckermannVehicleController* controller = nullptr;
};
struct DevTestCarScene {
    DevRigStage stage;
    DevRigCar car;
    TestCar::MoveCtrl* move = nullptr;
    TestCar::CarInputController* input = nullptr;
    engine::GameObject* box = nullptr;
};

DevLegacyLinesScene BuildDevLegacyLines();
DevSteeringRigScene BuildDevSteeringRig();
DevVehicleRigScene BuildDevVehicleRig();
DevTestCarScene BuildDevTestCar();

}  // namespace content
