#pragma once
// Owns the audio device and the playback state of every voice. Voices run on the runtime's
// real clock (unscaled time), so sound plays on while the time scale is 0: a clip of 1.5 s
// reports playing until 1.5 s of real time have passed, on any device.
// A headless runtime plays on the null device; a desktop one opens SDL_mixer and falls back
// to the null device when there is no sound.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;

class AudioSystem : public RuntimeSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    void OnInput(Runtime& rt) override;

    AudioDevice& device() { return *device_; }
    // Replaces the device; every voice stops.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    // Voices, by id (0 is none).
    uint32_t Play(const AudioSource* owner, AudioClipPtr clip, float volume, bool loop);
    void Stop(uint32_t voice);
    void StopAllOf(const AudioSource* owner);
    void Pause(uint32_t voice);
    void Resume(uint32_t voice);
    void SetVolume(uint32_t voice, float volume);
    // Sounding now: started, not paused and not past its end.
    bool IsPlaying(uint32_t voice) const;
    bool IsPaused(uint32_t voice) const;
    // Position in the clip, wrapped when looping; 0 for no voice.
    int64_t PositionMicros(uint32_t voice) const;
    size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        uint32_t id = 0;
        const AudioSource* owner = nullptr;
        AudioClipPtr clip;
        int64_t startMicros = 0;
        int64_t pausedAtMicros = -1;
        bool loop = false;
    };
    int64_t Now() const;
    Voice* Find(uint32_t voice);
    const Voice* Find(uint32_t voice) const;
    bool Ended(const Voice& v, int64_t now) const;

    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    uint32_t nextId_ = 1;
};

}  // namespace engine
