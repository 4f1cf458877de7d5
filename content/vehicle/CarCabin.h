#pragma once
// The car's cabin for the animated driver: a hollow lower body (bonnet, boot, the two sides
// and the floor, with an opening for the driver's door), the dashboard with its gauge hood,
// the steering column, the seats and the centre console; and the parts the driver works, each
// on a pivot that the car's animator turns: the driver's door, the driver's seat, the gear
// lever, the hand-brake lever, the horn pad, the light stalk and the three pedals, with the
// points the hands and feet go to. It knows the car's shape, not the driver's figure or clips.
//
// Car-local frame: +Z forward, +X right, +Y up; the driver sits on the left. `seat` is the
// driver's seat origin (the car template's "Car_Body"), on the cabin floor.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace content {

struct CabinShape {
    float width = 1.72f;
    float height = 1.46f;
    float front = 2.2f;  // z of the front bumper
    float rear = -2.3f;  // z of the rear bumper
    float beltLine = 0.95f;
    float cabinFront = 0.825f;  // the windscreen
    float cabinRear = -1.425f;  // the rear window
    engine::Vector3 seat{-0.37f, 0.3f, -0.25f};
};

// What the driver's builder wires: pivots the car's animator turns, and the places on them.
struct CarCabin {
    engine::Transform* interior = nullptr;
    engine::Transform* door = nullptr;       // "DriverDoor", hinged at its front edge
    engine::Transform* seat = nullptr;       // "DriverSeat", slides on its rails
    engine::Transform* gearLever = nullptr;  // "GearLever", pivot at the console
    engine::Transform* gearKnob = nullptr;
    engine::Transform* handBrake = nullptr;  // "HandBrakeLever", pivot at its front end
    engine::Transform* handBrakeGrip = nullptr;
    engine::Transform* column = nullptr;      // the steering column: does not turn with the wheel
    engine::Transform* hornPad = nullptr;     // "HornPad", on the steering wheel's hub
    engine::Transform* lightStalk = nullptr;  // "LightStalk", pivot on the column
    engine::Transform* lightStalkTip = nullptr;
    engine::Transform* clutchPedal = nullptr;  // "ClutchPedal", "BrakePedal", "GasPedal":
    engine::Transform* brakePedal = nullptr;   // pivots under the dashboard
    engine::Transform* gasPedal = nullptr;
    engine::Transform* clutchPad = nullptr;  // the pads at the pedals' feet
    engine::Transform* brakePad = nullptr;
    engine::Transform* gasPad = nullptr;
    engine::Transform* pedals = nullptr;  // the pedal box (parent of the pedals)
    // Where the ankles rest with the feet on the clutch and on the accelerator, car-local.
    engine::Vector3 leftFootRest, rightFootRest, brakeFootRest;
    engine::Quaternion footRestRotation;  // a foot on a pedal: toes up along the pad
    // Where the driver stands beside the door and where the walk round the car goes,
    // relative to the seat origin: the body's sides, front and rear.
    float bodyLeft = 0, bodyRight = 0, bodyFront = 0, bodyRear = 0;
    float doorFront = 0, doorRear = 0;  // the door's hinge and its rear edge, along the car
    float ground = 0;                   // the ground's height
};

// Pedal travel and part movement the car's clips use.
inline constexpr float kPedalTravelDegrees = 16.0f;

// Builds the cabin under `car` (before the driver: the driver's builder finds these parts).
// `wheel` is the car's steering-wheel mesh (its rest pose places the column and the stalk),
// `paint` the body colour.
CarCabin BuildCarCabin(engine::Transform* car, engine::Transform* wheel, const CabinShape& shape,
                       const std::shared_ptr<engine::Material>& paint);

}  // namespace content
