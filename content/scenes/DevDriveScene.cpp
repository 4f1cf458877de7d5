/*
 * Sets up a drive in two stages. The builder writes the drive's settings into the GameInfo store,
 * creates the light, the road, the canvas with two mirror holders and the cockpit, and hands the
 * widgets to a DevDriveStart component. Its Start then makes the car from a template, announces
 * the stored settings and joins the car's cameras to the mirror pictures. The store is what the
 * two stages share, so it must be filled before the cockpit is built and before Start runs.
 */
#include "content/scenes/DevDriveScene.h"

#include <memory>
#include <string>

#include "content/menu/MenuLook.h"
#include "content/ui/UiKit.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarText.h"

using namespace engine;

namespace content {

namespace {

// A mirror holder at a top corner: a frame, and in it "mask"/"RawImage" showing the middle
// band of the square mirror picture, turned left for right as a mirror shows it.
RawImage* MirrorHolder(const char* name, Transform* canvas, bool left) {
    RectTransform* holder =
        PlaceRect(name, canvas, {left ? 0.0f : 1.0f, 1}, {left ? 30.0f : -30.0f, -30}, {440, 236});
    auto* frame = holder->gameObject()->AddComponent<Image>();
    frame->SetColor(Color{0.08f, 0.08f, 0.09f, 0.9f});
    frame->SetRaycastTarget(false);
    RectTransform* mask = FillRect("mask", holder, 8);
    mask->gameObject()->AddComponent<RectMask2D>();
    auto* raw = FillRect("RawImage", mask, 0)->gameObject()->AddComponent<RawImage>();
    // The negative width makes u run from 1 down to 0, which flips the picture; v runs from 0.25
    // to 0.75, so the top and bottom quarters are left out.
    raw->SetUvRect({1, 0.25f, -1, 0.5f});
    raw->SetRaycastTarget(false);
    return raw;
}

}  // namespace

void DevDriveStart::Start() {
    GameInfo* info = GameInfo::Instance();
    TemplateRegistry& templates = Runtime::Current().templates();
    // The registry belongs to the runtime, not to this scene, so the templates may be there
    // already; the default model's name is the sign that they are.
    if (!templates.Has(CarTemplateName(kDefaultCarModel))) RegisterCarTemplates(templates);
    info->carNumb = kDefaultCarModel;
    GameObject* carObject = Instantiate(templates.Find(CarTemplateName(info->carNumb)),
                                        kDevStartPosition, Quaternion::identity());
    car = carObject->GetComponent<CarController>();
    // Without a controller the rest is skipped: no message goes out, the mirrors get no texture
    // and both pedal sets stay as they were built.
    if (!car) return;
    if (CarText* label = car->carText.get()) label->SetCarTextView();

    // One snapshot serves both the event and the pedal choice below, so the two agree on isC1;
    // with the builder's value of true the manual set shows and the automatic one is hidden.
    const CarMessage msg = CarMessage::FromStore(*info);
    EventTriggerExt::TriggerEvent(this, EventKeys::SetCarMsg, msg);

    if (CarCamera* rig = car->carCamera.get()) {
        if (mirrorLeft && rig->camera_left)
            mirrorLeft->SetTexture(rig->camera_left->targetTexture());
        if (mirrorRight && rig->camera_right)
            mirrorRight->SetTexture(rig->camera_right->targetTexture());
        for (Camera* c : rig->gameObject()->GetComponentsInChildren<Camera>(true))
            c->SetBackgroundColor(sky);
        rig->SetCameraType(view);
    }
    if (cockpit.manual) cockpit.manual->gameObject()->SetActive(msg.isC1);
    if (cockpit.automatic) cockpit.automatic->gameObject()->SetActive(!msg.isC1);
}

DevDriveScene BuildDevDriveScene() {
    ConstructionBatch batch;
    DevDriveScene scene;

    // A Subject 3 free drive with the manual car and the default mirrors and seat.
    GameInfo* info = GameInfo::Instance();
    info->isKeEr = false;
    info->modes = Mode::Training;
    info->isC1 = true;
    info->right_x = 5.4f;
    info->right_y = 9.4f;
    info->left_x = -5.4f;
    info->left_y = 9.4f;
    info->chair_x = 0;
    info->chair_y = 0;

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    scene.course = BuildDevRoad().course;

    // The driving screen over the car's view, laid out on the 1920 x 1080 reference.
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* canvas = canvasObject->transformAs<RectTransform>();
    RawImage* left = MirrorHolder("glasses_left", canvas, true);
    RawImage* right = MirrorHolder("glasses_right", canvas, false);
    CockpitWidgets cockpit = BuildCockpitWidgets(canvas, info->isC1);

    // Start reads these fields in the first frame, so they are filled here, before the builder
    // returns.
    scene.start = GameObject::Create("DevDrive")->AddComponent<DevDriveStart>();
    scene.start->mirrorLeft = left;
    scene.start->mirrorRight = right;
    scene.start->cockpit = cockpit;
    scene.start->sky = Color::FromBytes(0x8C, 0xB4, 0xD8);
    return scene;
}

}  // namespace content
