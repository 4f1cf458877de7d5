#pragma once
// A sound loaded from a WAV file (PCM, 8 or 16 bits, mono or stereo), kept as 16-bit
// samples. Its length is known without an audio device.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    // `samples` interleaved, `channels` 1 or 2.
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

    // Empty on failure, with the reason in `error` and logged.
    static AudioClipPtr LoadWav(const std::string& path, std::string* error = nullptr);
    // Parses a WAV file held in memory; empty on failure with the reason in `error`.
    static AudioClipPtr FromWavBytes(std::string_view bytes, std::string name,
                                     std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int64_t frames() const { return frames_; }
    float length() const { return static_cast<float>(static_cast<double>(lengthMicros_) * 1e-6); }
    int64_t lengthMicros() const { return lengthMicros_; }
    const std::vector<int16_t>& samples() const { return samples_; }

  private:
    std::string name_;
    int channels_;
    int frequency_;
    int64_t frames_;
    int64_t lengthMicros_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
