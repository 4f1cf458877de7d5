#pragma once
// The development drive scene: the development road (content/course/DevRoad.h) with the
// default car at its start, started up as a Subject 3 free drive with the manual car, and over
// it only the cockpit controls and the two mirror pictures. It is kept for working on the car
// and the controls without a scene controller.

#include <string_view>

#include "content/cockpit/CockpitWidgets.h"
#include "content/course/DevRoad.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/vehicle/CarCameraType.h"

class CarController;

namespace content {

// The lane area the car starts in: the kerb lane of the northbound carriageway.
inline constexpr std::string_view kDevStartLane = "MainSouth_N3";
// The car's start: in the middle of that lane, facing along the road.
inline constexpr engine::Vector3 kDevStartPosition{2.5f * kDevLaneWidth, 0, kDevRoadStart + 8};

// The drive scene's start-up, in place of the scene controller to come: when first enabled
// (before the cockpit controls start) it creates the car, raises "SetCarMsg" with the store's
// mirror and seat values, gives the mirror pictures the mirror cameras' targets, chooses the
// pedal set and switches the car's camera rig to the view asked for.
class DevDriveStart : public engine::Component {
  public:
    // Set by the builder.
    engine::Ref<engine::RawImage> mirrorLeft, mirrorRight;
    CockpitWidgets cockpit;
    CarCameraType view = CarCameraType::Fllow;  // the orbit view shows the car on its road
    engine::Color sky;

    // Made at start.
    engine::Ref<CarController> car;

    int ExecutionOrder() const override { return -20; }
    void Start() override;
};

struct DevDriveScene {
    DevDriveStart* start = nullptr;
    BuiltCourse course;
};

// Builds the scene (call it from a scene builder); the car follows in the first frame.
DevDriveScene BuildDevDriveScene();

}  // namespace content
