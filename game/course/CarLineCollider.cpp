/*
 * Filters trigger contacts down to the car's body and sends them on the bus with the strip's line
 * type. The _First event marks the two edges of a contact, while the plain one repeats during it
 * and ends with a single false.
 */
#include "game/course/CarLineCollider.h"

#include "engine/physics/Collider.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

namespace {
bool IsCarBody(const engine::Collider* c) {
    return c->tag() == "car";
}
}  // namespace

void CarLineCollider::OnTriggerEnter(engine::Collider* other) {
    if (!IsCarBody(other)) return;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarAtRoadLine_First, true, lineType);
}

void CarLineCollider::OnTriggerStay(engine::Collider* other) {
    if (!IsCarBody(other)) return;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarAtRoadLine, true, lineType);
}

void CarLineCollider::OnTriggerExit(engine::Collider* other) {
    if (!IsCarBody(other)) return;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarAtRoadLine, false, lineType);
    EventTriggerExt::TriggerEvent(this, EventKeys::CarAtRoadLine_First, false, lineType);
}
