#pragma once
// The app's private data directory and whole-file helpers.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

namespace Files {

// $DRIVESIM_DATA_DIR if set, else $XDG_DATA_HOME/drivesim, else ~/.local/share/drivesim.
std::string AppDataDir();
std::string Join(std::string_view dir, std::string_view name);
bool Exists(const std::string& path);
bool IsRegularFile(const std::string& path);
// Creates the directory and its parents; true when it exists afterwards.
bool CreateDirectories(const std::string& path);

enum class ReadResult { Ok, Missing, NotAFile, TooLarge, Unreadable };
// Reads a whole regular file of at most `maxBytes`.
ReadResult ReadWholeFile(const std::string& path, std::string& out,
                         size_t maxBytes = 64 * 1024 * 1024);

// Writes a temporary file of its own next to `path`, flushes it to disk and renames it over
// `path`, so that a failed or interrupted write never damages the old file and two programs
// saving at once each leave one whole save (the later one). Temporaries left by killed saves
// are removed. Creates the directory.
bool WriteFileAtomic(const std::string& path, std::string_view content,
                     std::string* error = nullptr);

}  // namespace Files

}  // namespace engine
