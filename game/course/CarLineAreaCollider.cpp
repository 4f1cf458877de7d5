/*
 * Filters trigger contacts down to the car's body and reports them with this area's lane type.
 * Entering and leaving go to the local signals, entering and staying to the bus, so bus listeners
 * get no message when the car leaves.
 */
#include "game/course/CarLineAreaCollider.h"

#include "engine/physics/Collider.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

namespace {
bool IsCarBody(const engine::Collider* c) {
    return c->tag() == "car";
}
}  // namespace

void CarLineAreaCollider::OnTriggerEnter(engine::Collider* other) {
    if (!IsCarBody(other)) return;
    actionEnter_Car.Invoke(type);
    EventTriggerExt::TriggerEvent(this, EventKeys::CarInLoadArea, transform(), type);
}

void CarLineAreaCollider::OnTriggerStay(engine::Collider* other) {
    if (!IsCarBody(other)) return;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarAtLoadArea, transform(), type);
}

void CarLineAreaCollider::OnTriggerExit(engine::Collider* other) {
    if (!IsCarBody(other)) return;
    actionExit_Car.Invoke();
}
