#pragma once
// The car templates: one per car model the menu offers, each a manual or an automatic car by
// the set-up message alone. A template is a rigid body on four wheel colliders with the drive
// model, wheel and brake-disc models, steering wheel and gauge needles, the tagged parts the
// course sensors see and the companions' subtrees.
//
// Car-local frame: +Z forward, +X right, +Y up; the root stands on the ground midway between
// the axles. Tree (names the components and the scene controllers look up):
//   <root>            Rigidbody, CarController, CarPosMsg, CarLine, CarLight, CarText
//     BodyCollider    tag "car"       the body, solid
//     FrontBumper     tag "carFront"  the front bumper, solid
//     wheel_F_L ...   tags "wheel_F_L", "wheel_F_R", "wheel_B_L", "wheel_B_R": the wheel
//                     colliders, which the course sensors also see
//     CenterOfMass
//     WheelModel_F_L/Disc_F_L     front wheel: steered model, spinning hub with tyre and disc
//     WheelModel_B_L/Spin_B_L     rear wheel: fixed model, first child spins
//     Shell           the painted body meshes
//     Dashboard/SteeringWheel, Dashboard/Needle_km, Dashboard/Needle_rpm
//     Car_Body        kept for the animated driver
//     and the rig of content/vehicle/CarRigBuilders.h

#include <array>
#include <string_view>

#include "content/vehicle/CarRigBuilders.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

namespace content {

struct CarModel {
    std::string_view name;  // the template's name
    float length;           // m, bumper to bumper
    float width;            // m, without mirrors
    float height;
    float wheelBase;
    float track;          // between the wheel centres of one axle
    float frontOverhang;  // front axle to the front bumper
    float wheelRadius;
    float mass;                    // kg
    engine::Vector3 centerOfMass;  // car-local
    bool rearWheelDrive;
    engine::Color paint;
};

inline constexpr int kCarModelCount = 3;
// The model the defaults start-up takes.
inline constexpr int kDefaultCarModel = 1;

const std::array<CarModel, kCarModelCount>& CarModels();
// The template name of a car number; the default model's for numbers out of range.
std::string_view CarTemplateName(int carNumb);

// Wheel-collider tuning shared by the models.
inline constexpr float kWheelMass = 18.0f;
inline constexpr float kSuspensionDistance = 0.2f;

// The driver's eye with the seat in its first step, and the measures the car's rig (cameras,
// lamps, reference marks) is built from.
engine::Vector3 DriverEye(const CarModel& c);
CarRigDimensions RigDimensions(const CarModel& c);

// Builds the car tree without waking it (Instantiate wakes it).
engine::GameObject* BuildCar(const CarModel& model);
// Registers every model under its name.
void RegisterCarTemplates(engine::TemplateRegistry& registry);

// The children the template provides for others to find by path.
inline constexpr std::array<std::string_view, 15> kCarPaths{
    "BodyCollider",
    "FrontBumper",
    "wheel_F_L",
    "wheel_F_R",
    "wheel_B_L",
    "wheel_B_R",
    "CenterOfMass",
    "WheelModel_F_L/Disc_F_L",
    "WheelModel_F_R/Disc_F_R",
    "WheelModel_B_L/Spin_B_L",
    "WheelModel_B_R/Spin_B_R",
    "Dashboard/SteeringWheel",
    "Dashboard/Needle_km",
    "Dashboard/Needle_rpm",
    "Car_Body",
};

}  // namespace content
