/*
 * Builds the driver as a tree of 17 joints from one table of offsets, then hangs low-poly parts on
 * those joints in shared materials. The joints carry all the motion and the parts have none of
 * their own, so turning a bone moves everything below it. Clips find the bones by name, while
 * poses and the figure's array find them by the Bone value, so the name table ties the two
 * together. A pose can be read off the figure and put back, which lets the clip baking move it
 * about and return it to rest.
 */
#include "content/vehicle/DriverFigure.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace content {

namespace {

// One row of the skeleton. Rows run parent before child, because BuildDriverFigure looks up the
// parent's transform as it goes; a row placed above its parent's would find no joint yet.
struct BoneDef {
    Bone bone;
    Bone parent;  // the hips name themselves
    Vector3 offset;
};
// Standing, from the parent's joint.
const BoneDef kBones[kBoneCount] = {
    {Bone::Hips, Bone::Hips, {0, kStandingHips, 0}},
    {Bone::Spine, Bone::Hips, {0, 0.10f, 0}},
    {Bone::Chest, Bone::Spine, {0, 0.20f, 0}},
    {Bone::Neck, Bone::Chest, {0, 0.21f, 0}},
    {Bone::Head, Bone::Neck, {0, 0.07f, 0}},
    {Bone::UpperArm_L, Bone::Chest, {-0.19f, 0.17f, 0}},
    {Bone::LowerArm_L, Bone::UpperArm_L, {0, -kUpperArm, 0}},
    {Bone::Hand_L, Bone::LowerArm_L, {0, -kForearm, 0}},
    {Bone::UpperArm_R, Bone::Chest, {0.19f, 0.17f, 0}},
    {Bone::LowerArm_R, Bone::UpperArm_R, {0, -kUpperArm, 0}},
    {Bone::Hand_R, Bone::LowerArm_R, {0, -kForearm, 0}},
    {Bone::UpperLeg_L, Bone::Hips, {-0.10f, -0.06f, 0}},
    {Bone::LowerLeg_L, Bone::UpperLeg_L, {0, -kThigh, 0}},
    {Bone::Foot_L, Bone::LowerLeg_L, {0, -kShin, 0}},
    {Bone::UpperLeg_R, Bone::Hips, {0.10f, -0.06f, 0}},
    {Bone::LowerLeg_R, Bone::UpperLeg_R, {0, -kThigh, 0}},
    {Bone::Foot_R, Bone::LowerLeg_R, {0, -kShin, 0}},
};

// Indexed by the Bone value, so the order must stay that of the enum. The clip file is read
// against these names too, so renaming a bone here means renaming it there.
const char* const kNames[kBoneCount] = {
    "Hips",       "Spine",  "Chest",      "Neck",       "Head",   "UpperArm_L",
    "LowerArm_L", "Hand_L", "UpperArm_R", "LowerArm_R", "Hand_R", "UpperLeg_L",
    "LowerLeg_L", "Foot_L", "UpperLeg_R", "LowerLeg_R", "Foot_R",
};

// BuildDriverFigure fills this by position, so the order of the members matters: swapping two
// still compiles but swaps their colours.
struct Cloth {
    std::shared_ptr<Material> shirt, trousers, skin, hair, shoes, eyes;
};

std::shared_ptr<Material> Lit(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

// A capsule along Y, centred: a low-poly sphere split at its equator and drawn apart.
std::shared_ptr<Mesh> CapsuleMesh(float radius, float halfLength) {
    constexpr int kSides = 10, kCapRings = 3;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    // With 3 cap rings this gives 8 rows: 0 to 3 for the bottom half, 4 to 7 for the top.
    const int rows = 2 * (kCapRings + 1);
    for (int row = 0; row < rows; ++row) {
        const bool top = row > kCapRings;
        // The equator is written twice: rows 3 and 4 both come out as ring 3 (90 degrees), one
        // moved down by halfLength and the other up. The band between them is the capsule's
        // straight side.
        const int ring = top ? row - 1 : row;
        const float polar = ring * Mathf::PI * 0.5f / kCapRings;  // 0 at the bottom pole
        // One column more than there are sides: the last repeats the first's place with u = 1, so
        // the texture does not run backwards across the seam.
        for (int x = 0; x <= kSides; ++x) {
            const float a = x * 2 * Mathf::PI / kSides;
            const Vector3 d{std::sin(polar) * std::sin(a), -std::cos(polar),
                            std::sin(polar) * std::cos(a)};
            v.push_back(d * radius + Vector3{0, top ? halfLength : -halfLength, 0});
            n.push_back(d);
            uv.push_back({x / float(kSides), row / float(rows - 1)});
        }
    }
    std::vector<int> t;
    for (int row = 0; row + 1 < rows; ++row)
        for (int x = 0; x < kSides; ++x) {
            // Seen from outside, x grows to the left, so column x + 1 is the left edge and both
            // triangles run clockwise.
            const int bl = row * (kSides + 1) + x + 1, tl = bl + kSides + 1, tr = tl - 1,
                      br = bl - 1;
            // The first and last rows are poles, with all their vertices at one point. Each end
            // band therefore gets one triangle a side instead of two, as the other would have no
            // area.
            if (row > 0) t.insert(t.end(), {bl, tr, br});
            if (row + 2 < rows) t.insert(t.end(), {bl, tl, tr});
        }
    auto mesh = std::make_shared<Mesh>("DriverCapsule");
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUVs(uv);
    mesh->SetTriangles(t);
    return mesh;
}

GameObject* Part(PrimitiveType type, const char* name, Transform* bone, Vector3 at, Vector3 size,
                 const std::shared_ptr<Material>& m, Vector3 euler = {}) {
    GameObject* go = CreatePrimitive(type, name, bone);
    go->transform()->SetLocalPositionAndRotation(at, Quaternion::Euler(euler));
    // The scale goes on the part and not on the bone, or every joint below the bone would be
    // stretched with it.
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    // Parts take their bone's layer, so the bone's layer must be set before it is dressed.
    go->SetLayer(bone->gameObject()->layer());
    return go;
}

// A limb segment hanging from its joint: a capsule over the bone's length.
void Limb(const char* name, Transform* bone, float length, float radius,
          const std::shared_ptr<Material>& m) {
    GameObject* go = GameObject::Create(name, bone);
    go->transform()->SetLocalPosition({0, -length * 0.5f, 0});
    // Each rounded end reaches 0.4 of the radius past the length's end, so neighbouring segments
    // overlap and a bent knee or elbow shows no gap: the thigh, of radius 0.072, overshoots by
    // about 0.029. The max turns a segment too short for its radius into a plain sphere.
    go->AddComponent<MeshFilter>()->SetSharedMesh(
        CapsuleMesh(radius, std::max(0.0f, length * 0.5f - radius * 0.6f)));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
}

void Dress(const DriverFigure& f, const Cloth& c) {
    Part(PrimitiveType::Box, "Pelvis", f[Bone::Hips], {0, -0.01f, 0}, {0.34f, 0.16f, 0.22f},
         c.trousers);
    Part(PrimitiveType::Box, "Belly", f[Bone::Spine], {0, 0.08f, 0.005f}, {0.31f, 0.17f, 0.2f},
         c.shirt);
    Part(PrimitiveType::Box, "Torso", f[Bone::Chest], {0, 0.1f, 0}, {0.4f, 0.23f, 0.23f}, c.shirt);
    Part(PrimitiveType::Box, "Collar", f[Bone::Chest], {0, 0.2f, 0.005f}, {0.2f, 0.03f, 0.15f},
         c.shirt);

    Transform* neck = f[Bone::Neck];
    Transform* head = f[Bone::Head];
    Part(PrimitiveType::Cylinder, "NeckSkin", neck, {0, 0.04f, 0}, {0.095f, 0.045f, 0.095f},
         c.skin);
    Part(PrimitiveType::Box, "Face", head, {0, 0.11f, 0.01f}, {0.17f, 0.22f, 0.2f}, c.skin);
    Part(PrimitiveType::Box, "HairTop", head, {0, 0.205f, -0.005f}, {0.185f, 0.06f, 0.215f},
         c.hair);
    Part(PrimitiveType::Box, "HairBack", head, {0, 0.14f, -0.085f}, {0.185f, 0.15f, 0.05f}, c.hair);
    Part(PrimitiveType::Box, "Nose", head, {0, 0.1f, 0.115f}, {0.03f, 0.05f, 0.03f}, c.skin);
    Part(PrimitiveType::Box, "Eye_L", head, {-0.04f, 0.13f, 0.111f}, {0.026f, 0.018f, 0.01f},
         c.eyes);
    Part(PrimitiveType::Box, "Eye_R", head, {0.04f, 0.13f, 0.111f}, {0.026f, 0.018f, 0.01f},
         c.eyes);
    Part(PrimitiveType::Box, "Ear_L", head, {-0.09f, 0.11f, 0}, {0.02f, 0.05f, 0.04f}, c.skin);
    Part(PrimitiveType::Box, "Ear_R", head, {0.09f, 0.11f, 0}, {0.02f, 0.05f, 0.04f}, c.skin);

    // Both sides come from the same numbers, mirrored by `side`: -1 on the left, 1 on the right.
    for (bool left : {true, false}) {
        const float side = left ? -1.0f : 1.0f;
        Transform* upper = f[left ? Bone::UpperArm_L : Bone::UpperArm_R];
        Transform* lower = f[left ? Bone::LowerArm_L : Bone::LowerArm_R];
        Transform* hand = f[left ? Bone::Hand_L : Bone::Hand_R];
        Part(PrimitiveType::Sphere, "Shoulder", upper, Vector3{}, Vector3::one() * 0.11f, c.shirt);
        Limb("Sleeve", upper, kUpperArm, 0.048f, c.shirt);
        // Shortened by 0.04, so the capsule ends about 0.025 before the wrist joint and leaves the
        // wrist to the palm.
        Limb("Forearm", lower, kForearm - 0.04f, 0.037f, c.skin);
        Part(PrimitiveType::Box, "Palm", hand, {0, -0.01f, 0}, {0.085f, 0.1f, 0.04f}, c.skin);
        // The minus puts the thumb on the body's side of a hanging hand: at x = 0.045 on the left
        // hand, -0.045 on the right.
        Part(PrimitiveType::Box, "Thumb", hand, {-side * 0.045f, 0.015f, 0.02f},
             {0.025f, 0.06f, 0.025f}, c.skin, {0, 0, side * 20});

        Transform* thigh = f[left ? Bone::UpperLeg_L : Bone::UpperLeg_R];
        Transform* shin = f[left ? Bone::LowerLeg_L : Bone::LowerLeg_R];
        Transform* foot = f[left ? Bone::Foot_L : Bone::Foot_R];
        Limb("Thigh", thigh, kThigh, 0.072f, c.trousers);
        Limb("Shin", shin, kShin, 0.058f, c.trousers);
        Part(PrimitiveType::Box, "Shoe", foot, {0, -0.045f, 0.06f}, {0.1f, 0.07f, 0.25f}, c.shoes);
    }
}

}  // namespace

// In Bone order, so KeyPose can pair entry i with rotation i of a pose. Built on the first call
// and kept, so the reference stays good.
const std::vector<std::string>& DriverBoneNames() {
    static const std::vector<std::string> names(std::begin(kNames), std::end(kNames));
    return names;
}

// Ten of the 17 bones, without the hips and legs. The names are typed out again here and in the
// two arm lists, so a change in kNames must be repeated in them.
const std::vector<std::string>& UpperBodyBones() {
    static const std::vector<std::string> names{"Spine",      "Chest",      "Neck",   "Head",
                                                "UpperArm_L", "LowerArm_L", "Hand_L", "UpperArm_R",
                                                "LowerArm_R", "Hand_R"};
    return names;
}

const std::vector<std::string>& LeftArmBones() {
    static const std::vector<std::string> names{"UpperArm_L", "LowerArm_L", "Hand_L"};
    return names;
}

// Shares no bone with LeftArmBones; both lists lie within UpperBodyBones.
const std::vector<std::string>& RightArmBones() {
    static const std::vector<std::string> names{"UpperArm_R", "LowerArm_R", "Hand_R"};
    return names;
}

// The figure comes back standing, its hips kStandingHips above the root and its arms hanging;
// seating it is left to the caller.
DriverFigure BuildDriverFigure(Transform* parent) {
    DriverFigure f;
    f.root = GameObject::Create("Driver", parent)->transform();
    for (const BoneDef& d : kBones) {
        // The hips' row names itself as parent, and that joint does not exist yet, so the hips go
        // under the root.
        Transform* p = d.bone == Bone::Hips ? f.root : f[d.parent];
        GameObject* go = GameObject::Create(kNames[static_cast<size_t>(d.bone)], p);
        go->transform()->SetLocalPosition(d.offset);
        if (d.bone == Bone::Neck || d.bone == Bone::Head) go->SetLayer(kDriverHeadLayer);
        f.bones[static_cast<size_t>(d.bone)] = go->transform();
    }
    const Cloth cloth{Lit("DriverShirt", Color::FromBytes(0x3E, 0x6E, 0xB4)),
                      Lit("DriverTrousers", Color::FromBytes(0x3A, 0x3D, 0x46)),
                      Lit("DriverSkin", Color::FromBytes(0xE8, 0xBE, 0x9A)),
                      Lit("DriverHair", Color::FromBytes(0x2A, 0x1E, 0x16)),
                      Lit("DriverShoes", Color::FromBytes(0x1C, 0x1C, 0x1E)),
                      Lit("DriverEyes", Color::FromBytes(0x20, 0x20, 0x24))};
    Dress(f, cloth);
    return f;
}

// Takes local values, so the pose holds wherever the car stands. The root's own place is not part
// of it.
DriverPose CapturePose(const DriverFigure& f) {
    DriverPose p;
    for (size_t i = 0; i < kBoneCount; ++i) {
        p.position[i] = f.bones[i]->localPosition();
        p.rotation[i] = f.bones[i]->localRotation();
    }
    return p;
}

// Undoes any posing since the matching CapturePose. As the values are local, the order in which
// the bones are set makes no difference.
void ApplyPose(const DriverFigure& f, const DriverPose& p) {
    for (size_t i = 0; i < kBoneCount; ++i)
        f.bones[i]->SetLocalPositionAndRotation(p.position[i], p.rotation[i]);
}

}  // namespace content
