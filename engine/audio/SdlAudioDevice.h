#pragma once
// The desktop's sound output through SDL_mixer. The SDL driver is chosen by SDL itself,
// so $SDL_AUDIODRIVER is honoured ("dummy" plays into nothing in real time).

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
  public:
    // Empty, with SDL's reason in `error`, when no audio device can be opened.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error = nullptr);
    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    void Play(uint32_t voice, const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(uint32_t voice) override;
    void SetPaused(uint32_t voice, bool paused) override;
    void SetVolume(uint32_t voice, float volume) override;

  private:
    struct Impl;
    explicit SdlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The SDL device, or else the null device after one log line saying why.
std::unique_ptr<AudioDevice> OpenDesktopAudioDevice();

}  // namespace engine
