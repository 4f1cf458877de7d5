/*
 * Turns the manual car's pedals, clutch and hand brake into events for the car. Start binds the
 * widgets for the current subject, and Update repeats a held pedal every frame. Pressing the
 * accelerator or brake button also moves the clutch slider, whose change comes back through
 * OnValueChanged_Clutch as a ClutchSlider event. In Subject 3 the throttle slider only sends its
 * value and leaves the clutch to the driver and the brake.
 */
#include "game/cockpit/UI_Power_Manual.h"

#include "engine/tween/TransformTweens.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"

void UI_Power_Manual::Start() {
    GameInfo* info = GameInfo::Instance();
    if (info->isKeEr) {
        if (UI_Button* b = go.get()) {
            b->name = "油门";
            // Clearing first leaves this set as the only receiver, with no handler bound twice.
            b->ActionUp.Clear();
            b->ActionUp.Add(this, &UI_Power_Manual::AcceleratorPedal_Up);
            b->ActionDown.Clear();
            b->ActionDown.Add(this, &UI_Power_Manual::AcceleratorPedal_Down);
            b->gameObject()->SetActive(true);
        }
        if (UI_Slider* s = keSan_go.get()) s->gameObject()->SetActive(false);
    } else {
        if (UI_Slider* s = keSan_go.get()) {
            s->OnValueAction.Clear();
            s->OnValueAction.Add(this, &UI_Power_Manual::OnValueChanged_Go);
            s->name = "油门";
        }
        if (UI_Button* b = go.get()) b->gameObject()->SetActive(false);
        if (UI_Slider* s = keSan_go.get()) s->gameObject()->SetActive(true);
    }
    if (UI_Button* b = stop.get()) {
        b->name = "刹车";
        b->ActionUp.Clear();
        b->ActionUp.Add(this, &UI_Power_Manual::BrakePedal_Up);
        b->ActionDown.Clear();
        b->ActionDown.Add(this, &UI_Power_Manual::BrakePedal_Down);
    }
    if (UI_Slider* s = clutch.get()) {
        s->OnValueAction.Clear();
        s->OnValueAction.Add(this, &UI_Power_Manual::OnValueChanged_Clutch);
        s->name = "离合";
    }
    if (UI_Gears_Hand* g = garsHand.get()) g->uI_Power = this;
    if (UI_Handle* h = handle.get()) {
        h->uI_Power = this;
        h->ActionOnClick.Clear();
        h->ActionOnClick.Add(this, &UI_Power_Manual::OnClick_Handle);
        // SetUp comes last, when the lever already has its owner and its click handler.
        h->SetUp();
    }
}

void UI_Power_Manual::Update() {
    // False marks a repeat: the event and the clutch step happen again, but the press animation is
    // not restarted.
    if (go_Down) AcceleratorPedal_Down(false);
    if (stop_Down) BrakePedal_Down(false);
    if (GameInfo::Instance()->isKeEr) {
        if (UI_Button* b = go.get())
            EventTriggerExt::TriggerEvent(this, EventKeys::KeEr_GasPedalValue,
                                          b->transform()->localScale().y);
    }
}

void UI_Power_Manual::AcceleratorPedal_Down(bool isOnes) {
    if (isOnes) {
        go_Down = true;
        if (UI_Button* b = go.get()) engine::DOScaleY(b->transform(), high, time);
        // The hand brake and gear levers are called once per press, not on every held frame.
        if (UI_Handle* h = handle.get()) h->SetDown();
        if (UI_Gears_Hand* g = garsHand.get()) g->SetOneGears();
        EventTriggerExt::TriggerEvent(this, EventKeys::KeEr_GasPedalDownFirst, true);
    }
    EventTriggerExt::TriggerEvent(this, EventKeys::KeEr_GasPedal, true);
    // Each call raises the clutch by 0.02, so going from 0 to 1 takes 50 calls. With the brake
    // held as well, the two steps cancel out between the limits.
    if (UI_Slider* s = clutch.get()) s->MoveValue(true);
}

void UI_Power_Manual::AcceleratorPedal_Up() {
    go_Down = false;
    if (UI_Button* b = go.get()) engine::DOScaleY(b->transform(), 1.0f, time);
    EventTriggerExt::TriggerEvent(this, EventKeys::KeEr_GasPedal, false);
}

// With true the braking repeats from Update until BrakePedal_Up; with false the caller gets one
// event and one clutch step of 0.02 downwards.
void UI_Power_Manual::BrakePedal_Down(bool isOnes) {
    EventTriggerExt::TriggerEvent(this, EventKeys::BrakePedal, true);
    if (UI_Slider* s = clutch.get()) s->MoveValue(false);
    if (isOnes) {
        stop_Down = true;
        if (UI_Button* b = stop.get()) engine::DOScaleY(b->transform(), high, time);
    }
}

void UI_Power_Manual::BrakePedal_Up() {
    EventTriggerExt::TriggerEvent(this, EventKeys::BrakePedal, false);
    // Ends the repeats; the clutch stays where the braking left it.
    stop_Down = false;
    if (UI_Button* b = stop.get()) engine::DOScaleY(b->transform(), 1.0f, time);
}

void UI_Power_Manual::OnValueChanged_Go(float value) {
    EventTriggerExt::TriggerEvent(this, EventKeys::KeSan_GasSlider, value);
}

// Runs for steps made by the pedals as well as for dragging, so the car hears of both in the same
// way.
void UI_Power_Manual::OnValueChanged_Clutch(float value) {
    EventTriggerExt::TriggerEvent(this, EventKeys::ClutchSlider, value);
}

void UI_Power_Manual::OnClick_Handle(bool isDown) {
    EventTriggerExt::TriggerEvent(this, EventKeys::HandleState, isDown);
}
