/*
 * Assembles a test ground and a simple car from primitive shapes, for scenes that add their own
 * driving component. One builder makes the ground, light, camera and canvas, another an obstacle,
 * the third the car; none calls another, and they agree only through the world origin and the
 * shared constants. Each returns plain pointers to what the scene needs next. The readout comes
 * back without a fill function and the wheel models without anything that moves them, so both are
 * left to the scene.
 */
#include "content/scenes/DevRigStage.h"

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace content {

namespace {

constexpr Color kSky{0.55f, 0.71f, 0.85f, 1};
// Marker blocks on the pad, this far apart, out to this distance from the origin.
constexpr float kMarkerStep = 20;
constexpr float kMarkerReach = 200;
constexpr float kMarkerSize = 0.4f;
// Camera to the front left of the origin, above, so that the front wheels show.
constexpr Vector3 kCameraAt{-7.0f, 4.5f, 3.5f};
constexpr Vector3 kLookAt{0, 0.4f, 0.8f};

constexpr float kMass = 1300;
constexpr float kSuspension = 0.2f;
constexpr float kWheelMass = 18;
// Grip as the game's car templates start with: full grip within a small slip.
constexpr float kGripSlip = 0.01f;
// Narrower than the track, so that the wheels stand out beside it.
constexpr Vector3 kBodySize{1.36f, 0.9f, 4.2f};
constexpr float kBodyClearance = 0.3f;
// The wheel centres lie 0.75 m from the middle, so a tyre spans 0.64 to 0.86 m; the body ends at
// 0.68 m, which leaves 0.18 m of tyre in view.
constexpr float kTyreWidth = 0.22f;
// Low in the body, as a real car's.
constexpr Vector3 kCenterOfMass{0, 0.45f, 0};

std::shared_ptr<Material> Paint(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

// The pose is relative to the parent, or to the world when the parent is null. The material is
// shared, not copied, so recolouring it later changes every block that was given it.
GameObject* Block(PrimitiveType type, const std::string& name, Transform* parent,
                  Vector3 localPosition, Vector3 scale, const std::shared_ptr<Material>& m,
                  Vector3 euler = {}) {
    GameObject* go = CreatePrimitive(type, name, parent);
    go->transform()->SetLocalPositionAndRotation(localPosition, Quaternion::Euler(euler));
    go->transform()->SetLocalScale(scale);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

}  // namespace

DevRigStage BuildDevRigStage(Vector2 readoutSize) {
    ConstructionBatch batch;
    DevRigStage stage;

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    GameObject* pad = CreatePrimitive(PrimitiveType::Plane, "Pad");
    // The plane primitive is 10 units wide, so a scale of 120 gives the 1200 m pad.
    pad->transform()->SetLocalScale({kDevRigPadSize * 0.1f, 1, kDevRigPadSize * 0.1f});
    pad->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Paint("PadConcrete", Color::FromBytes(0x8E, 0x90, 0x8C)));
    // The collider has its own unscaled object, so its size is in metres as written. It is 1 m
    // thick and centred at y = -0.5, which puts its top at y = 0, level with the visible plane.
    GameObject* solid = GameObject::Create("PadCollider");
    solid->transform()->SetPosition({0, -0.5f, 0});
    solid->AddComponent<BoxCollider>()->SetSize({kDevRigPadSize, 1, kDevRigPadSize});

    Transform* markers = GameObject::Create("PadMarkers")->transform();
    auto paint = Paint("PadMarker", Color::FromBytes(0xE8, 0xA0, 0x30));
    for (float x = -kMarkerReach; x <= kMarkerReach; x += kMarkerStep)
        for (float z = -kMarkerReach; z <= kMarkerReach; z += kMarkerStep) {
            // The steps are whole numbers that a float holds exactly, so the comparison with 0 is
            // reliable. Each axis has 21 positions from -200 to 200, which makes 441 less this
            // one, or 440 markers.
            if (x == 0 && z == 0) continue;  // the rig stands there
            Block(PrimitiveType::Box, "Marker", markers, {x, kMarkerSize * 0.5f, z},
                  Vector3::one() * kMarkerSize, paint);
        }

    GameObject* eye = GameObject::Create("RigCamera");
    eye->transform()->SetPosition(kCameraAt);
    // LookAt turns the camera from where it stands, so the position has to be set first.
    eye->transform()->LookAt(kLookAt);
    stage.camera = eye->AddComponent<Camera>();
    stage.camera->SetBackgroundColor(kSky);

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    stage.canvas = canvasObject->transformAs<RectTransform>();
    stage.readout = DevReadout::Build(stage.canvas, 0, readoutSize);
    return stage;
}

GameObject* BuildDevRigBox() {
    // The 1.5 m cube rests on the pad with its centre at y = 0.75. The distance ahead is also to
    // its centre, so the near face is at z = 4.25.
    GameObject* box =
        Block(PrimitiveType::Box, "RayBox", nullptr, {0, 0.75f, kDevRigBoxAhead},
              {1.5f, 1.5f, 1.5f}, Paint("RayBox", Color::FromBytes(0xB0, 0x40, 0x38)));
    box->AddComponent<BoxCollider>();
    return box;
}

// Without a body, car.body and the four entries of car.wheels stay null, so callers that pass
// false must not use them; models, spins and centerOfMass are filled either way.
DevRigCar BuildDevRigCar(bool withBody) {
    ConstructionBatch batch;
    DevRigCar car;
    car.root = GameObject::Create("RigCar");
    Transform* root = car.root->transform();
    if (withBody) {
        car.body = car.root->AddComponent<Rigidbody>();
        car.body->SetMass(kMass);
        car.body->SetCenterOfMass(kCenterOfMass);
    }
    car.centerOfMass = GameObject::Create("CenterOfMass", root)->transform();
    car.centerOfMass->SetLocalPosition(kCenterOfMass);

    // 0.3 + 0.45 gives a centre at 0.75, so the body reaches from 0.3 to 1.2 m; the cab, centred
    // 0.6 higher, starts at 1.1 and sinks 0.1 m into it.
    const float bodyY = kBodyClearance + kBodySize.y * 0.5f;
    GameObject* shell = Block(PrimitiveType::Box, "Body", root, {0, bodyY, 0}, kBodySize,
                              Paint("RigBody", Color::FromBytes(0x3A, 0x6E, 0xA5)));
    shell->SetTag("car");
    shell->AddComponent<BoxCollider>();
    // A darker cab at the front, so the heading reads at a glance.
    Block(PrimitiveType::Box, "Cab", root, {0, bodyY + 0.6f, 0.3f}, {1.2f, 0.5f, 1.6f},
          Paint("RigCab", Color::FromBytes(0x24, 0x2C, 0x38)));

    auto tyre = Paint("RigTyre", Color::FromBytes(0x1E, 0x1E, 0x20));
    auto rim = Paint("RigRim", Color::FromBytes(0xC8, 0xC8, 0xCC));
    const char* names[4] = {"F_L", "F_R", "B_L", "B_R"};
    for (int i = 0; i < 4; ++i) {
        // Even indices are left and the first two are front: wheel 0 gets x = -0.75, z = 1.3 and
        // wheel 3 gets x = 0.75, z = -1.3, in the order DevRigCar promises.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * DevRigCar::kTrack * 0.5f;
        const float z = (i < 2 ? 0.5f : -0.5f) * DevRigCar::kWheelBase;
        const float r = DevRigCar::kWheelRadius;
        if (withBody) {
            GameObject* w = GameObject::Create(std::string("wheel_") + names[i], root);
            w->SetTag(w->name());
            // Attached so that the car stands with its root on the ground at mid travel.
            w->transform()->SetLocalPosition({x, r + kSuspension * 0.5f, z});
            // The wheel centre can travel from y = 0.43 down to 0.23; halfway is 0.33, the radius,
            // where the tyre just touches the pad.
            auto* wc = w->AddComponent<WheelCollider>();
            wc->SetRadius(r);
            wc->SetMass(kWheelMass);
            wc->SetSuspensionDistance(kSuspension);
            // The curve is a copy, so it must be set back after the change; its other values keep
            // their defaults.
            WheelFrictionCurve f = wc->forwardFriction();
            f.extremumSlip = kGripSlip;
            wc->SetForwardFriction(f);
            WheelFrictionCurve s = wc->sidewaysFriction();
            s.extremumSlip = kGripSlip;
            wc->SetSidewaysFriction(s);
            car.wheels[static_cast<size_t>(i)] = wc;
        }
        // The model hangs from the root, not from the wheel collider, so it does not follow the
        // suspension or steering by itself. It starts with the tyre resting on the pad.
        Transform* model =
            GameObject::Create(std::string("WheelModel_") + names[i], root)->transform();
        model->SetLocalPosition({x, r, z});
        // A separate node for rolling lets the model be placed and steered without disturbing the
        // spin angle.
        Transform* spin = GameObject::Create("Spin", model)->transform();
        // The cylinder primitive stands along Y; turned about Z it lies along the axle.
        Block(PrimitiveType::Cylinder, "Tyre", spin, {}, {2 * r, kTyreWidth * 0.5f, 2 * r}, tyre,
              {0, 0, 90});
        // The spoke lies on the outer face, from 0.11 to 0.13 m off the wheel's centre, and shows
        // the turning that a plain round tyre would hide.
        Block(PrimitiveType::Box, "Spoke", spin, {side * (kTyreWidth * 0.5f + 0.01f), 0, 0},
              {0.02f, 1.6f * r, 0.1f}, rim);
        car.models[static_cast<size_t>(i)] = model;
        car.spins[static_cast<size_t>(i)] = spin;
    }
    return car;
}

}  // namespace content
