/*
 * Assembles the Subject 3 drive scene in dependency order. Empty item parents and a pose parent
 * come first, the course builder receives them, and the item builders then attach their components
 * to the named children. Cameras and the interface follow, and the controller comes near the end
 * because it is handed pointers to nearly all of these. A separate, simpler course builder lays
 * only the development road and a row of start poses, using none of the item objects.
 */
#include "content/scenes/KeMuSanScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/cockpit/InDrivePanels.h"
#include "content/course/DevRoad.h"
#include "content/course/KeSanCourse.h"
#include "content/scenes/DriveSceneKit.h"
#include "content/scenes/KeSanItems.h"
#include "content/scenes/KeSanQuizItems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "game/course/Rotate.h"
#include "game/course/SceneCamera.h"
#include "game/course/SceneLineControl.h"
#include "game/course/SceneText.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace content {

namespace {

// The kerb lane of the northbound carriageway, and the pose stations along it.
constexpr float kKerbLaneX = (kDevMainLanes - 0.5f) * kDevLaneWidth;
// Poses 0 to 3 form the first group, from kDevRoadStart + 10 to kDevRoadStart + 46. The remaining
// twelve form the second, from z 25 to 25 + 11 * 12 = 157.
constexpr int kSouthPoses = 4;
constexpr float kSouthFirstZ = kDevRoadStart + 10;
constexpr float kNorthFirstZ = 25;
constexpr float kPoseSpacing = 12;

// Takes the middle of the box's underside rather than its centre, so callers can stand things on
// the ground or on each other by giving a height. The position is set in world space but the size
// as local scale, so the size holds only under an unscaled parent.
GameObject* Block(const char* name, Transform* parent, Vector3 foot, Vector3 size,
                  const std::shared_ptr<Material>& m) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box, name, parent);
    go->transform()->SetPosition({foot.x, foot.y + size.y * 0.5f, foot.z});
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

// World text facing the road from the west (read by a camera looking west).
TextMesh* RoadText(const char* name, Transform* parent, Vector3 at, float size, Color c,
                   TextAnchor anchor) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, -90, 0));
    auto* text = go->AddComponent<TextMesh>();
    text->SetCharacterSize(size);
    text->SetColor(c);
    text->SetAnchor(anchor);
    return text;
}

// A school building west of the road with the product name on its storeys, and a long
// billboard wall behind the roadside with the name repeated along three bands.
SceneText* BuildBillboards(Transform* parent) {
    // The plane shared by both east faces: the building is 12 wide about x -37 and the wall 1 wide
    // about x -31.5, so each ends at -31. The labels sit at -30.95, just clear of the surface;
    // moving them onto the plane would make them fight with it for depth.
    constexpr float kWallX = -31;
    constexpr float kBuildingZ = 150;
    Block("SchoolBuilding", parent, {kWallX - 6, 0, kBuildingZ}, {12, 16, 24},
          Paint("BuildingWhite", Color::FromBytes(0xE8, 0xE4, 0xDA)));
    Block("BillboardWall", parent, {kWallX - 0.5f, 0, 30}, {1, 7, 200},
          Paint("BillboardBlue", Color::FromBytes(0x1F, 0x4E, 0x8C)));
    GameObject* holder = GameObject::Create("SceneText", parent);
    Transform* t = holder->transform();
    const Color gold{1, 0.85f, 0.3f, 1};
    const Color white{1, 1, 1, 1};
    // SceneText gets pointers to the five labels, which are created here with size, colour and
    // anchor but no words.
    auto* billboards = holder->AddComponent<SceneText>();
    billboards->text_lou1 = RoadText("text_lou1", t, {kWallX + 0.05f, 13, kBuildingZ}, 2.2f, gold,
                                     TextAnchor::MiddleCenter);
    billboards->text_lou2 = RoadText("text_lou2", t, {kWallX + 0.05f, 8, kBuildingZ}, 2.2f, gold,
                                     TextAnchor::MiddleCenter);
    // The wall is 200 long about z 30, so it runs from -70 to 130 and ends before the building,
    // which begins at 138. This start must follow if the wall's centre or length changes; the
    // three bands are staggered from it by 4 each.
    const float wallStart = 30 - 100;
    billboards->text_1 = RoadText("text_1", t, {kWallX + 0.05f, 5.6f, wallStart}, 1.0f, white,
                                  TextAnchor::MiddleLeft);
    billboards->text_2 = RoadText("text_2", t, {kWallX + 0.05f, 3.8f, wallStart + 4}, 0.8f, gold,
                                  TextAnchor::MiddleLeft);
    billboards->text_3 = RoadText("text_3", t, {kWallX + 0.05f, 2.0f, wallStart + 8}, 0.8f, white,
                                  TextAnchor::MiddleLeft);
    return billboards;
}

// A sign turning on a post beside the start of the road.
void BuildSpinningSign(Transform* parent) {
    constexpr Vector3 kFoot{12.8f, 0, kDevJunctionZ - 22};
    Block("SignPost", parent, kFoot, {0.2f, 4, 0.2f},
          Paint("SignPost", Color::FromBytes(0x60, 0x64, 0x6A)));
    // The sign's foot is at the post's top, height 4. Only the sign gets Rotate, and as it is a
    // sibling of the post, the post stays still.
    GameObject* sign = Block("Sign", parent, {kFoot.x, 4, kFoot.z}, {2.4f, 1.2f, 0.25f},
                             Paint("SignFace", Color::FromBytes(0xF2, 0xB1, 0x1B)));
    sign->AddComponent<Rotate>();
}

// Appends K names for an inclusive range, keeping what is already in the list. With "None" first
// and 302 to 317, "None" is entry 0, K302 entry 1 and K317 entry 16, so an item's index is its
// number less 301.
std::vector<std::string> Names(std::vector<std::string> first, int from, int to) {
    for (int k = from; k <= to; ++k) {
        std::string name = "K";
        name += std::to_string(k);
        first.push_back(std::move(name));
    }
    return first;
}

}  // namespace

void BuildKeMuSanPlaceholderCourse(const KeMuSanCourseParents& parents) {
    BuildDevRoad(parents.course);
    for (int i = 0; i < kKeSanPoses; ++i) {
        // The second group counts from its own start: pose 4 lands on z 25 and pose 5 on 37.
        const float z = i < kSouthPoses
                            ? kSouthFirstZ + kPoseSpacing * static_cast<float>(i)
                            : kNorthFirstZ + kPoseSpacing * static_cast<float>(i - kSouthPoses);
        // The poses are made in index order because a pose is found by its child position under
        // the parent.
        GameObject* pose = GameObject::Create("Pos" + std::to_string(i), parents.posParent);
        pose->transform()->SetPositionAndRotation({kKerbLaneX, 0, z}, Quaternion::identity());
    }
}

KeMuSanScene BuildKeMuSanScene(bool portrait) {
    // Lives until the function returns, so everything below is made within the one batch.
    ConstructionBatch batch;
    GameInfo* info = GameInfo::Instance();
    info->isKeEr = false;
    KeMuSanScene scene;
    AddSun();

    // Exams run one further than teachers: K317 has an exam object but no teacher object.
    Transform* exams = ItemParent("ExamParent", Names({"None"}, 302, 317));
    Transform* teachers = ItemParent("TeacherParent", Names({"None"}, 302, 316));
    Transform* course = GameObject::Create("Course")->transform();
    Transform* posParent = GameObject::Create("PosParent")->transform();
    GameObject* lines = GameObject::Create("SceneLineControl");
    // Must come before AddKeSanItems, which checks that posParent already holds a pose for each of
    // its items.
    BuildKeSanCourse(course, {posParent, exams, teachers, lines->transform()});
    AddKeSanItems(exams, teachers, posParent);
    lines->AddComponent<SceneLineControl>();
    BuildBillboards(GameObject::Create("Billboards")->transform());
    BuildSpinningSign(GameObject::Create("Signs")->transform());
    GameObject* tutorial = GameObject::Create("Z_Tutorial_KeSan");
    // Switched off before its components are added by AddKeSanQuizItems; the controller keeps the
    // pointer to it in tutorialKeSan.
    tutorial->SetActive(false);
    AddKeSanQuizItems(exams, teachers, tutorial);

    GameObject* cameras = GameObject::Create("SceneCamera");
    scene.sceneCamera = cameras->AddComponent<SceneCamera>();
    scene.sceneCamera->cameraTop_Exam = BuildTopCamera(cameras->transform());

    scene.hud = BuildDriveHud({false, portrait, info->isC1});

    GameObject* controllerObject = GameObject::Create("GameController");
    auto* controller = controllerObject->AddComponent<GameController_KeMuSan>();
    controller->carPrefList = CarTemplateList();
    controller->sceneCamera = scene.sceneCamera;
    controller->uiPanel_wait = scene.hud.wait;
    controller->posParent = posParent;
    controller->examParent = exams;
    controller->teacherParent = teachers;
    controller->tutorialKeSan = tutorial;
    // Needs both the finished interface and the controller, so it comes after the controller's
    // fields are filled in.
    AddInDrivePanels(scene.hud, false, portrait, controller);
    scene.controller = controller;
    return scene;
}

}  // namespace content
