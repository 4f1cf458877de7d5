#pragma once
// Where sound goes out. The audio system keeps the playback state of every voice on the
// runtime's real (unscaled) clock; a device only renders voices and may drop them silently.

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // Starts `clip` from its beginning as voice `voice` (ids are never reused).
    virtual void Play(uint32_t voice, const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void SetPaused(uint32_t voice, bool paused) = 0;
    virtual void SetVolume(uint32_t voice, float volume) = 0;
};

// Renders nothing: for tests, CI and machines without sound.
class NullAudioDevice final : public AudioDevice {
  public:
    const char* name() const override { return "null"; }
    void Play(uint32_t, const AudioClipPtr&, float, bool) override {}
    void Stop(uint32_t) override {}
    void SetPaused(uint32_t, bool) override {}
    void SetVolume(uint32_t, float) override {}
};

}  // namespace engine
