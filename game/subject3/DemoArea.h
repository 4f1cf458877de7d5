#pragma once
// Finds a demonstration's check area on its item object by child name and switches it on, so
// the demonstration reacts to the car reaching it whatever its authored state; a scene without
// it is logged naming the item. It knows nothing of what the area starts.

#include <string_view>

namespace engine {
class Transform;
}
class AreaCollider;

namespace demo_area {

// The area `name` under `owner`, switched on; null when the scene lacks it.
AreaCollider* SwitchOn(engine::Transform* owner, const char* name, std::string_view item);

}  // namespace demo_area
