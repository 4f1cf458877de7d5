/*
 * Looks up the approach on the parent object at start, then passes it along with the event when a
 * collider tagged "car" enters.
 */
#include "game/course/TrafficCheckLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/course/TrafficLightGroup.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

void TrafficCheckLine::Start() {
    engine::Transform* parent = transform()->parent();
    group = parent ? parent->gameObject()->GetComponent<TrafficLightGroup>() : nullptr;
    if (!group) engine::Log::Warning("TrafficCheckLine {0}: no approach on the parent", name());
}

void TrafficCheckLine::OnTriggerEnter(engine::Collider* other) {
    if (other->tag() != "car") return;
    TrafficLightGroup* g = group.get();
    // Start has already warned about a missing approach, so the entry is dropped quietly here.
    if (!g) return;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarExitTrafficLight, g);
}
