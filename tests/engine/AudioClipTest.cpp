/*
 * Runs WAV bytes through the clip loader and checks either the resulting clip or the stated reason
 * for refusing it. Tests build the bytes with testwav, giving explicit data bytes where exact
 * sample values matter. FromWavBytes takes the bytes directly and reports its reason through the
 * error string, while LoadWav takes a path, names the clip after the file and is also checked for
 * what it logs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "WavFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

using namespace engine;

TEST(AudioClipTest, LengthAndSamplesOfEachPcmLayout) {
    struct Case {
        const char* name;
        int bits, channels, rate;
        int frames;
        bool extensible;
        float seconds;
    } cases[] = {
        {"8-bit mono", 8, 1, 8000, 12000, false, 1.5f},
        {"16-bit stereo", 16, 2, 22050, 11025, false, 0.5f},
        {"16-bit mono, extensible header", 16, 1, 16000, 4000, true, 0.25f},
        {"empty", 16, 1, 8000, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        AudioClipPtr clip = AudioClip::FromWavBytes(
            testwav::Make(c.bits, c.channels, c.rate, c.frames, c.extensible), "clip", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->frames(), c.frames);
        // Exact float comparison works because frames divided by rate gives a binary fraction in
        // these rows, such as 11025 / 22050 = 0.5.
        EXPECT_EQ(clip->length(), c.seconds);
        EXPECT_EQ(clip->lengthMicros(), static_cast<int64_t>(c.seconds * 1e6));
        // The count covers both channels: 11025 stereo frames hold 22050 samples.
        EXPECT_EQ(clip->samples().size(), static_cast<size_t>(c.frames * c.channels));
    }
    // Samples become signed 16-bit: unsigned 8-bit is centred on 128.
    auto c8 =
        AudioClip::FromWavBytes(testwav::Make(8, 1, 8000, 0, false, {0x80, 0xFF, 0x00}), "c8");
    ASSERT_TRUE(c8);
    // 0xFF is 255, and (255 - 128) * 256 = 32512; 0x00 gives -128 * 256 = -32768, the lowest
    // 16-bit value.
    EXPECT_EQ(c8->samples(), (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
    auto c16 = AudioClip::FromWavBytes(
        testwav::Make(16, 1, 8000, 0, false, {0x34, 0x12, 0x00, 0x80}), "c16");
    ASSERT_TRUE(c16);
    // 16-bit data is little-endian, so 0x34, 0x12 reads as 0x1234, and 0x00, 0x80 as 0x8000, which
    // is -32768 when signed.
    EXPECT_EQ(c16->samples(), (std::vector<int16_t>{0x1234, -32768}));
}

TEST(AudioClipTest, LoadsAFileAndNamesItAfterIt) {
    const std::string path = testwav::Write("horn.wav", testwav::Make(16, 1, 44100, 22050, false));
    LogCapture cap;
    AudioClipPtr clip = AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "horn");
    EXPECT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(cap.lines().empty());
}

TEST(AudioClipTest, BadFilesFailWithAReason) {
    std::string good = testwav::Make(16, 1, 8000, 100, false);
    // The 100 frames take 200 data bytes; the header still announces them all after ten are cut
    // off.
    std::string truncated = good.substr(0, good.size() - 10);
    // 36 bytes are the 12-byte RIFF/WAVE header and the 24-byte format chunk, so the file ends
    // just before its data chunk.
    std::string noData = good.substr(0, 36);
    // A 16-bit stereo frame takes four bytes, so six bytes are one and a half frames.
    std::string odd = testwav::Make(16, 2, 8000, 0, false, {1, 2, 3, 4, 5, 6});
    // The last row passes its length, 20, because the bytes contain zeros that would end a C
    // string early. Its chunk claims 255 bytes with none following.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a wav", "hello, this is not sound", "not a RIFF WAVE file"},
        {"truncated", truncated, "the 'data' chunk runs past the end of the file"},
        {"no data", noData, "no data chunk"},
        {"24-bit", testwav::Make(24, 1, 8000, 10, false),
         "unsupported 24-bit samples (8 or 16 bits only)"},
        {"3 channels", testwav::Make(16, 3, 8000, 10, false),
         "unsupported channel count 3 (mono or stereo only)"},
        {"float", testwav::Make(32, 1, 8000, 10, false, {}, 3),
         "unsupported sample format 3 (PCM only)"},
        {"partial frame", odd, "the data chunk does not hold whole sample frames"},
        // The chunk's id is the file's own bytes, and the reason is logged.
        {"control bytes in a chunk id", std::string("RIFF\4\0\0\0WAVE\n\xff\0t\xff\0\0\0", 20),
         "the '\\n\xEF\xBF\xBD\\x00t' chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(AudioClip::FromWavBytes(c.bytes, "x", &error));
        EXPECT_EQ(error, c.reason);
    }

    const std::string bad = testwav::Write("bad.wav", "RIFF");
    // Adding a suffix to a path just written gives a name in an existing directory, so only the
    // file itself is missing.
    const std::string missing = testwav::Write("gone.wav", "") + ".nope";
    LogCapture cap;
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav(bad, &error));
    EXPECT_EQ(error, "not a RIFF WAVE file");
    EXPECT_FALSE(AudioClip::LoadWav(missing, &error));
    EXPECT_EQ(error, "no such file");
    // Each failed load logs one error holding the full path, in call order, besides filling the
    // error string.
    EXPECT_EQ(cap.errors(),
              (std::vector<std::string>{"Cannot load audio clip " + bad + ": not a RIFF WAVE file",
                                        "Cannot load audio clip " + missing + ": no such file"}));
}
