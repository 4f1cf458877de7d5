/*
 * Creates the three lights at creation and connects their phase and blink signals to the matching
 * lamps of the signal head. The lights stay idle until a junction plan starts them. Separately,
 * the trigger volume reports the car going in and out.
 */
#include "game/course/TrafficLightGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/course/TrafficLight.h"
#include "game/course/TrafficLight_Obj.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

void TrafficLightGroup::Awake() {
    light_Obj = GetComponentInChildren<TrafficLight_Obj>(true);
    left = gameObject()->AddComponent<TrafficLight>();
    center = gameObject()->AddComponent<TrafficLight>();
    right = gameObject()->AddComponent<TrafficLight>();
    TrafficLight_Obj* head = light_Obj.get();
    // The lights already exist at this point, so an approach without a head can still be started
    // by a plan; it just has nothing to show the phases on.
    if (!head) {
        engine::Log::Warning("TrafficLightGroup {0}: no signal head", name());
        return;
    }
    // Connect before the plan runs: StartLight_New raises SetTypeAction at once, and a listener
    // added later would miss the starting phase.
    left->SetTypeAction.Add(head, &TrafficLight_Obj::View_Left);
    left->FalshAction.Add(head, &TrafficLight_Obj::Falsh_Left);
    center->SetTypeAction.Add(head, &TrafficLight_Obj::View_Middle);
    center->FalshAction.Add(head, &TrafficLight_Obj::Falsh_Middle);
    right->SetTypeAction.Add(head, &TrafficLight_Obj::View_Right);
    right->FalshAction.Add(head, &TrafficLight_Obj::Falsh_Right);
}

void TrafficLightGroup::OnTriggerEnter(engine::Collider* other) {
    if (other->tag() != "car") return;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarInTrafficLight, true, this);
}

void TrafficLightGroup::OnTriggerExit(engine::Collider* other) {
    if (other->tag() != "car") return;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarInTrafficLight, false, this);
}
