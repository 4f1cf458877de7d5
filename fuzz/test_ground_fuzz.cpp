// The Subject 2 test ground file as anyone may write it: reading never fails the program, a
// refusal names the file and stays one line, and a ground that is accepted builds for every
// car model, in reasonable time, with every object at a real (finite) place.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzKit.h"
#include "TreeCheck.h"
#include "content/subject2/TestGround.h"
#include "content/subject2/TestGroundJson.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/core/Engine.h"

namespace {

// The tree a Subject 2 scene gives the builder.
content::TestGroundParents MakeParents(engine::Transform* root) {
    auto child = [](engine::Transform* parent, const std::string& name) {
        return engine::GameObject::Create(name, parent)->transform();
    };
    content::TestGroundParents p;
    p.world = child(root, "Course");
    for (size_t k = 0; k < content::kTestGroundItemCount; ++k) {
        p.exam[k] = child(root, "Exam_" + std::to_string(k));
        p.teacher[k] = child(root, "Teacher_" + std::to_string(k));
    }
    p.trainLeft = child(root, "trainLeft");
    p.trainRight = child(root, "trainRight");
    p.posesLeft = child(root, "posesLeft");
    p.posesRight = child(root, "posesRight");
    p.camerasLeft = child(root, "camerasLeft");
    p.camerasRight = child(root, "camerasRight");
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzkit::LogLines log;
    content::TestGroundDesc desc;
    std::string error;
    if (!content::ParseTestGround(text, "fuzz.json", desc, error)) {
        fuzzkit::Require(error.starts_with("fuzz.json: "), "a refusal that names no file");
        fuzzkit::Require(fuzzkit::IsOneLine(error), "a refusal that breaks its line: " + error);
        return 0;
    }
    for (size_t model = 0; model < content::CarModels().size(); ++model) {
        engine::Runtime rt;
        engine::GameObject* root = engine::GameObject::Create("KeMuEr");
        const content::BuiltTestGround built =
            content::BuildTestGround(desc, content::GroundCar::From(content::CarModels()[model]),
                                     MakeParents(root->transform()));
        fuzzkit::Require(built.built, "an accepted ground built nothing");
        fuzzkit::RequireFiniteTree(root->transform(), "the test ground builder");
    }
    log.RequireOneLineEach("the test ground builder");
    return 0;
}
