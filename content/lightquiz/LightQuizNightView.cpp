#include "content/lightquiz/LightQuizNightView.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/lightquiz/NightAmbient.h"
#include "content/vehicle/CarBody.h"
#include "content/vehicle/CarRigBuilders.h"
#include "content/vehicle/CarTemplates.h"
#include "content/vehicle/DisplayCar.h"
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
const Color kMoon{0.30f, 0.32f, 0.44f, 1};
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
const Vector3 kCameraOffset{-10.5f, 3.6f, 13};
// The point of the car the camera frames: the middle of its front half.
const Vector3 kCarAim{0, 0.4f, 1};

// Lamp colours when lit.
const Color kDippedWhite{1.0f, 0.95f, 0.82f, 1};
const Color kHighWhite{0.93f, 0.97f, 1.0f, 1};
const Color kPositionWhite{0.95f, 0.9f, 0.78f, 1};
const Color kTailRed{0.95f, 0.08f, 0.06f, 1};
const Color kFogWhite{1.0f, 0.93f, 0.70f, 1};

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

GameObject* Box(const char* name, Transform* parent, Vector3 centre, Vector3 size,
                const std::shared_ptr<Material>& m) {
    return carparts::Part(PrimitiveType::Box, name, parent, centre, size, m);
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
    auto asphalt = carparts::Paint("NightAsphalt", kAsphalt);
    auto paint = carparts::Paint("NightPaint", kPaint);
    const float length = kRoadEnd - kRoadStart;
    const float mid = (kRoadEnd + kRoadStart) * 0.5f;
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground", root);
    ground->transform()->SetLocalPosition({0, 0, mid});
    ground->transform()->SetLocalScale({60, 1, length * 0.1f});
    ground->GetComponent<MeshRenderer>()->SetSharedMaterial(carparts::Paint("NightVerge", kVerge));
    Box("Road", root, {0, kRoadTop * 0.5f, mid}, {2 * kRoadHalfWidth + 0.6f, kRoadTop, length},
        asphalt);
    for (float side : {-1.0f, 1.0f})
        Box("EdgeLine", root, {side * (kRoadHalfWidth - 0.2f), kPaintTop - 0.005f, mid},
            {0.15f, 0.01f, length}, paint);
    for (float z = kRoadStart; z < kRoadEnd; z += kDash + kGap)
        Box("CentreLine", root, {0, kPaintTop - 0.005f, z + kDash * 0.5f}, {0.15f, 0.01f, kDash},
            paint);
    // Marker posts along both verges, so the distance reads in the dark.
    auto post = carparts::Paint("NightPost", {0.7f, 0.7f, 0.68f, 1});
    for (float z = kRoadStart + 10; z < kRoadEnd; z += 25)
        for (float side : {-1.0f, 1.0f})
            Box("Post", root, {side * (kRoadHalfWidth + 1.2f), 0.5f, z}, {0.12f, 1, 0.12f}, post);
}

// Where a lamp sits on the body, for the car's left side (x mirrored for the right).
enum class Face { Front, Rear, SideFront, SideRear };
struct LampPlace {
    Face face;
    float inset;  // front and rear faces: the body's side to the lamp's centre
    float along;  // side faces: the front or rear face to the lamp's centre
    float y;
    Vector3 size;  // across, up, and out of the face
};

const LampPlace kHeadlamp{Face::Front, 0.33f, 0, 0.78f, {0.34f, 0.13f, 0.04f}};
const LampPlace kPositionLamp{Face::Front, 0.08f, 0, 0.78f, {0.09f, 0.08f, 0.04f}};
const LampPlace kFrontIndicator{Face::Front, 0.07f, 0, 0.60f, {0.12f, 0.07f, 0.04f}};
const LampPlace kFogLamp{Face::Front, 0.30f, 0, 0.42f, {0.16f, 0.08f, 0.04f}};
const LampPlace kTailLamp{Face::Rear, 0.22f, 0, 0.82f, {0.30f, 0.12f, 0.04f}};
const LampPlace kRearIndicator{Face::Rear, 0.22f, 0, 0.70f, {0.28f, 0.06f, 0.04f}};
// The tail lamps wrap round the rear corners, so they show from the side as well.
const LampPlace kTailCorner{Face::SideRear, 0, 0.12f, 0.82f, {0.22f, 0.12f, 0.04f}};
const LampPlace kSideRepeater{Face::SideFront, 0, 0.75f, 0.80f, {0.16f, 0.05f, 0.02f}};

// Lit glass stands this far out of the dark glass (and the high beam's out of the dipped's).
constexpr float kLitOut = 0.012f;
// Lit glass is this much larger than the dark glass it covers.
constexpr float kLitGrow = 1.04f;

// The lamp's centre in the car's frame, `out` metres out of its face; `side` -1 left, 1 right.
Vector3 At(const Scene& s, const LampPlace& p, float side, float out = 0) {
    switch (p.face) {
        case Face::Front:
            return {side * (s.halfWidth - p.inset), p.y, s.front + out};
        case Face::Rear:
            return {side * (s.halfWidth - p.inset), p.y, s.rear - out};
        case Face::SideFront:
            return {side * (s.halfWidth + out), p.y, s.front - p.along};
        case Face::SideRear:
            return {side * (s.halfWidth + out), p.y, s.rear + p.along};
    }
    return {};
}

Vector3 Size(const LampPlace& p, float grow = 1) {
    const Vector3 v = p.size * grow;
    const bool side = p.face == Face::SideFront || p.face == Face::SideRear;
    return side ? Vector3{p.size.z, v.y, v.x} : Vector3{v.x, v.y, p.size.z};
}

// Dark glass of every lamp, lit only by the night until a lamp object shows over it.
void DarkGlass(Scene& s) {
    const auto clear = carparts::Paint("LampGlass", {0.30f, 0.32f, 0.35f, 1});
    const auto red = carparts::Paint("TailGlass", {0.28f, 0.04f, 0.04f, 1});
    const auto amber = carparts::Paint("IndicatorGlass", {0.30f, 0.18f, 0.04f, 1});
    const std::pair<const LampPlace*, const std::shared_ptr<Material>*> glass[] = {
        {&kHeadlamp, &clear}, {&kPositionLamp, &clear}, {&kFrontIndicator, &amber},
        {&kFogLamp, &clear},  {&kTailLamp, &red},       {&kRearIndicator, &amber},
        {&kTailCorner, &red}, {&kSideRepeater, &amber},
    };
    for (float side : {-1.0f, 1.0f})
        for (const auto& [place, material] : glass)
            Box("LampGlass", s.car, At(s, *place, side), Size(*place), *material);
}

// One lit lamp of a group: where, its colour, and its halo's size and strength.
struct LitLamp {
    const LampPlace* place;
    Color colour;
    float halo, haloAlpha;
    int layer = 1;  // how many kLitOut it stands out
};

// A group of lit lamps on both sides (or on `onlySide`), with the parts it made.
GameObject* LampGroup(Scene& s, const char* name, std::initializer_list<LitLamp> lamps,
                      std::vector<LampParts>* parts = nullptr, float onlySide = 0) {
    GameObject* group = GameObject::Create(name, s.car);
    for (float side : {-1.0f, 1.0f}) {
        if (onlySide != 0 && side != onlySide) continue;
        for (const LitLamp& l : lamps) {
            const LampParts p = Lamp(s, name, group->transform(),
                                     At(s, *l.place, side, kLitOut * static_cast<float>(l.layer)),
                                     Size(*l.place, kLitGrow), l.colour, l.halo, l.haloAlpha);
            if (parts) parts->push_back(p);
        }
    }
    return group;
}

// A pool of lamp light on the road ahead of the car's front (or behind its rear).
struct PoolShape {
    float start, length, nearWidth, farWidth, peak, alpha;
};

void AddPool(Scene& s, GameObject* group, const PoolShape& p, Color c, bool behind = false) {
    Pool("LightPool", group->transform(), {0, 0, behind ? s.rear - 0.1f : s.front},
         behind ? 180.0f : 0.0f,
         PoolMesh(p.start, p.length, p.nearWidth, p.farWidth, p.peak, p.alpha), c);
}

// The dipped beam's pool is short; the high beam's reaches far beyond it; the fog lamps'
// is wide and short.
const PoolShape kTailGlow{0, 2.5f, 1.6f, 2.6f, 0.2f, 0.22f};
const PoolShape kNearPool{0.3f, 9, 2.0f, 6.5f, 0.3f, 0.6f};
const PoolShape kFarPool{0.3f, 70, 2.0f, 13.0f, 0.22f, 0.75f};
const PoolShape kFogPool{0.1f, 8, 3.0f, 13.0f, 0.35f, 0.6f};
const Color kAmber{1.0f, 0.58f, 0.05f, 1};

IndicatorLamps* Indicators(Scene& s, float side, const char* name) {
    std::vector<LampParts> parts;
    GameObject* group = LampGroup(s, name,
                                  {{&kFrontIndicator, kAmber, 0.5f, 1},
                                   {&kSideRepeater, kAmber, 0.45f, 1},
                                   {&kRearIndicator, kAmber, 0.8f, 1}},
                                  &parts, side);
    auto* follow = s.root->gameObject()->AddComponent<IndicatorLamps>();
    follow->lamps = group;
    follow->lit = kAmber;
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
    view.camera->SetCullingMask(~(1 << kCarLabelLayer));

    Road(s.root);
    GameObject* car = BuildDisplayCar(s.model);
    car->transform()->SetParent(s.root, false);
    car->transform()->SetPosition(kNightCarPosition);
    s.car = car->transform();
    // The body label is a drive scene's option; at night its unlit panel would read as a lamp.
    for (const char* label : {"objTex", "CarTextCamera"})
        if (Transform* t = s.car->Find(label)) t->gameObject()->SetActive(false);
    DarkGlass(s);
    view.light_width = LampGroup(s, "light_width",
                                 {{&kPositionLamp, kPositionWhite, 0.35f, 0.55f},
                                  {&kTailLamp, kTailRed, 0.9f, 0.6f},
                                  {&kTailCorner, kTailRed, 0.6f, 0.6f}});
    AddPool(s, view.light_width, kTailGlow, kTailRed, true);
    view.light_near = LampGroup(s, "light_near", {{&kHeadlamp, kDippedWhite, 1.0f, 0.65f}});
    AddPool(s, view.light_near, kNearPool, kDippedWhite);
    view.light_far = LampGroup(s, "light_far", {{&kHeadlamp, kHighWhite, 1.8f, 0.8f, 2}});
    AddPool(s, view.light_far, kFarPool, kHighWhite);
    view.light_fog = LampGroup(s, "light_fog", {{&kFogLamp, kFogWhite, 0.9f, 0.6f}});
    AddPool(s, view.light_fog, kFogPool, kFogWhite);
    view.left = Indicators(s, -1, "Indicators_Left");
    view.right = Indicators(s, 1, "Indicators_Right");
    for (GameObject* lamp : {view.light_width, view.light_near, view.light_far, view.light_fog})
        lamp->SetActive(false);

    const auto at = [&](Vector3 local) { return s.car->TransformPoint(local); };
    view.probes[LightQuizNightView::kHeadlampLeft] = at(At(s, kHeadlamp, -1));
    view.probes[LightQuizNightView::kFogLampLeft] = at(At(s, kFogLamp, -1));
    view.probes[LightQuizNightView::kIndicatorRight] = at(At(s, kFrontIndicator, 1));
    view.probes[LightQuizNightView::kTailLampLeft] = at(At(s, kTailCorner, -1));
    view.probes[LightQuizNightView::kIndicatorLeft] = at(At(s, kSideRepeater, -1));
    view.probes[LightQuizNightView::kNearPool] = at({0, kPoolHeight, s.front + 4.5f});
    view.probes[LightQuizNightView::kFarPool] = at({0, kPoolHeight, s.front + 9.5f});
    view.probes[LightQuizNightView::kFogPool] = at({-2.0f, kPoolHeight, s.front + 3});
    return view;
}

}  // namespace content
