/*
 * Looks up a named child's area collider, activates its object and returns it, so that a caller
 * can add its handlers.
 */
#include "game/subject3/DemoArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/course/AreaCollider.h"

namespace demo_area {

AreaCollider* SwitchOn(engine::Transform* owner, const char* name, std::string_view item) {
    engine::Transform* child = owner ? owner->Find(name) : nullptr;
    AreaCollider* area = child ? child->gameObject()->GetComponent<AreaCollider>() : nullptr;
    // A null owner, a missing child and a child without the collider all end here.
    if (!area) {
        engine::Log::Error("{0}: no check area {1}", item, name);
        return nullptr;
    }
    area->gameObject()->SetActive(true);
    return area;
}

}  // namespace demo_area
