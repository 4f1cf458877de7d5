// Course files as anyone may write them: reading never fails the program, a refusal names the
// file and stays one line, and a course that is accepted builds into a scene with every object
// at a real (finite) place.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzKit.h"
#include "TreeCheck.h"
#include "content/course/CourseBuilder.h"
#include "content/course/CourseJson.h"
#include "engine/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzkit::LogLines log;
    content::CourseDesc desc;
    std::string error;
    if (!content::ParseCourse(text, "fuzz.json", desc, error)) {
        fuzzkit::Require(error.starts_with("fuzz.json: "), "a refusal that names no file");
        fuzzkit::Require(fuzzkit::IsOneLine(error), "a refusal that breaks its line: " + error);
        return 0;
    }
    engine::Runtime rt;
    const content::BuiltCourse built = content::BuildCourse(desc);
    fuzzkit::Require(built.root != nullptr, "an accepted course built nothing");
    fuzzkit::RequireFiniteTree(built.root->transform(), "the course builder");
    log.RequireOneLineEach("the course builder");
    return 0;
}
