/*
 * Copies just the target's position, and stays put without a target.
 */
#include "content/cockpit/StayOver.h"

namespace content {

void StayOver::LateUpdate() {
    if (engine::Transform* t = target.get()) transform()->SetPosition(t->position());
}

}  // namespace content
