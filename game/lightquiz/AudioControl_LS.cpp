/*
 * Plays and stops the two sounds on request and polls both sources every frame into two flags. A
 * request is logged even when its source or clip is missing and nothing plays.
 */
#include "game/lightquiz/AudioControl_LS.h"

#include "engine/core/Log.h"

void AudioControl_LS::Awake() {
    // A missing source or clip is named once; playing it is then skipped.
    if (!source_btn || !source_btn->clip())
        engine::Log::Error("AudioControl_LS: the click sound is missing");
    if (!source_double || !source_double->clip())
        engine::Log::Error("AudioControl_LS: the ticker sound is missing");
}

void AudioControl_LS::Update() {
    // A Play that comes after this poll shows in the flag only from the next Update.
    bl_btn = source_btn && source_btn->isPlaying();
    bl_double = source_double && source_double->isPlaying();
}

void AudioControl_LS::PlayBtnSouce() {
    if (source_btn && source_btn->clip()) source_btn->Play();
    engine::Log::Info("PlayBtnSouce");
}

void AudioControl_LS::PlayDoubleSouce(bool isOpen) {
    if (source_double && source_double->clip()) {
        if (isOpen)
            source_double->Play();
        else
            source_double->Stop();
    }
    engine::Log::Info("PlayDoubleSouce   {0}", isOpen);
}
