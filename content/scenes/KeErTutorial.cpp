#include "content/scenes/KeErTutorial.h"

#include <cmath>
#include <string>

#include "content/course/AreaBoxes.h"
#include "content/scenes/DriveSceneKit.h"
#include "content/scenes/KeErTeachers.h"
#include "content/voice/VoiceClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/course/AreaCollider.h"
#include "game/subject2/Z_KeEr_Tutorials.h"

using namespace engine;

namespace content {

namespace {

// The body's front creeps this far before each stop on the straight.
constexpr float kToArea1 = 1.5f, kToArea2 = 4.0f;
// Degrees of the rear axle's full-lock arc at which Area3 and Area4 hold the car.
constexpr float kArea3Arc = 35, kArea4Arc = 70;
// Straight on from Area4 to the end.
constexpr float kToArea5 = 4.0f;
// Areas reach wide across the path, so that any lock a learner holds meets them.
constexpr float kAreaWidth = 5.0f, kAreaDepth = 0.5f, kAreaHeight = 2.5f;
constexpr float kLineWidth = 0.15f;
// Full lock of the inner front wheel.
constexpr float kLock = 38;

AreaBox Across(Vector3 at, float heading) {
    return {at + Vector3{0, kAreaHeight * 0.5f, 0},
            {kAreaWidth, kAreaHeight, kAreaDepth},
            Quaternion::Euler(0, heading, 0)};
}

}  // namespace

GameObject* BuildKeErTutorial(const CourseFrame& pose, const GroundCar& car) {
    ConstructionBatch batch;
    GameObject* go = GameObject::Create("Z_KeEr_Tutorials");
    go->SetActive(false);
    go->AddComponent<AudioSource>();
    auto* tutorial = go->AddComponent<Z_KeEr_Tutorials>();
    for (int i = 0; i < Z_KeEr_Tutorials::kSteps; ++i)
        tutorial->clips.push_back(VoiceClip(kKeErCoachVoice, "tutorial_" + std::to_string(i)));
    Transform* t = go->transform();

    // On the straight: the body's front reaches the areas.
    const float body = car.RootToBody();
    const Vector3 a1 = pose.Point(0, body + kToArea1), a2 = pose.Point(0, body + kToArea2);
    BuildArea("Area1", t, std::span<const AreaBox>(std::array{Across(a1, pose.heading)}));
    BuildArea("Area2", t, std::span<const AreaBox>(std::array{Across(a2, pose.heading)}), false);
    GameObject* line = CreatePrimitive(PrimitiveType::Box, "obj_line", t);
    line->transform()->SetPositionAndRotation(a2 + Vector3{0, 0.01f, 0},
                                              Quaternion::Euler(0, pose.heading, 0));
    line->transform()->SetLocalScale({kAreaWidth * 0.7f, 0.02f, kLineWidth});
    line->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Paint("TutorialLine", Color{1.0f, 0.35f, 0.05f, 1}));
    line->SetActive(false);
    tutorial->obj_line = line;

    // At full left lock from the stop at Area2, the rear axle circles about a centre on its
    // left; the body's front leads it.
    const float rearZ = kToArea2 - car.wheelBase * 0.5f;
    const float radius = car.wheelBase / std::tan(kLock * Mathf::Deg2Rad) + car.track * 0.5f;
    const float lead = car.wheelBase * 0.5f + body;
    auto front = [&](float arc) {
        const float a = arc * Mathf::Deg2Rad;
        const float x = -radius + radius * std::cos(a) - std::sin(a) * lead;
        const float z = rearZ + radius * std::sin(a) + std::cos(a) * lead;
        return pose.Point(x, z);
    };
    BuildArea(
        "Area3", t,
        std::span<const AreaBox>(std::array{Across(front(kArea3Arc), pose.Heading(-kArea3Arc))}),
        false);
    BuildArea(
        "Area4", t,
        std::span<const AreaBox>(std::array{Across(front(kArea4Arc), pose.Heading(-kArea4Arc))}),
        false);
    const CourseFrame out{front(kArea4Arc), pose.Heading(-kArea4Arc), pose.mirror};
    BuildArea("Area5", t,
              std::span<const AreaBox>(std::array{Across(out.Point(0, kToArea5), out.heading)}));
    return go;
}

}  // namespace content
