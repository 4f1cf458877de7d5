/*
 * Blinks the two sides independently, each with its own flag, handle and routine. Opening a side
 * first stops the routine it may have, then either starts a new one or darkens the lamp. The
 * routine switches the lamp and its object together and tests the flag once per full blink.
 */
#include "game/vehicle/CarLight.h"

#include "engine/core/Log.h"

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::WaitForSeconds;

namespace {

void Show(const Ref<GameObject>& a, const Ref<GameObject>& b, bool on) {
    if (a) a->SetActive(on);
    if (b) b->SetActive(on);
}

}  // namespace

void CarLight::Awake() {
    OpenLight_R(false);
    OpenLight_L(false);
}

void CarLight::OpenLight_L(bool on) {
    // A second start on a side that blinks would run two routines out of phase.
    if (cor_l) StopCoroutine(cor_l);
    cor_l.reset();
    // Has to be true before the routine first runs, or its loop would end without a blink.
    bl_l = on;
    if (on) {
        cor_l = StartCoroutine(Light_L_IE());
    } else {
        // The stopped routine may have been in its lit half, so the lamp is darkened here.
        Show(light_l, obj_light_l, false);
    }
}

void CarLight::OpenLight_R(bool on) {
    if (cor_r) StopCoroutine(cor_r);
    cor_r.reset();
    bl_r = on;
    if (on) {
        cor_r = StartCoroutine(Light_R_IE());
    } else {
        Show(light_r, obj_light_r, false);
    }
}

Routine CarLight::Light_L_IE() {
    while (bl_l) {
        engine::Log::Info("Light_L_IE");
        Show(light_l, obj_light_l, true);
        co_await WaitForSeconds(time);
        Show(light_l, obj_light_l, false);
        co_await WaitForSeconds(time);
    }
}

Routine CarLight::Light_R_IE() {
    while (bl_r) {
        engine::Log::Info("Light_R_IE");
        Show(light_r, obj_light_r, true);
        co_await WaitForSeconds(time);
        Show(light_r, obj_light_r, false);
        co_await WaitForSeconds(time);
    }
}
