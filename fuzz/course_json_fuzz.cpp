// Course files as anyone may write them: reading never fails the program, a refusal names the
// file and stays one line, and a course that is accepted builds, in reasonable time, into a
// scene with every object at a real (finite) place.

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
    // The parents a Subject 3 scene gives: poses, items' areas and the scene's line control.
    engine::GameObject* scene = engine::GameObject::Create("KeMuSan");
    auto child = [scene](const char* name) {
        return engine::GameObject::Create(name, scene->transform())->transform();
    };
    const content::CourseParents parents{child("ScenePos"), child("examParent"),
                                         child("teacherParent"), child("SceneLineControl")};
    const content::BuiltCourse built = content::BuildCourse(desc, scene->transform(), parents);
    fuzzkit::Require(built.root != nullptr, "an accepted course built nothing");
    fuzzkit::RequireFiniteTree(scene->transform(), "the course builder");
    log.RequireOneLineEach("the course builder");
    return 0;
}
