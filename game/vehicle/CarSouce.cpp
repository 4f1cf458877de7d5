/*
 * Starts and stops the car's sounds, doing nothing for a source that is not set.
 */
#include "game/vehicle/CarSouce.h"

void CarSouce::PlayLight(bool on) {
    if (!lightSouce) return;
    // A repeated request leaves a running tick alone instead of restarting it.
    if (!on)
        lightSouce->Stop();
    else if (!lightSouce->isPlaying())
        lightSouce->Play();
}

void CarSouce::PlayHorns() {
    if (hornsSouce) hornsSouce->Play();
}

void CarSouce::PlayYinqin(bool on) {
    // Stored before the source check, so the flag follows the request even without an engine
    // source.
    bl_yinqin = on;
    if (!yinqinSouce) return;
    if (on)
        yinqinSouce->Play();
    else
        yinqinSouce->Stop();
}

void CarSouce::PlayShousha() {
    if (shoushaSouce) shoushaSouce->Play();
}

void CarSouce::PlayYoumen(bool on) {
    if (!youmenSouce) return;
    if (on)
        youmenSouce->Play();
    else
        youmenSouce->Stop();
}
