/*
 * Builds WAV files in memory, byte by byte, and puts them on disk for tests that need one. Make
 * assembles the chunks and wraps them in the RIFF header, using the little-endian writers Put16
 * and Put32; Write stores the bytes under the test temp directory and returns the path.
 */
#pragma once
// Small WAV files made by the tests themselves.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"

namespace testwav {

// Low byte first, as RIFF requires; bits above the 16th are dropped.
inline void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A RIFF WAVE file of `frames` silent frames, or of the given raw sample bytes.
inline std::string Make(int bits, int channels, int rate, int frames, bool extensible,
                        std::vector<unsigned char> raw = {}, int format = 1) {
    // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    // Given samples win and `frames` is then ignored. Silence in 8-bit PCM is 0x80, since those
    // samples are unsigned.
    if (raw.empty()) raw.assign(static_cast<size_t>(frames) * block, bits == 8 ? 0x80 : 0);
    std::string fmt;
    Put16(fmt, extensible ? 0xFFFE : static_cast<uint32_t>(format));
    Put16(fmt, static_cast<uint32_t>(channels));
    Put32(fmt, static_cast<uint32_t>(rate));
    Put32(fmt, static_cast<uint32_t>(rate) * block);
    Put16(fmt, block);
    Put16(fmt, static_cast<uint32_t>(bits));
    if (extensible) {
        // Size of the extension that follows: 2 + 4 + 16 bytes.
        Put16(fmt, 22);
        Put16(fmt, static_cast<uint32_t>(bits));
        Put32(fmt, channels == 1 ? 4 : 3);
        Put16(fmt,
              static_cast<uint32_t>(format));  // the sub-format GUID starts with the format code
        // The explicit length is needed because the literal contains zero bytes.
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt;
    body += "LIST";  // a chunk the reader skips
    // An odd size: the fourth byte below is padding, which the size leaves out.
    Put32(body, 3);
    body += std::string("abc\0", 4);
    body += "data";
    Put32(body, static_cast<uint32_t>(raw.size()));
    body.append(raw.begin(), raw.end());
    std::string file = "RIFF";
    // Counts from "WAVE" on, without the 8 bytes of this header.
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

inline std::string Write(const std::string& name, const std::string& bytes) {
    const std::string dir = ::testing::TempDir() + "drivesim-wav";
    engine::Files::CreateDirectories(dir);
    std::string path = dir + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace testwav
