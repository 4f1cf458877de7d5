/*
 * Fits the car with its cameras, signal lamps, sound sources, door label, guide line and reference
 * marks. The builders hang objects under the car, placed from CarRigDimensions where its shape
 * matters, and put a game component on them or on the car itself; BuildCarRig runs six of them and
 * gathers the component pointers. Places are car-local, and `dims.origin` must enter a part's
 * place once: in its own position or in its parent's, not both. The mirror cameras and the left
 * mirror's marks take their place from the same MirrorView function, so they move together.
 */
#include "content/vehicle/CarRigBuilders.h"

#include "content/vehicle/DriverFigure.h"
#include "content/vehicle/MirrorView.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "game/course/KeEr_MarkPos.h"
#include "game/frame/CameraSetting.h"
#include "game/vehicle/AnimatorControl_KeSan.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarLight.h"
#include "game/vehicle/CarLine.h"
#include "game/vehicle/CarSouce.h"
#include "game/vehicle/CarText.h"
#include "game/vehicle/FirstCameraRotation.h"
#include "game/vehicle/MouseFollowRotation.h"

namespace content {

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialShading;
using engine::Transform;
using engine::Vector3;

namespace {

// Every camera of the car but the label camera leaves the label text out.
constexpr int kCarViewMask = ~(1 << kCarLabelLayer);
// What the car's cameras see above the horizon.
constexpr Color kSky{0x8C / 255.0f, 0xB4 / 255.0f, 0xD8 / 255.0f, 1};

GameObject* Child(Transform* parent, const char* name, Vector3 localPosition,
                  Vector3 localEuler = Vector3::zero()) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(localPosition);
    object->transform()->SetLocalEulerAngles(localEuler);
    return object;
}

// Gives a camera the mask and sky shared by the car's views. The mask set here is a default: the
// driver's camera replaces it afterwards with a narrower one. The camera is returned so that a
// caller can go on to its object and add more components.
Camera* AddCamera(GameObject* object, float fieldOfView, float nearClip) {
    auto* camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(fieldOfView);
    camera->SetNearClipPlane(nearClip);
    camera->SetCullingMask(kCarViewMask);
    camera->SetBackgroundColor(kSky);
    return camera;
}

std::shared_ptr<Material> GlowMaterial(const char* name, Color color) {
    auto material = std::make_shared<Material>(name, MaterialShading::Unlit);
    material->SetColor(color);
    return material;
}

// A box centred on `localPosition`, with `size` as its scale, so the parent should be unscaled for
// `size` to hold in metres. The reference marks are built with it too. The material is shared, not
// copied: recolouring it recolours each lamp that was given it.
GameObject* Lamp(Transform* parent, const char* name, Vector3 localPosition, Vector3 size,
                 const std::shared_ptr<Material>& material) {
    GameObject* lamp = engine::CreatePrimitive(engine::PrimitiveType::Box, name, parent);
    lamp->transform()->SetLocalPosition(localPosition);
    lamp->transform()->SetLocalScale(size);
    lamp->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return lamp;
}

// The source is created and returned even when Require gives an empty path; it then simply has no
// clip, and the caller's field is still set.
engine::AudioSource* Source(Transform* parent, const char* name, const char* clip, bool loop) {
    GameObject* object = GameObject::Create(name, parent);
    auto* source = object->AddComponent<engine::AudioSource>();
    const std::string path = engine::Assets::Require(clip);
    if (!path.empty()) source->SetClip(engine::AudioClip::LoadWav(path));
    source->SetLoop(loop);
    return source;
}

}  // namespace

CarCamera* BuildCarCameraRig(Transform* car, const CarRigDimensions& dims) {
    engine::ConstructionBatch batch;
    GameObject* rigObject = GameObject::Create("CarCamera", car);
    Transform* rig = rigObject->transform();
    const Vector3 o = dims.origin;
    const float halfLength = dims.length * 0.5f;

    // Driver's eye; the seat moves the camera under it.
    GameObject* first = Child(rig, "FirstPos", o + dims.eye);
    // The holder carries the place and the camera sits at zero inside it, so the camera's own turn
    // stays free for FirstCameraRotation while the seat moves the holder.
    GameObject* firstCamera = Child(first->transform(), "Camera_First", Vector3::zero());
    // It sits in the driver's head, so it leaves the head out.
    AddCamera(firstCamera, 60.0f, 0.05f)->SetCullingMask(kCarViewMask & ~(1 << kDriverHeadLayer));
    // The three views keep a 16:9 picture on any screen; mirrors and pictures have targets.
    firstCamera->AddComponent<CameraSetting>();
    firstCamera->AddComponent<FirstCameraRotation>();

    // Behind and above the car, looking along it.
    GameObject* second =
        Child(rig, "SecondPos", o + Vector3(0, dims.height + 1.4f, -halfLength - 3.5f),
              Vector3(15.0f, 0, 0));
    AddCamera(Child(second->transform(), "Camera_Second", Vector3::zero()), 60.0f, 0.1f)
        ->gameObject()
        ->AddComponent<CameraSetting>();

    // The orbit view: placed round the car by its controller from its start angles.
    GameObject* top = Child(rig, "TopPos", Vector3::zero(), Vector3(30.0f, 0, 0));
    auto* orbit = top->AddComponent<MouseFollowRotation>();
    orbit->target = car;
    AddCamera(Child(top->transform(), "Camera_Top", Vector3::zero()), 60.0f, 0.1f)
        ->gameObject()
        ->AddComponent<CameraSetting>();

    // Settlement picture: the car from behind and above.
    GameObject* settlement = Child(rig, "Camera_JieSuan", o + Vector3(0, 7.5f, -halfLength - 4.5f),
                                   Vector3(45.0f, 0, 0));
    // The 45 degree pitch ties height to distance: the view's centre line comes down to the
    // origin's height 7.5 m ahead of the camera. For a 4.5 m car the camera is at z = -2.25 - 4.5
    // = -6.75, so it aims at z = 0.75, near the car's middle. Change the height or the setback and
    // the aim moves along the car.
    AddCamera(settlement, 50.0f, 0.3f);

    // Mirror cameras look back from the mirror housings; their own turn is the adjustment.
    const Vector3 holderTurn(0, MirrorView::kHolderYaw, 0);
    // HolderPosition's result is used as a car-local place that already contains `dims.origin`, so
    // `o` is not added here as it is for the other views.
    GameObject* left = Child(rig, "LeftPos", MirrorView::HolderPosition(dims, true), holderTurn);
    AddCamera(Child(left->transform(), "Camera_L", Vector3::zero()), MirrorView::kFieldOfView,
              MirrorView::kNearClip);
    GameObject* right = Child(rig, "RightPos", MirrorView::HolderPosition(dims, false), holderTurn);
    AddCamera(Child(right->transform(), "Camera_R", Vector3::zero()), MirrorView::kFieldOfView,
              MirrorView::kNearClip);

    // The component goes on last, when the holders and cameras already stand under the rig. No
    // references are handed to it here, so the object names above are the only link this builder
    // leaves.
    return rigObject->AddComponent<CarCamera>();
}

CarLight* BuildCarLights(Transform* car, const CarRigDimensions& dims) {
    engine::ConstructionBatch batch;
    GameObject* group = GameObject::Create("CarLights", car);
    Transform* lights = group->transform();
    const Vector3 o = dims.origin;
    // The lamp's centre is 0.12 m in from the side and the lamp is 0.16 m wide, so its outer edge
    // stays 0.04 m inside the body's width.
    const float x = dims.width * 0.5f - 0.12f;
    // Half the lamp's 0.06 m depth, so its outer face lies flush with the car's end: for a 4.5 m
    // car the centre is at 2.22 and the lamp reaches from 2.19 to 2.25. The rear lamps use the
    // same distance negated.
    const float front = dims.length * 0.5f - 0.03f;
    const float lampY = dims.height * 0.5f;
    const Vector3 lampSize(0.16f, 0.06f, 0.06f);
    auto amber = GlowMaterial("SignalLamp", Color(1.0f, 0.62f, 0.05f, 1.0f));
    auto arrow = GlowMaterial("SignalArrow", Color(0.2f, 1.0f, 0.3f, 1.0f));

    // Each side: the corner lamps of the body and the arrow on the instrument panel.
    GameObject* left = Child(lights, "light_l", o);
    Lamp(left->transform(), "Lamp_Front", Vector3(-x, lampY, front), lampSize, amber);
    Lamp(left->transform(), "Lamp_Rear", Vector3(-x, lampY + 0.15f, -front), lampSize, amber);
    GameObject* right = Child(lights, "light_r", o);
    Lamp(right->transform(), "Lamp_Front", Vector3(x, lampY, front), lampSize, amber);
    Lamp(right->transform(), "Lamp_Rear", Vector3(x, lampY + 0.15f, -front), lampSize, amber);

    // The arrows hang directly under `lights`, which has no offset, so `o` is added here; the body
    // lamps get it from their light_l and light_r parents. Being outside those groups, the arrows
    // are switched separately from the lamps.
    const Vector3 cluster = o + dims.eye + Vector3(0, -0.2f, 0.55f);
    const Vector3 arrowSize(0.03f, 0.015f, 0.005f);
    Lamp(lights, "obj_light_l", cluster + Vector3(-0.08f, 0, 0), arrowSize, arrow);
    Lamp(lights, "obj_light_r", cluster + Vector3(0.08f, 0, 0), arrowSize, arrow);

    auto* light = car->gameObject()->AddComponent<CarLight>();
    light->light_l = left;
    // Looked up by the names given to Lamp above. The result is used without a null check, so
    // rename both places together.
    light->obj_light_l = lights->Find("obj_light_l")->gameObject();
    light->light_r = right;
    light->obj_light_r = lights->Find("obj_light_r")->gameObject();
    return light;
}

// Each sound has a source on its own child object, so one can play or stop without cutting off
// another. The signal tick and the engine loop until stopped; the horn, hand brake and accelerator
// play through once.
CarSouce* BuildCarSounds(Transform* car) {
    engine::ConstructionBatch batch;
    GameObject* object = GameObject::Create("CarSouce", car);
    Transform* t = object->transform();
    auto* sounds = object->AddComponent<CarSouce>();
    sounds->lightSouce = Source(t, "lightSouce", "sounds/signal_tick.wav", true);
    sounds->hornsSouce = Source(t, "hornsSouce", "sounds/horn.wav", false);
    sounds->yinqinSouce = Source(t, "yinqinSouce", "sounds/engine.wav", true);
    sounds->shoushaSouce = Source(t, "shoushaSouce", "sounds/handbrake.wav", false);
    sounds->youmenSouce = Source(t, "youmenSouce", "sounds/accelerator.wav", false);
    return sounds;
}

CarText* BuildCarLabel(Transform* car, const CarRigDimensions& dims) {
    engine::ConstructionBatch batch;
    const Vector3 o = dims.origin;

    // A panel on each front door, facing out.
    GameObject* label = Child(car, "objTex", o);
    // One material serves both door panels, so a texture set on it shows on the left and the right
    // alike.
    auto panelMaterial = std::make_shared<Material>("CarLabel", MaterialShading::Unlit);
    panelMaterial->SetTransparent(true);
    // The panels stand 5 mm outside the body's width; level with the door skin, the two surfaces
    // would flicker against each other.
    const float side = dims.width * 0.5f + 0.005f;
    const float doorY = dims.height * 0.45f;
    const float doorZ = 0.3f;
    const Vector3 panelSize(0.7f, 0.7f, 1.0f);
    struct Panel {
        const char* name;
        float x, yaw;
    };
    // Yaw 90 turns the left quad's +Z to the car's +X, towards the cabin, so the face seen from
    // outside is its -Z side; the right quad mirrors this with -90.
    for (const Panel& p : {Panel{"objTex_L", -side, 90.0f}, Panel{"objTex_R", side, -90.0f}}) {
        GameObject* quad =
            engine::CreatePrimitive(engine::PrimitiveType::Quad, p.name, label->transform());
        quad->transform()->SetLocalPosition(Vector3(p.x, doorY, doorZ));
        quad->transform()->SetLocalEulerAngles(Vector3(0, p.yaw, 0));
        quad->transform()->SetLocalScale(panelSize);
        quad->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(panelMaterial);
    }

    // The label text, filmed well below the car where no other view looks.
    GameObject* cameraObject = Child(car, "CarTextCamera", o + Vector3(0, -50.0f, 0));
    // Set up by hand because AddCamera's settings are the opposite of what is needed: its mask
    // leaves out the label layer and its background is an opaque sky. The text hangs 1 m ahead,
    // between the clip planes at 0.1 and 5.
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.5f);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(5.0f);
    camera->SetCullingMask(1 << kCarLabelLayer);
    // Zero alpha leaves the picture clear round the letters, which the transparent panel material
    // needs to show the door between them.
    camera->SetBackgroundColor(Color(0, 0, 0, 0));
    camera->SetDepth(-10.0f);
    GameObject* textObject = Child(cameraObject->transform(), "CarTextLabel", Vector3(0, 0, 1.0f));
    textObject->SetLayer(kCarLabelLayer);
    auto* text = textObject->AddComponent<engine::TextMesh>();
    text->SetText(kCarLabelText);
    text->SetCharacterSize(0.3f);
    text->SetColor(Color(0.85f, 0.1f, 0.1f, 1.0f));

    auto* carText = car->gameObject()->AddComponent<CarText>();
    carText->cameraText = camera;
    carText->objTex = label;
    return carText;
}

std::shared_ptr<Material> BuildCarLineMaterial() {
    // Solid edges and a faint band between them; u runs across the ribbon.
    auto texture = std::make_shared<engine::Texture2D>(16, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x) {
            // Two texels of the sixteen at each side, so each solid edge takes an eighth of the
            // ribbon's width and the faint band the remaining three quarters.
            const bool edge = x < 2 || x >= 14;
            texture->SetPixel(x, y,
                              engine::Color32{255, 214, 0, static_cast<uint8_t>(edge ? 230 : 60)});
        }
    texture->Apply();
    auto material = std::make_shared<Material>("CarLine", MaterialShading::Unlit);
    material->SetTexture(Material::kBaseMap, texture);
    material->SetTransparent(true);
    material->SetTwoSided(true);
    material->SetRenderQueue(Material::kTransparentQueue);
    return material;
}

CarLine* BuildCarLine(Transform* car) {
    engine::ConstructionBatch batch;
    auto* line = car->gameObject()->AddComponent<CarLine>();
    line->_mat = BuildCarLineMaterial();
    return line;
}

// Works out the marks' places without creating anything. The results are car-local with
// `dims.origin` included; a caller placing them under a parent that already stands at the origin
// must subtract it, as BuildCarMarks does.
CarMarkPlaces MarkPlaces(const CarRigDimensions& dims) {
    const float halfWidth = dims.width * 0.5f;
    const float halfLength = dims.length * 0.5f;
    // The bonnet's top and the windscreen's foot, as the driver sees them.
    const float bonnet = 0.97f;
    // Follows the car's length: 4.5 m gives 1.125 - 0.2 = 0.925 ahead of the origin. The bonnet
    // height, by contrast, is fixed and does not follow `dims.height`.
    const float screenFoot = dims.length * 0.25f - 0.2f;
    // The left mirror's lower edge, under its camera.
    const float mirrorFoot = 0.08f;
    const Vector3 o = dims.origin, eye = dims.eye;
    CarMarkPlaces p;
    p.steer = o + eye + Vector3(0, -0.22f, 0.42f);
    p.yugua = o + Vector3(eye.x, bonnet, screenFoot);
    p.frontL = o + Vector3(-halfWidth + 0.05f, bonnet, halfLength - 0.1f);
    p.grassL = MirrorView::HolderPosition(dims, true) - Vector3(0, mirrorFoot, 0);
    p.carHead = o + Vector3(0, bonnet, halfLength - 0.05f);
    p.carL = o + Vector3(-halfWidth - 0.005f, bonnet, 0);
    return p;
}

KeEr_MarkPos* BuildCarMarks(Transform* car, const CarRigDimensions& dims) {
    engine::ConstructionBatch batch;
    GameObject* group = Child(car, "MarkPos", dims.origin);
    Transform* marks = group->transform();
    auto paint = GlowMaterial("ReferenceMark", Color(1.0f, 0.25f, 0.1f, 1.0f));
    // The group stands at `origin`: the places less it.
    CarMarkPlaces p = MarkPlaces(dims);
    // Edits the local copy in place through pointers. A place added to CarMarkPlaces and drawn
    // below must join this list, or its mark will be off by `origin`.
    for (Vector3* v : {&p.steer, &p.yugua, &p.frontL, &p.grassL, &p.carHead, &p.carL})
        *v = *v - dims.origin;
    const float dot = 0.04f, line = 0.02f;
    Lamp(marks, "mark_steer", p.steer, Vector3(dot, dot, 0.01f), paint);
    Lamp(marks, "mark_yugua_L", p.yugua, Vector3(dot, 0.01f, dot), paint);
    Lamp(marks, "mark_front_L", p.frontL, Vector3(dot, 0.01f, dot), paint);
    Lamp(marks, "line_grass_L", p.grassL, Vector3(0.2f, line, line), paint);
    // Stops 0.05 m short of each side. Its left end therefore shares its x with mark_front_L,
    // which sits 0.05 m further back.
    Lamp(marks, "line_carHead", p.carHead, Vector3(dims.width - 0.1f, 0.01f, line), paint);
    Lamp(marks, "line_car_L", p.carL, Vector3(0.01f, line, dims.length - 0.2f), paint);
    // Stands at the same place as line_grass_L: a 0.04 m cube at the middle of the 0.2 m bar,
    // thick enough to show round the 0.02 m line.
    Lamp(marks, "mark_grass_L", p.grassL, Vector3(dot, dot, dot), paint);
    return group->AddComponent<KeEr_MarkPos>();
}

// Not part of BuildCarRig: it takes the car's body rather than the car, and the caller has to run
// it separately.
AnimatorControl_KeSan* BuildCarDriver(Transform* carBody) {
    return carBody->gameObject()->AddComponent<AnimatorControl_KeSan>();
}

// Run it once per car: nothing checks for an existing rig, so a second call would add a second set
// of objects and components. The six builders do not read each other's results, but those that
// take `dims` need the same values for mirrors, lamps and marks to agree. The returned pointers do
// not own the components, which live with the car's objects.
CarRig BuildCarRig(Transform* car, const CarRigDimensions& dims) {
    engine::ConstructionBatch batch;
    CarRig rig;
    rig.carCamera = BuildCarCameraRig(car, dims);
    rig.carLight = BuildCarLights(car, dims);
    rig.carSouce = BuildCarSounds(car);
    rig.carText = BuildCarLabel(car, dims);
    rig.carLine = BuildCarLine(car);
    rig.markPos = BuildCarMarks(car, dims);
    return rig;
}

}  // namespace content
