// The animation phase of one frame for a 17-bone figure: four layers (two of them cross-fading
// back and forth), two arm constraints and a head aim, solved on the animated pose. Reports
// microseconds and heap allocations per frame (there should be none).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/anim/AimConstraint.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// One row of the skeleton table: parent is null for the bone that hangs on the figure's root, and
// offset is the local position under the parent.
struct BoneDef {
    const char* name;
    const char* parent;
    Vector3 offset;
};
// A parent must stand above its children, because the Figure constructor searches only the bones
// made so far and would otherwise leave the child on the root. Offsets add up along the chain: the
// head rests at 1 + 0.1 + 0.2 + 0.22 + 0.08 = 1.6.
constexpr BoneDef kBones[] = {
    {"Hips", nullptr, {0, 1, 0}},
    {"Spine", "Hips", {0, 0.1f, 0}},
    {"Chest", "Spine", {0, 0.2f, 0}},
    {"Neck", "Chest", {0, 0.22f, 0}},
    {"Head", "Neck", {0, 0.08f, 0}},
    {"UpperArm_L", "Chest", {-0.18f, 0.18f, 0}},
    {"LowerArm_L", "UpperArm_L", {0, -0.29f, 0}},
    {"Hand_L", "LowerArm_L", {0, -0.26f, 0}},
    {"UpperArm_R", "Chest", {0.18f, 0.18f, 0}},
    {"LowerArm_R", "UpperArm_R", {0, -0.29f, 0}},
    {"Hand_R", "LowerArm_R", {0, -0.26f, 0}},
    {"UpperLeg_L", "Hips", {-0.09f, -0.05f, 0}},
    {"LowerLeg_L", "UpperLeg_L", {0, -0.43f, 0}},
    {"Foot_L", "LowerLeg_L", {0, -0.43f, 0}},
    {"UpperLeg_R", "Hips", {0.09f, -0.05f, 0}},
    {"LowerLeg_R", "UpperLeg_R", {0, -0.43f, 0}},
    {"Foot_R", "LowerLeg_R", {0, -0.43f, 0}},
};

// The order matters: Frame addresses the layers by index, fading 1 and 2 and replaying 3.
constexpr const char* kLayerNames[] = {"Base", "Upper", "ArmL", "ArmR"};

std::shared_ptr<AnimationClip> Sway(const char* name, float amplitude) {
    auto c = std::make_shared<AnimationClip>(name, 2, true);
    for (const BoneDef& b : kBones) {
        for (int k = 0; k <= 4; ++k) {
            float t = k * 0.5f;
            // The sign alternates by key, so amplitude 5 gives -5, 5, -5, 5, -5 at 0 to 2 s. The
            // first and last keys agree, and the clip can repeat without a jump.
            c->AddRotationKey(b.name, t, Vector3{amplitude * (k % 2 ? 1 : -1), 0, 0});
        }
    }
    c->AddPositionKey("Hips", 0, {0, 1, 0});
    c->AddPositionKey("Hips", 1, {0, 1.05f, 0});
    c->AddPositionKey("Hips", 2, {0, 1, 0});
    return c;
}

struct Figure {
    Runtime rt;
    Animator* animator = nullptr;
    int frame = 0;

    Figure() {
        GameObject* root = GameObject::Create("Man");
        std::vector<Transform*> made;
        for (const BoneDef& b : kBones) {
            Transform* parent = root->transform();
            // The root stays the parent unless a bone of the wanted name is found; the null test
            // comes first so that no name is compared with a null pointer.
            for (Transform* m : made)
                if (b.parent && m->gameObject()->name() == b.parent) parent = m;
            Transform* t = GameObject::Create(b.name, parent)->transform();
            t->SetLocalPosition(b.offset);
            made.push_back(t);
        }
        auto find = [&](const char* n) { return root->transform()->FindDeep(n); };
        // The arm offsets alone put shoulder, elbow and hand on one straight line, which defines
        // no bend plane; 20 degrees at the elbow gives it one.
        find("LowerArm_L")->SetLocalRotation(Quaternion::Euler(-20, 0, 0));
        find("LowerArm_R")->SetLocalRotation(Quaternion::Euler(-20, 0, 0));

        auto c = std::make_shared<AnimatorController>();
        std::vector<std::string> all;
        for (const BoneDef& b : kBones)
            all.emplace_back(b.name);
        c->DeclareBones(all);
        // With opposite amplitudes the two clips hold opposite angles at every key, so a fade
        // between them has a real difference to blend.
        auto a = Sway("A", 5), b = Sway("B", -5);
        for (int l = 0; l < 4; ++l) {
            std::vector<std::string> mask;
            if (l == 2) mask = {"UpperArm_L", "LowerArm_L", "Hand_L"};
            if (l == 3) mask = {"UpperArm_R", "LowerArm_R", "Hand_R"};
            int layer = c->AddLayer(kLayerNames[l], 1, mask);
            c->AddState(layer, "A", a);
            c->AddState(layer, "B", b);
        }
        animator = root->AddComponent<Animator>();
        animator->SetController(c);

        GameObject* rigObject = GameObject::Create("Rig", root->transform());
        auto* rig = rigObject->AddComponent<Rig>();
        struct Arm {
            const char *upper, *lower, *hand;
            float x;
        };
        for (const Arm& arm : {Arm{"UpperArm_L", "LowerArm_L", "Hand_L", -0.2f},
                               Arm{"UpperArm_R", "LowerArm_R", "Hand_R", 0.2f}}) {
            GameObject* o = GameObject::Create(arm.hand, rigObject->transform());
            auto* ik = o->AddComponent<TwoBoneIKConstraint>();
            ik->root = find(arm.upper);
            ik->mid = find(arm.lower);
            ik->tip = find(arm.hand);
            Transform* target = GameObject::Create("Target", root->transform())->transform();
            // The target is within reach: the shoulder rests at height 1.48 and about 0.4 from it,
            // while the arm is 0.29 + 0.26 = 0.55 long, so the elbow has to bend.
            target->SetPosition({arm.x, 1.5f, 0.4f});
            ik->target = target;
        }
        auto* aim =
            GameObject::Create("Aim", rigObject->transform())->AddComponent<AimConstraint>();
        aim->constrained = find("Head");
        Transform* look = GameObject::Create("Look", root->transform())->transform();
        look->SetPosition({-0.5f, 1.7f, 1});
        aim->source = look;
        auto* builder = root->AddComponent<RigBuilder>();
        builder->AddLayer(rig);
        // Whole frames run here, before Frame starts to drive the animation system by itself.
        rt.RunFrames(3);
    }

    // Calls the animation system directly instead of stepping the runtime, which keeps the other
    // phases of a frame out of the measurement.
    void Frame() {
        // Every 10 frames two layers start a fade into the other state.
        if (++frame % 10 == 0) {
            // Frame 10 fades to B, frame 20 to A, frame 30 to B again, so each fade heads for the
            // state the layer is not in.
            const char* to = (frame / 10) % 2 ? "B" : "A";
            animator->CrossFade(to, 0.1f, 1, 0);
            animator->CrossFade(to, 0.1f, 2, 0);
        }
        // The start time moves on by 0.01 a frame and wraps after 100: frame 137 passes 0.37.
        animator->Play("A", 3, (frame % 100) * 0.01f);
        Runtime::Current().System<AnimationSystem>().OnAnimation(rt);
    }
};

}  // namespace

static void BM_AnimationPhaseOfAFigure(benchmark::State& state) {
    Figure f;
    // Twenty frames take in one fade to B and one back to A, so what is allocated on first use
    // falls before the count is read.
    for (int i = 0; i < 20; ++i)
        f.Frame();
    const long before = bench::allocations.load();
    for (auto _ : state)
        f.Frame();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimationPhaseOfAFigure)->Unit(benchmark::kMicrosecond);
