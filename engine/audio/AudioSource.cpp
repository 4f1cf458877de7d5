/*
 * Forwards one source's playback to the audio system. `voice_` is the id of the own clip's voice,
 * or 0 when there is none. One-shots start without their id being kept, so Stop, Pause and
 * SetVolume do not reach them; disabling or destroying the source ends them through StopAllOf.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {
// Only looks the system up: stopping must not create one (at tear-down, say).
AudioSystem* Existing() {
    return Runtime::HasCurrent() ? Runtime::Current().FindSystem<AudioSystem>() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() {
    if (AudioSystem* a = Existing()) a->StopAllOf(this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again must not cut it off.
    if (clip == clip_) return;
    if (AudioSystem* a = Existing(); a && voice_) a->Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
    if (AudioSystem* a = Existing(); a && voice_) a->SetVolume(voice_, volume_);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("The audio source of '{0}' is disabled and cannot play", name());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioSystem& a = Runtime::Current().System<AudioSystem>();
    // Resuming keeps the existing voice, so a loop change made while paused waits for the next
    // fresh start.
    if (a.IsPaused(voice_)) {
        a.Resume(voice_);
        return;
    }
    a.Stop(voice_);
    voice_ = clip_ ? a.Play(this, clip_, volume_, loop_) : 0;
}

void AudioSource::Stop() {
    if (AudioSystem* a = Existing()) a->Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (AudioSystem* a = Existing()) a->Pause(voice_);
}

bool AudioSource::isPlaying() const {
    AudioSystem* a = Existing();
    return a && a->IsPlaying(voice_);
}

float AudioSource::time() const {
    AudioSystem* a = Existing();
    if (!a || !(a->IsPlaying(voice_) || a->IsPaused(voice_))) return 0.0f;
    return static_cast<float>(static_cast<double>(a->PositionMicros(voice_)) * 1e-6);
}

// The volume is fixed at the start: a source at 0.5 with a scale of 3 gives 1.5, clamped to 1.
void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    Runtime::Current().System<AudioSystem>().Play(this, std::move(clip),
                                                  Mathf::Clamp01(volume_ * volumeScale), false);
}

void AudioSource::OnDisable() {
    if (AudioSystem* a = Existing()) a->StopAllOf(this);
    // With the id cleared, Play after enabling again starts a new voice.
    voice_ = 0;
}

}  // namespace engine
