#pragma once
// The gate buttons of a gear lever: the children of one parent, named "<index>_<gate>" and
// bound to the lever's tap handler by index. Shared by the manual and automatic levers.

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

void BindGateButtons(engine::Transform* parent, std::span<const std::string_view> gateNames,
                     std::vector<engine::Ref<engine::Button>>& buttons, const engine::Object* owner,
                     const std::function<void(int)>& onTap);
