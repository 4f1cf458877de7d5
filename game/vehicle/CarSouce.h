/*
 * Holds one optional audio source per sound and a method to play each; the tick, engine and
 * accelerator can also be switched off, while horn and hand brake are only started.
 */
#pragma once
// The car's sounds: signal tick, horn, engine, hand brake and accelerator.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CarSouce : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> lightSouce;
    engine::Ref<engine::AudioSource> hornsSouce;
    engine::Ref<engine::AudioSource> yinqinSouce;
    engine::Ref<engine::AudioSource> shoushaSouce;
    engine::Ref<engine::AudioSource> youmenSouce;
    // The engine state last asked for through PlayYinqin, not a reading of the source.
    bool bl_yinqin = false;

    void PlayLight(bool on);
    void PlayHorns();
    void PlayYinqin(bool on);
    void PlayShousha();
    void PlayYoumen(bool on);
};
