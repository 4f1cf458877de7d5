#pragma once
// Builders of the car's companion subtrees: the camera rig, the signal lamps, the sound
// sources, the body label and the guide lines. The car template calls them on its root after
// making the body; each makes exactly the named objects its component looks up.
//
// Car-local frame: +Z forward, +X right, +Y up; `origin` is the point on the ground midway
// between the axles, in the car's local coordinates.

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

class AnimatorControl_KeSan;
class CarCamera;
class CarLight;
class CarLine;
class CarSouce;
class CarText;
class KeEr_MarkPos;

namespace content {

// The layer of the label text: only the label camera films it.
inline constexpr int kCarLabelLayer = 29;
// The words on the body label.
inline constexpr std::string_view kCarLabelText = "教练车";

struct CarRigDimensions {
    engine::Vector3 origin{0, 0, 0};
    float length = 4.5f;
    float width = 1.7f;
    float height = 1.45f;
    float wheelBase = 2.6f;
    // The driver's eye with the seat in its first step (left-hand drive), from `origin`.
    engine::Vector3 eye{-0.37f, 1.17f, -0.2f};
};

// Everything the builders made, for the template to wire into the car's fields.
struct CarRig {
    CarCamera* carCamera = nullptr;
    CarLight* carLight = nullptr;
    CarSouce* carSouce = nullptr;
    CarText* carText = nullptr;
    CarLine* carLine = nullptr;
    KeEr_MarkPos* markPos = nullptr;
};

// The child paths under the car root that the companions look up.
inline constexpr std::array<std::string_view, 19> kCarRigPaths{
    "CarCamera",
    "CarCamera/FirstPos",
    "CarCamera/FirstPos/Camera_First",
    "CarCamera/SecondPos",
    "CarCamera/TopPos",
    "CarCamera/TopPos/Camera_Top",
    "CarCamera/Camera_JieSuan",
    "CarCamera/LeftPos",
    "CarCamera/LeftPos/Camera_L",
    "CarCamera/RightPos",
    "CarCamera/RightPos/Camera_R",
    "CarLights/light_l",
    "CarLights/obj_light_l",
    "CarLights/light_r",
    "CarLights/obj_light_r",
    "CarSouce",
    "objTex",
    "CarTextCamera",
    "MarkPos",
};

// "CarCamera" with its views, mirror and settlement cameras; the orbit view circles `car`.
CarCamera* BuildCarCameraRig(engine::Transform* car, const CarRigDimensions& dims);
// `CarLight` on the car object and, under "CarLights", the two visuals of each side: the
// lamps at the body corners ("light_l", "light_r") and the dashboard arrows ("obj_light_l",
// "obj_light_r").
CarLight* BuildCarLights(engine::Transform* car, const CarRigDimensions& dims);
// "CarSouce" with its five sources and their generated clips.
CarSouce* BuildCarSounds(engine::Transform* car);
// `CarText` on the car object, the label object "objTex" (a panel on each side of the body)
// and "CarTextCamera" filming the label text.
CarText* BuildCarLabel(engine::Transform* car, const CarRigDimensions& dims);
// The guide-line ribbon material.
std::shared_ptr<engine::Material> BuildCarLineMaterial();
// `CarLine` on the car object, with the ribbon material.
CarLine* BuildCarLine(engine::Transform* car);
// "MarkPos" with `KeEr_MarkPos` and its seven reference marks on the body, where the Subject 2
// coached drives point: the steering-wheel centre, the wiper's top, the bonnet's front-left
// corner, the left mirror's lower edge (a line and its middle point), the front of the bonnet
// and the car's left side.
// Where the coaching's reference marks stand on the car, from `origin`: the courses place
// their floor lines from these.
struct CarMarkPlaces {
    engine::Vector3 steer, yugua, frontL, grassL, carHead, carL;
};
CarMarkPlaces MarkPlaces(const CarRigDimensions& dims);
KeEr_MarkPos* BuildCarMarks(engine::Transform* car, const CarRigDimensions& dims);
// The animated driver's controller on the car's child "Car_Body".
AnimatorControl_KeSan* BuildCarDriver(engine::Transform* carBody);
// All of the above.
CarRig BuildCarRig(engine::Transform* car, const CarRigDimensions& dims);

}  // namespace content
