/*
 * Loads a course file's text from disk and parses it into a JSON tree, turning a failure into a
 * message that starts with the file's name.
 */
#include "content/course/CourseReader.h"

#include "engine/core/Files.h"

namespace content {

namespace {
// Course files are small; anything larger is not one.
constexpr size_t kMaxCourseFileBytes = 16 * 1024 * 1024;
}  // namespace

bool ParseJsonDocument(std::string_view text, CourseReader& r, Json& doc) {
    // With exceptions off, a syntax error gives a discarded value instead of a throw, so `doc` is
    // of use only after a true return.
    doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_discarded()) return true;
    r.Fail("", "not valid JSON");
    return false;
}

bool ReadCourseFile(const std::string& path, std::string& text, std::string& file,
                    std::string& error) {
    std::string_view name = path;
    // "courses/k3.json" becomes "k3.json"; a path without a slash is kept whole.
    if (size_t slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    file = std::string(name);
    switch (engine::Files::ReadWholeFile(path, text, kMaxCourseFileBytes)) {
        case engine::Files::ReadResult::Ok:
            return true;
        case engine::Files::ReadResult::Missing:
            error = file + ": no such file";
            return false;
        case engine::Files::ReadResult::TooLarge:
            error = file + ": too large";
            return false;
        default:
            error = file + ": cannot be read";
            return false;
    }
}

}  // namespace content
