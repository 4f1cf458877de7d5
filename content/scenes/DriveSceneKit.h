#pragma once
// What the four drive-scene skeletons share: the sun, the car templates in model order, the
// top-down camera of the course cameras, and the parents of the item objects with their
// placeholder children (the item issues put their components on them).

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace content {

void AddSun();
// A lit material of one colour.
std::shared_ptr<engine::Material> Paint(const char* name, engine::Color c);
// The car templates by `GameInfo.carNumb`, registered first when the runtime lacks them.
std::vector<engine::Template> CarTemplateList();
// The top-down camera, switched off until a picture or the minimap needs it.
engine::Camera* BuildTopCamera(engine::Transform* parent);
// A parent with one child per name, in order.
engine::Transform* ItemParent(const std::string& name, const std::vector<std::string>& children);

}  // namespace content
