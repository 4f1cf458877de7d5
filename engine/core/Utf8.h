#pragma once
// Reading UTF-8 that comes from outside (files, the command line, the host): one strict decoder
// (no overlong forms, no surrogates, nothing above U+10FFFF) and the text as a UTF-8 reader
// sees it, with every malformed byte shown as U+FFFD. It knows nothing of what the text means.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Decodes the sequence at s[i]; returns its length, or 0 when it is malformed or cut short.
size_t DecodeUtf8At(std::string_view s, size_t i, uint32_t& cp);

// The text with each malformed byte replaced by U+FFFD; valid text comes back unchanged.
std::string ReplaceInvalidUtf8(std::string_view bytes);

}  // namespace engine
