/*
 * Turns WAV bytes into 16-bit samples. Loading from a path reads the file, derives the clip's name
 * and hands the bytes to the parser, which walks the chunks, checks the format and then converts
 * the samples. The walk only notes where the sample data lies, so the format and data chunks may
 * come in either order. A failed parse gives an empty pointer and a reason; loading from a path
 * also logs it.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

// Channels and frequency below 1 become 1, because both are divisors below.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 1 ? 1 : frequency),
      samples_(std::move(samples)) {
    // Counts whole frames only: 5 samples in stereo give 2 frames.
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
    // Adding half the divisor rounds to the nearest microsecond: 1 frame at 44100 Hz gives
    // (1000000 + 22050) / 44100 = 23, where plain division would give 22.
    lengthMicros_ = (frames_ * 1000000 + frequency_ / 2) / frequency_;
}

namespace {

// Builds the value from little-endian bytes whatever the host's byte order or the pointer's
// alignment.
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

struct WavFormat {
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

bool ParseFormat(const unsigned char* p, uint32_t size, WavFormat& f, std::string* error) {
    if (size < 16) return Fail(error, "the fmt chunk is too short");
    uint16_t tag = U16(p);
    // An extensible header keeps the real format tag in the first two bytes of its sub-format
    // field, at offset 24. One too short to hold that field keeps the extensible tag and is
    // refused by the next test.
    if (tag == kFormatExtensible && size >= 40) tag = U16(p + 24);
    if (tag != kFormatPcm)
        return Fail(error, Format("unsupported sample format {0} (PCM only)", tag));
    f.channels = U16(p + 2);
    f.frequency = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.channels != 1 && f.channels != 2)
        return Fail(error,
                    Format("unsupported channel count {0} (mono or stereo only)", f.channels));
    if (f.bits != 8 && f.bits != 16)
        return Fail(error, Format("unsupported {0}-bit samples (8 or 16 bits only)", f.bits));
    if (f.frequency == 0 || f.frequency > 384000)
        return Fail(error, Format("bad sample rate {0}", f.frequency));
    // 16-bit stereo needs 2 * 16 / 8 = 4. After this check the alignment is at least 1, so the
    // parser can divide the data size by it.
    if (f.blockAlign != f.channels * f.bits / 8) return Fail(error, "bad block alignment");
    return true;
}

}  // namespace

AudioClipPtr AudioClip::FromWavBytes(std::string_view bytes, std::string name, std::string* error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        Fail(error, "not a RIFF WAVE file");
        return nullptr;
    }
    WavFormat fmt;
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    uint32_t dataSize = 0;
    // Chunks start after the 12-byte RIFF header; fewer than 8 bytes left cannot hold a chunk
    // header and end the walk.
    for (size_t at = 12; at + 8 <= n;) {
        const unsigned char* chunk = p + at;
        const uint32_t size = U32(chunk + 4);
        // The subtraction cannot wrap, since the loop condition guarantees at + 8 <= n.
        if (size > n - at - 8) {
            // The chunk's id is the file's bytes: the message is logged.
            Fail(error,
                 Format("the '{0}' chunk runs past the end of the file",
                        Log::Outside(std::string_view(reinterpret_cast<const char*>(chunk), 4))));
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!ParseFormat(chunk + 8, size, fmt, error)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // If a chunk kind occurs more than once, the last one counts.
            data = chunk + 8;
            dataSize = size;
        }
        at += 8 + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        Fail(error, "no fmt chunk");
        return nullptr;
    }
    if (!data) {
        Fail(error, "no data chunk");
        return nullptr;
    }
    if (dataSize % fmt.blockAlign != 0) {
        Fail(error, "the data chunk does not hold whole sample frames");
        return nullptr;
    }
    std::vector<int16_t> samples(dataSize / (fmt.bits / 8));
    if (fmt.bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>((int(data[i]) - 128) * 256);
    } else {
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(U16(data + 2 * i));
    }
    return std::make_shared<const AudioClip>(std::move(name), fmt.channels,
                                             static_cast<int>(fmt.frequency), std::move(samples));
}

AudioClipPtr AudioClip::LoadWav(const std::string& path, std::string* error) {
    std::string why;
    AudioClipPtr clip;
    std::string bytes;
    switch (Files::ReadWholeFile(path, bytes)) {
        case Files::ReadResult::Ok: {
            std::string name = path.substr(path.find_last_of('/') + 1);
            // Drops the last extension only, so "a.b.wav" gives "a.b"; a name whose only dot comes
            // first, like ".wav", stays whole.
            if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
            clip = FromWavBytes(bytes, std::move(name), &why);
            break;
        }
        case Files::ReadResult::Missing:
            why = "no such file";
            break;
        case Files::ReadResult::NotAFile:
            why = "not a regular file";
            break;
        case Files::ReadResult::TooLarge:
            why = "the file is too large";
            break;
        case Files::ReadResult::Unreadable:
            why = "the file cannot be read";
            break;
    }
    if (!clip) {
        Log::Error("Cannot load audio clip {0}: {1}", path, why);
        if (error) *error = why;
    }
    return clip;
}

}  // namespace engine
