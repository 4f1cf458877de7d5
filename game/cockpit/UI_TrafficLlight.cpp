/*
 * Connects the three heads of an approach to three lamp widgets through the heads' signals.
 * AddAction releases the approach held in bound_ before it binds the next; a null group leaves the
 * current binding alone.
 */
#include "game/cockpit/UI_TrafficLlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/course/TrafficLight.h"
#include "game/course/TrafficLightGroup.h"

using namespace engine;

void UI_TrafficLlight::AddAction(TrafficLightGroup* group) {
    Log::Info("AddAction");
    if (!group) {
        Log::Warning("UI_TrafficLlight.AddAction: no approach");
        return;
    }
    Log::Info(group->gameObject()->name());
    // The heads of an approach bound before would otherwise keep driving the lamps too.
    if (TrafficLightGroup* old = bound_.get()) {
        // Binding the same approach again passes through here as well, so its lamps are not
        // subscribed twice.
        Unbind(old->left, arraw_left.get());
        Unbind(old->center, light.get());
        Unbind(old->right, arraw_right.get());
    }
    bound_ = group;
    Bind(group->left, arraw_left.get());
    Bind(group->center, light.get());
    Bind(group->right, arraw_right.get());
}

void UI_TrafficLlight::Bind(TrafficLight* head, UI_Numb* lamp) {
    if (!head || !lamp) return;
    head->NumbAction.Add(lamp, &UI_Numb::ViewNumb);
    head->SetTypeAction.Add(lamp, &UI_Numb::CurrentLight);
    // Shows the present colour at once; the signal alone would leave the lamp as it was until the
    // next change.
    lamp->CurrentLight(head->currentType);
}

void UI_TrafficLlight::Unbind(TrafficLight* head, UI_Numb* lamp) {
    if (!head || !lamp) return;
    head->NumbAction.Remove(lamp, &UI_Numb::ViewNumb);
    head->SetTypeAction.Remove(lamp, &UI_Numb::CurrentLight);
}
