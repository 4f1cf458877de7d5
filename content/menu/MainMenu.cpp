/*
 * Assembles the menu scene and hands back pointers to its parts. BuildMainMenu makes the host
 * contact, the canvas with its panels and wait cover, then the preview stage, and wires them
 * through public fields. The UI controller gets the panels, the car-choice panel gets the display
 * cars, and the menu controller, made last, gets the UI, the host contact and the stage camera.
 */
#include "content/menu/MainMenu.h"

#include "content/menu/MenuLook.h"
#include "content/menu/MenuSprites.h"
#include "content/vehicle/DisplayCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/frame/AppUtil.h"
#include "game/frame/GameController.h"
#include "game/frame/UICotroller_Main.h"
#include "game/frame/UI_Panel_CarChange.h"
#include "game/frame/UI_Panel_CarSetting.h"
#include "game/frame/UI_Panel_Change.h"
#include "game/frame/UI_Panel_SceneChange.h"

using namespace engine;

namespace content {

namespace {

// The stage stands where nothing else of the menu is; the camera films it from the front
// right, a little above, as a showroom picture.
constexpr Vector3 kCameraPosition{4.4f, 1.9f, 5.8f};
// Aims 0.55 above the floor, not at it, from about 7.4 units away.
constexpr Vector3 kCameraLookAt{0, 0.55f, 0};
constexpr float kCameraFieldOfView = 34;
constexpr float kTurntableRadius = 3.4f;
const Color kStageSky = Color::FromBytes(0xDC, 0xE6, 0xF2);

// Each call makes a new material, so tinting the floor cannot recolour the turntable.
std::shared_ptr<Material> Lit(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

GameObject* WaitCover(RectTransform* canvas) {
    RectTransform* cover = FillRect("Panel_Wait", canvas);
    auto* dim = cover->gameObject()->AddComponent<Image>();
    dim->SetColor(kMenuColors.dim);  // takes every touch while the menu waits
    // Large enough to read in portrait too, where the canvas's 1920 units span a narrow screen.
    RectTransform* card = PlaceRect("Card", cover, {0.5f, 0.5f}, {0, 0}, {1000, 380});
    AddImage(card, MenuArt().waitCard);
    // The spinner covers y 10 to 130 and the words -135 to -45, both inside the card's 190 either
    // way.
    AddImage(PlaceRect("Spinner", card, {0.5f, 0.5f}, {0, 70}, {120, 120}), MenuArt().spinner);
    AddLabel(PlaceRect("Text", card, {0.5f, 0.5f}, {0, -90}, {940, 90}), "正在连接，请稍候", 60,
             kMenuColors.text);
    return cover->gameObject();
}

}  // namespace

// Appends to cars in the order of CarModels(), without clearing the vector first, and returns the
// stage's camera.
Camera* BuildPreviewStage(std::vector<GameObject*>& cars) {
    GameObject* stage = GameObject::Create("PreviewStage");
    GameObject* sun = GameObject::Create("StageLight", stage->transform());
    sun->transform()->SetEulerAngles({45, -35, 0});
    sun->AddComponent<Light>();
    GameObject* floor = CreatePrimitive(PrimitiveType::Plane, "Floor", stage->transform());
    floor->transform()->SetLocalScale({6, 1, 6});
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Lit("StageFloor", Color::FromBytes(0xC6, 0xD2, 0xE0)));
    GameObject* table = CreatePrimitive(PrimitiveType::Cylinder, "Turntable", stage->transform());
    table->transform()->SetLocalPosition({0, 0.01f, 0});
    // The scale counts the whole width, so the radius is doubled: 3.4 gives 6.8.
    table->transform()->SetLocalScale({2 * kTurntableRadius, 0.01f, 2 * kTurntableRadius});
    table->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Lit("Turntable", Color::FromBytes(0xF4, 0xF7, 0xFB)));

    GameObject* cameraObject = GameObject::Create("camera_jiesuan", stage->transform());
    // Position comes first, because LookAt works out the turn from where the camera stands.
    cameraObject->transform()->SetPosition(kCameraPosition);
    cameraObject->transform()->LookAt(kCameraLookAt);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(kCameraFieldOfView);
    camera->SetBackgroundColor(kStageSky);

    for (int i = 0; i < kCarModelCount; ++i) {
        GameObject* car = BuildDisplayCar(CarModels()[static_cast<size_t>(i)]);
        car->transform()->SetParent(stage->transform());
        car->transform()->SetLocalPosition({0, 0.02f, 0});
        // The cars share one spot, so only one should be active at a time; model 0 starts.
        car->SetActive(i == 0);
        cars.push_back(car);
    }
    return camera;
}

MainMenu BuildMainMenu() {
    // Declared first, so it stays alive until the function returns and spans all the making and
    // wiring below.
    ConstructionBatch batch;
    MainMenu menu;
    MenuArt();  // painted once, before the first panel needs a picture

    menu.appUtil = GameObject::Create(std::string(AppUtil::kObjectName))->AddComponent<AppUtil>();

    RectTransform* canvas = MakeMenuCanvas("Canvas");
    menu.subjects = BuildSubjectPanel(canvas);
    menu.items = BuildItemPanel(canvas);
    menu.cars = BuildCarChoicePanel(canvas);
    menu.settings = BuildCarSettingsPanel(canvas);
    // Comes after the four panels, so the cover is the canvas's last child, the place for
    // something that must lie over its siblings.
    menu.wait = WaitCover(canvas);

    menu.ui = canvas->gameObject()->AddComponent<UICotroller_Main>();
    menu.ui->uI_Panel_SceneChange = menu.subjects;
    menu.ui->uI_Panel_Change = menu.items;
    menu.ui->uI_Panel_CarChange = menu.cars;
    menu.ui->uI_Panel_CarSetting = menu.settings;
    menu.ui->uiPanelWait = menu.wait;

    menu.previewCamera = BuildPreviewStage(menu.previewCars);
    // Keeps the models' order, so an index means the same car here, in previewCars and in the
    // Btn_car names.
    for (GameObject* car : menu.previewCars)
        menu.cars->carList.emplace_back(car);

    menu.controller = GameObject::Create("GameController")->AddComponent<GameController>();
    menu.controller->ui_Main = menu.ui;
    menu.controller->appUtil = menu.appUtil;
    menu.controller->camera_jiesuan = menu.previewCamera;
    return menu;
}

}  // namespace content
