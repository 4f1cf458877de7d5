#pragma once
// The painted body of a car model: the wheel models at the wheel centres (steered front
// models whose hubs carry tyre, spoke and brake disc; fixed rear models whose first child
// spins) and the "Shell" of lower body, cabin and roof. The car templates and the menu's
// display cars share it; it knows nothing of the drive model, the colliders or the rig.

#include <array>
#include <memory>

#include "content/vehicle/CarTemplates.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace content {

// The small builders every car part is made with.
namespace carparts {
std::shared_ptr<engine::Material> Paint(const char* name, engine::Color c);
// A primitive under `parent` with a local pose, scale and material.
engine::GameObject* Part(engine::PrimitiveType type, const char* name, engine::Transform* parent,
                         engine::Vector3 position, engine::Vector3 scale,
                         const std::shared_ptr<engine::Material>& material,
                         engine::Vector3 euler = engine::Vector3{});
engine::Transform* Empty(const char* name, engine::Transform* parent,
                         engine::Vector3 position = engine::Vector3{});
}  // namespace carparts

struct CarBodyParts {
    // Front left, front right, rear left, rear right.
    std::array<engine::Transform*, 4> wheelModels{};
    std::array<engine::Transform*, 4> hubs{};  // the spinning child of each model
    std::shared_ptr<engine::Material> paint;
    float beltLine = 0;                   // top of the lower body
    float cabinFront = 0, cabinRear = 0;  // the windscreen and the rear window, along z
};

// Builds the body under `root` (car-local frame of CarTemplates.h). A car that seats the
// driver gets see-through windows and no lower body: its cabin (content/vehicle/CarCabin.h)
// builds the lower body round the open cabin instead.
CarBodyParts BuildCarBody(engine::Transform* root, const CarModel& model, bool seatsDriver = false);

}  // namespace content
