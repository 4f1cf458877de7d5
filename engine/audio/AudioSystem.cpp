/*
 * Times voices against the clock and forwards their sound to the device under the same id.
 * Playing, paused and position queries are answered from the voice records alone, without asking
 * the device. The calls that act on one voice look it up first and ignore an unknown id. A
 * one-shot voice that has run out stays in the list until the next OnInput removes it, so the
 * queries check for the end themselves.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/SdlAudioDevice.h"

namespace engine {

AudioSystem::AudioSystem() {
    if (Runtime::Current().options().headless)
        device_ = std::make_unique<NullAudioDevice>();
    else
        device_ = OpenDesktopAudioDevice();
    voices_.reserve(32);
}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_)
        device_->Stop(v.id);
}

int64_t AudioSystem::Now() const {
    return Runtime::Current().clock().unscaledMicros();
}

AudioSystem::Voice* AudioSystem::Find(uint32_t voice) {
    if (voice == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(uint32_t voice) const {
    return const_cast<AudioSystem*>(this)->Find(voice);
}

// A looping or paused voice has not ended, however long ago it started. The end is inclusive: a
// 1.5 s clip started at 2,000,000 has ended at 3,500,000.
bool AudioSystem::Ended(const Voice& v, int64_t now) const {
    return !v.loop && v.pausedAtMicros < 0 && now - v.startMicros >= v.clip->lengthMicros();
}

void AudioSystem::OnInput(Runtime&) {
    // Voices past their end let their device channel go.
    const int64_t now = Now();
    std::erase_if(voices_, [&](const Voice& v) {
        if (!Ended(v, now)) return false;
        device_->Stop(v.id);
        return true;
    });
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    for (const Voice& v : voices_)
        device_->Stop(v.id);
    voices_.clear();
    device_ = std::move(device);
}

uint32_t AudioSystem::Play(const AudioSource* owner, AudioClipPtr clip, float volume, bool loop) {
    if (!clip) return 0;
    Voice v;
    v.id = nextId_++;
    v.owner = owner;
    v.clip = std::move(clip);
    v.startMicros = Now();
    // An empty clip cannot loop: it has nothing to repeat.
    v.loop = loop && v.clip->lengthMicros() > 0;
    // The device reports no failure here, so a voice it could not sound is still recorded and
    // timed.
    device_->Play(v.id, v.clip, volume, v.loop);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::Stop(uint32_t voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    device_->Stop(voice);
    voices_.erase(it);
}

void AudioSystem::StopAllOf(const AudioSource* owner) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.owner != owner) return false;
        device_->Stop(v.id);
        return true;
    });
}

void AudioSystem::Pause(uint32_t voice) {
    Voice* v = Find(voice);
    // A second pause must not overwrite the first pause time, and pausing an ended voice would
    // stop Ended from reporting it, so OnInput would keep it.
    if (!v || v->pausedAtMicros >= 0 || Ended(*v, Now())) return;
    v->pausedAtMicros = Now();
    device_->SetPaused(voice, true);
}

void AudioSystem::Resume(uint32_t voice) {
    Voice* v = Find(voice);
    if (!v || v->pausedAtMicros < 0) return;
    // Moves the start by the length of the pause: started at 1,000,000, paused at 1,400,000 and
    // resumed at 2,000,000, it becomes 1,600,000 and the position is still 400,000.
    v->startMicros += Now() - v->pausedAtMicros;
    v->pausedAtMicros = -1;
    device_->SetPaused(voice, false);
}

void AudioSystem::SetVolume(uint32_t voice, float volume) {
    if (Find(voice)) device_->SetVolume(voice, volume);
}

bool AudioSystem::IsPlaying(uint32_t voice) const {
    const Voice* v = Find(voice);
    return v && v->pausedAtMicros < 0 && !Ended(*v, Now());
}

bool AudioSystem::IsPaused(uint32_t voice) const {
    const Voice* v = Find(voice);
    return v && v->pausedAtMicros >= 0;
}

int64_t AudioSystem::PositionMicros(uint32_t voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0;
    const int64_t now = v->pausedAtMicros >= 0 ? v->pausedAtMicros : Now();
    const int64_t pos = now - v->startMicros;
    const int64_t len = v->clip->lengthMicros();
    // With a 1.5 s loop, 4.0 s of elapsed time gives position 1.0 s.
    if (v->loop) return len > 0 ? pos % len : 0;
    return pos < len ? pos : len;
}

}  // namespace engine
