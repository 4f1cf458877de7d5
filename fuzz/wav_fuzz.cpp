// Sound files as a disk may hold them: reading never fails the program, and a clip that loads
// has one or two channels, a real rate, whole frames and the length its frames give.

#include <cstdint>
#include <string_view>

#include "FuzzKit.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const engine::AudioClipPtr clip = engine::AudioClip::FromWavBytes(bytes, "fuzz", &error);
    if (!clip) {
        fuzzkit::Require(!error.empty(), "a refusal without a reason");
        fuzzkit::Require(fuzzkit::IsOneLine(error), "a refusal that breaks its line: " + error);
        return 0;
    }
    const int channels = clip->channels();
    fuzzkit::Require(channels == 1 || channels == 2, "a clip of neither one nor two channels");
    fuzzkit::Require(clip->frequency() > 0, "a clip without a sample rate");
    fuzzkit::Require(clip->samples().size() % static_cast<size_t>(channels) == 0,
                     "a clip of broken frames");
    fuzzkit::Require(clip->frames() * channels == static_cast<int64_t>(clip->samples().size()),
                     "a clip whose frame count is not its samples'");
    fuzzkit::Require(clip->samples().size() <= size, "a clip larger than its file");
    return 0;
}
