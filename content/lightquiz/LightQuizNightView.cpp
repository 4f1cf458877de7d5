#include "content/lightquiz/LightQuizNightView.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/lightquiz/NightAmbient.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace content {

namespace {

const Color kSky{0.008f, 0.011f, 0.028f, 1};
const Color kMoon{0.22f, 0.24f, 0.34f, 1};
const Color kAsphalt{0.10f, 0.10f, 0.11f, 1};
const Color kVerge{0.05f, 0.07f, 0.045f, 1};
const Color kPaint{0.75f, 0.75f, 0.72f, 1};

constexpr float kRoadHalfWidth = 3.8f;
constexpr float kRoadStart = -60, kRoadEnd = 180;
constexpr float kRoadTop = 0.02f;
constexpr float kPaintTop = 0.03f;
constexpr float kPoolHeight = 0.05f;  // pools lie over road and paint
constexpr float kDash = 4, kGap = 6;

// The camera, from the car's position, and the point it looks at.
const Vector3 kCameraOffset{-13, 4.5f, 16};
// The point of the car the camera frames: the middle of its front half.
const Vector3 kCarAim{0, 0.4f, 1};

// Lamp colours when lit.
const Color kDippedWhite{1.0f, 0.95f, 0.82f, 1};
const Color kHighWhite{0.93f, 0.97f, 1.0f, 1};
const Color kPositionWhite{0.95f, 0.9f, 0.78f, 1};
const Color kTailRed{0.95f, 0.08f, 0.06f, 1};
const Color kFogWhite{1.0f, 0.93f, 0.70f, 1};

std::shared_ptr<Material> Lit(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

std::shared_ptr<Material> Glow(const char* name, Color c) {
    auto m = std::make_shared<Material>(name, MaterialShading::Unlit);
    m->SetColor(c);
    return m;
}

// A soft round spot, white with the alpha falling off to the edge.
std::shared_ptr<Texture2D> HaloTexture() {
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = r >= 1 ? 0 : std::pow(1 - r, 2.2f);
            t->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255 + 0.5f)});
        }
    t->Apply();
    return t;
}

std::shared_ptr<Material> HaloMaterial(const char* name, Color c,
                                       const std::shared_ptr<Texture2D>& texture) {
    auto m = Glow(name, c);
    m->SetTexture(Material::kBaseMap, texture);
    m->SetTransparent(true);
    m->SetTwoSided(true);
    return m;
}

// A pool of lamp light on the road: a grid from `start` ahead of the lamps over `length`
// metres, widening from `w0` to `w1`, brightest at `peak` of the way, fading to every edge.
std::shared_ptr<Mesh> PoolMesh(float start, float length, float w0, float w1, float peak,
                               float alpha) {
    constexpr int kAlong = 24, kAcross = 12;
    std::vector<Vector3> v;
    std::vector<Color32> c;
    std::vector<Vector2> uv;
    for (int i = 0; i <= kAlong; ++i) {
        const float t = static_cast<float>(i) / kAlong;
        const float rise = Mathf::SmoothStep(0, 1, Mathf::InverseLerp(0, peak, t));
        const float fall = 1 - Mathf::SmoothStep(0, 1, Mathf::InverseLerp(peak, 1, t));
        const float along = rise * fall;
        const float half = 0.5f * (w0 + (w1 - w0) * t);
        for (int j = 0; j <= kAcross; ++j) {
            const float u = static_cast<float>(j) / kAcross * 2 - 1;
            const float across = std::pow(1 - u * u, 1.5f);
            v.push_back({u * half, 0, start + length * t});
            c.push_back({255, 255, 255, static_cast<uint8_t>(alpha * along * across * 255 + 0.5f)});
            uv.push_back({0.5f, 0.5f});
        }
    }
    std::vector<int> tri;
    const int row = kAcross + 1;
    for (int i = 0; i < kAlong; ++i)
        for (int j = 0; j < kAcross; ++j) {
            const int a = i * row + j, b = a + 1, d = a + row, e = d + 1;
            tri.insert(tri.end(), {a, d, b, b, d, e});
        }
    auto mesh = std::make_shared<Mesh>("LightPool");
    mesh->SetVertices(v);
    mesh->SetColors(c);
    mesh->SetUVs(uv);
    mesh->SetTriangles(tri);
    return mesh;
}

GameObject* Box(const std::string& name, Transform* parent, Vector3 centre, Vector3 size,
                const std::shared_ptr<Material>& m) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box, name, parent);
    go->transform()->SetLocalPosition(centre);
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

GameObject* Pool(const std::string& name, Transform* parent, Vector3 at, float yaw,
                 const std::shared_ptr<Mesh>& mesh, Color c) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({at.x, kPoolHeight, at.z});
    go->transform()->SetLocalEulerAngles({0, yaw, 0});
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto m = Glow("LightPool", c);
    m->SetTransparent(true);
    m->SetTwoSided(true);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

// The view's geometry, built once: where the camera stands and where the car's lamps are.
struct Scene {
    Transform* root;
    Transform* car;
    Vector3 camera;
    std::shared_ptr<Texture2D> halo;
    CarModel model;
    float front, rear, halfWidth;
};

// A lamp: glass of `size` at `centre` (car-local) and a halo facing the camera.
struct LampParts {
    MeshRenderer* glass;
    MeshRenderer* halo;
};

LampParts Lamp(Scene& s, const char* name, Transform* parent, Vector3 centre, Vector3 size, Color c,
               float haloSize, float haloAlpha) {
    GameObject* glass = Box(name, parent, centre, size, Glow(name, c));
    GameObject* halo = CreatePrimitive(PrimitiveType::Quad, std::string(name) + "_Halo", parent);
    const Vector3 world = s.car->TransformPoint(centre);
    // Just in front of the glass, towards the camera, and turned to face it.
    const Vector3 toCamera = (s.camera - world).normalized();
    halo->transform()->SetPosition(world + toCamera * 0.08f);
    halo->transform()->SetRotation(Quaternion::LookRotation(-toCamera));
    halo->transform()->SetLocalScale({haloSize, haloSize, 1});
    auto* r = halo->GetComponent<MeshRenderer>();
    r->SetSharedMaterial(HaloMaterial("LampHalo", {c.r, c.g, c.b, haloAlpha}, s.halo));
    return {glass->GetComponent<MeshRenderer>(), r};
}

void Road(Transform* root) {
    auto asphalt = Lit("NightAsphalt", kAsphalt);
    auto paint = Lit("NightPaint", kPaint);
    const float length = kRoadEnd - kRoadStart;
    const float mid = (kRoadEnd + kRoadStart) * 0.5f;
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground", root);
    ground->transform()->SetLocalPosition({0, 0, mid});
    ground->transform()->SetLocalScale({60, 1, length * 0.1f});
    ground->GetComponent<MeshRenderer>()->SetSharedMaterial(Lit("NightVerge", kVerge));
    Box("Road", root, {0, kRoadTop * 0.5f, mid}, {2 * kRoadHalfWidth + 0.6f, kRoadTop, length},
        asphalt);
    for (float side : {-1.0f, 1.0f})
        Box("EdgeLine", root, {side * (kRoadHalfWidth - 0.2f), kPaintTop - 0.005f, mid},
            {0.15f, 0.01f, length}, paint);
    for (float z = kRoadStart; z < kRoadEnd; z += kDash + kGap)
        Box("CentreLine", root, {0, kPaintTop - 0.005f, z + kDash * 0.5f}, {0.15f, 0.01f, kDash},
            paint);
    // Marker posts along both verges, so the distance reads in the dark.
    auto post = Lit("NightPost", {0.7f, 0.7f, 0.68f, 1});
    for (float z = kRoadStart + 10; z < kRoadEnd; z += 25)
        for (float side : {-1.0f, 1.0f})
            Box("Post", root, {side * (kRoadHalfWidth + 1.2f), 0.5f, z}, {0.12f, 1, 0.12f}, post);
}

// The car's body, lamp glass and wheels, seen at rest.
// (A stand-in for the display car of the car templates' body code.)
void Body(Scene& s) {
    const CarModel& c = s.model;
    auto paint = Lit("CarPaint", c.paint);
    auto glass = Lit("CarGlass", {0.10f, 0.13f, 0.17f, 1});
    auto tyre = Lit("CarTyre", {0.06f, 0.06f, 0.06f, 1});
    const float midZ = (s.front + s.rear) * 0.5f;
    constexpr float kBelt = 0.95f;
    Box("Lower", s.car, {0, (0.3f + kBelt) * 0.5f, midZ}, {c.width, kBelt - 0.3f, c.length}, paint);
    Box("Cabin", s.car, {0, (kBelt + c.height - 0.02f) * 0.5f, midZ - 0.25f},
        {c.width - 0.14f, c.height - 0.02f - kBelt, c.length * 0.5f}, glass);
    Box("Roof", s.car, {0, c.height - 0.02f, midZ - 0.3f},
        {c.width - 0.18f, 0.04f, c.length * 0.42f}, paint);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            GameObject* w = CreatePrimitive(PrimitiveType::Cylinder, "Wheel", s.car);
            w->transform()->SetLocalPosition(
                {x * c.track * 0.5f, c.wheelRadius, z * c.wheelBase * 0.5f});
            w->transform()->SetLocalEulerAngles({0, 0, 90});
            w->transform()->SetLocalScale({2 * c.wheelRadius, 0.1f, 2 * c.wheelRadius});
            w->GetComponent<MeshRenderer>()->SetSharedMaterial(tyre);
        }
}

// Unlit glass of every lamp, dark until a lamp object shows over it.
void DarkGlass(Scene& s, float hw) {
    auto clear = Lit("LampGlass", {0.30f, 0.32f, 0.35f, 1});
    auto red = Lit("TailGlass", {0.28f, 0.04f, 0.04f, 1});
    auto amber = Lit("IndicatorGlass", {0.30f, 0.18f, 0.04f, 1});
    for (float x : {-1.0f, 1.0f}) {
        Box("Headlamp", s.car, {x * (hw - 0.33f), 0.78f, s.front}, {0.34f, 0.13f, 0.04f}, clear);
        Box("PositionLamp", s.car, {x * (hw - 0.08f), 0.78f, s.front - 0.01f},
            {0.09f, 0.08f, 0.04f}, clear);
        Box("FrontIndicator", s.car, {x * (hw - 0.07f), 0.6f, s.front}, {0.12f, 0.07f, 0.04f},
            amber);
        Box("FogLamp", s.car, {x * (hw - 0.3f), 0.42f, s.front}, {0.16f, 0.08f, 0.04f}, clear);
        Box("TailLamp", s.car, {x * (hw - 0.22f), 0.82f, s.rear}, {0.30f, 0.12f, 0.04f}, red);
        Box("TailLampSide", s.car, {x * hw, 0.82f, s.rear + 0.12f}, {0.04f, 0.12f, 0.22f}, red);
        Box("RearIndicator", s.car, {x * (hw - 0.22f), 0.70f, s.rear}, {0.28f, 0.06f, 0.04f},
            amber);
    }
}

constexpr float kLitOut = 0.012f;  // lit glass stands this far out of the dark glass

GameObject* SideLights(Scene& s, float hw) {
    GameObject* group = GameObject::Create("light_width", s.car);
    Transform* g = group->transform();
    for (float x : {-1.0f, 1.0f}) {
        Lamp(s, "PositionLamp_Lit", g, {x * (hw - 0.08f), 0.78f, s.front - 0.01f + kLitOut},
             {0.095f, 0.085f, 0.04f}, kPositionWhite, 0.35f, 0.55f);
        Lamp(s, "TailLamp_Lit", g, {x * (hw - 0.22f), 0.82f, s.rear - kLitOut},
             {0.31f, 0.125f, 0.04f}, kTailRed, 0.9f, 0.6f);
        // The tail lamps wrap round the rear corners, so they show from the side as well.
        Lamp(s, "TailLampSide_Lit", g, {x * (hw + kLitOut), 0.82f, s.rear + 0.12f},
             {0.04f, 0.125f, 0.225f}, kTailRed, 0.6f, 0.6f);
    }
    Pool("TailGlow", g, {0, 0, s.rear - 0.1f}, 180, PoolMesh(0, 2.5f, 1.6f, 2.6f, 0.2f, 0.22f),
         kTailRed);
    return group;
}

GameObject* DippedBeam(Scene& s, float hw) {
    GameObject* group = GameObject::Create("light_near", s.car);
    Transform* g = group->transform();
    for (float x : {-1.0f, 1.0f})
        Lamp(s, "Headlamp_Near", g, {x * (hw - 0.33f), 0.78f, s.front + kLitOut},
             {0.35f, 0.135f, 0.04f}, kDippedWhite, 1.0f, 0.65f);
    Pool("NearPool", g, {0, 0, s.front}, 0, PoolMesh(0.3f, 9, 2.0f, 6.5f, 0.3f, 0.6f),
         kDippedWhite);
    return group;
}

GameObject* HighBeam(Scene& s, float hw) {
    GameObject* group = GameObject::Create("light_far", s.car);
    Transform* g = group->transform();
    for (float x : {-1.0f, 1.0f})
        Lamp(s, "Headlamp_Far", g, {x * (hw - 0.33f), 0.78f, s.front + 2 * kLitOut},
             {0.36f, 0.14f, 0.04f}, kHighWhite, 1.8f, 0.8f);
    Pool("FarPool", g, {0, 0, s.front}, 0, PoolMesh(0.3f, 70, 2.0f, 13.0f, 0.22f, 0.75f),
         kHighWhite);
    return group;
}

GameObject* FogLights(Scene& s, float hw) {
    GameObject* group = GameObject::Create("light_fog", s.car);
    Transform* g = group->transform();
    for (float x : {-1.0f, 1.0f})
        Lamp(s, "FogLamp_Lit", g, {x * (hw - 0.3f), 0.42f, s.front + kLitOut},
             {0.165f, 0.085f, 0.04f}, kFogWhite, 0.9f, 0.6f);
    Pool("FogPool", g, {0, 0, s.front}, 0, PoolMesh(0.1f, 8, 3.0f, 13.0f, 0.35f, 0.6f), kFogWhite);
    return group;
}

IndicatorLamps* Indicators(Scene& s, float hw, float side, const char* name) {
    GameObject* group = GameObject::Create(name, s.car);
    Transform* g = group->transform();
    const Color amber{1.0f, 0.58f, 0.05f, 1};
    const LampParts parts[] = {
        Lamp(s, "FrontIndicator_Lit", g, {side * (hw - 0.07f), 0.6f, s.front + kLitOut},
             {0.125f, 0.075f, 0.04f}, amber, 0.5f, 1),
        Lamp(s, "SideRepeater", g, {side * (hw + 0.01f), 0.80f, s.front - 0.75f},
             {0.02f, 0.05f, 0.16f}, amber, 0.45f, 1),
        Lamp(s, "RearIndicator_Lit", g, {side * (hw - 0.22f), 0.70f, s.rear - kLitOut},
             {0.285f, 0.065f, 0.04f}, amber, 0.8f, 1),
    };
    auto* follow = s.root->gameObject()->AddComponent<IndicatorLamps>();
    follow->lamps = group;
    follow->lit = amber;
    for (const LampParts& p : parts) {
        follow->glass.emplace_back(p.glass);
        follow->halos.emplace_back(p.halo);
    }
    group->SetActive(false);
    return follow;
}

}  // namespace

LightQuizNightView BuildLightQuizNightView(const LightQuizLayout& layout, int carModel) {
    ConstructionBatch batch;
    LightQuizNightView view;
    GameObject* rootObject = GameObject::Create("NightView");
    rootObject->AddComponent<NightAmbient>();

    GameObject* moon = GameObject::Create("Moonlight", rootObject->transform());
    moon->transform()->SetEulerAngles({55, 140, 0});
    moon->AddComponent<Light>()->SetColor(kMoon);

    Scene s;
    s.root = rootObject->transform();
    s.model = CarModels()[static_cast<size_t>(
        carModel >= 0 && carModel < kCarModelCount ? carModel : kDefaultCarModel)];
    s.front = s.model.wheelBase * 0.5f + s.model.frontOverhang;
    s.rear = s.front - s.model.length;
    s.halfWidth = s.model.width * 0.5f;
    s.halo = HaloTexture();

    // Front three-quarter from ahead on the left; the camera turns so that the car stands
    // where the layout wants it and the road ahead of it, where the beams reach, fills the
    // rest of the view.
    s.camera = kNightCarPosition + kCameraOffset;
    const Rect& area = layout.cameraRect;
    const float aspect = (area.width * layout.reference.x) / (area.height * layout.reference.y);
    const float halfWidth = std::tan(layout.cameraFov * 0.5f * Mathf::Deg2Rad) * aspect;
    const float turn = std::atan((layout.carAcross * 2 - 1) * halfWidth) * Mathf::Rad2Deg;
    const Vector3 aim =
        Quaternion::AngleAxis(-turn, Vector3::up()) * (kNightCarPosition + kCarAim - s.camera);
    GameObject* camObject = GameObject::Create("NightCamera", s.root);
    camObject->transform()->SetPosition(s.camera);
    camObject->transform()->SetRotation(Quaternion::LookRotation(aim));
    view.camera = camObject->AddComponent<Camera>();
    view.camera->SetBackgroundColor(kSky);
    view.camera->SetFieldOfView(layout.cameraFov);
    view.camera->SetRect(layout.cameraRect);
    view.camera->SetFarClipPlane(400);

    Road(s.root);
    GameObject* car = GameObject::Create("DisplayCar", s.root);
    car->transform()->SetPosition(kNightCarPosition);
    s.car = car->transform();
    Body(s);
    const float hw = s.halfWidth;
    DarkGlass(s, hw);
    view.light_width = SideLights(s, hw);
    view.light_near = DippedBeam(s, hw);
    view.light_far = HighBeam(s, hw);
    view.light_fog = FogLights(s, hw);
    view.left = Indicators(s, hw, -1, "Indicators_Left");
    view.right = Indicators(s, hw, 1, "Indicators_Right");
    for (GameObject* lamp : {view.light_width, view.light_near, view.light_far, view.light_fog})
        lamp->SetActive(false);

    const auto at = [&](Vector3 local) { return s.car->TransformPoint(local); };
    view.probes[LightQuizNightView::kHeadlampLeft] = at({-(hw - 0.33f), 0.78f, s.front});
    view.probes[LightQuizNightView::kFogLampLeft] = at({-(hw - 0.3f), 0.42f, s.front});
    view.probes[LightQuizNightView::kIndicatorRight] = at({hw - 0.07f, 0.6f, s.front});
    view.probes[LightQuizNightView::kTailLampLeft] = at({-hw, 0.82f, s.rear + 0.12f});
    view.probes[LightQuizNightView::kIndicatorLeft] = at({-(hw + 0.01f), 0.80f, s.front - 0.75f});
    view.probes[LightQuizNightView::kNearPool] = at({0, kPoolHeight, s.front + 4.5f});
    view.probes[LightQuizNightView::kFarPool] = at({0, kPoolHeight, s.front + 9.5f});
    view.probes[LightQuizNightView::kFogPool] = at({-2.0f, kPoolHeight, s.front + 3});
    return view;
}

}  // namespace content
