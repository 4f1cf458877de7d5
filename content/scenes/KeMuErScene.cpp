/*
 * Builds the Subject 2 drive scene and a simple placeholder course for it. The scene builder first
 * makes the empty parents for poses, cameras, items and training, then has the test ground built
 * into them for the chosen car. Judges, HUD, coached drives and finally the controller follow,
 * each using what was made before it. The placeholder course fills the same kinds of parents with
 * a flat pad, marked places, start poses, areas and map cameras, without needing a car.
 */
#include "content/scenes/KeMuErScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/cockpit/InDrivePanels.h"
#include "content/course/CourseBuilder.h"
#include "content/scenes/DriveSceneKit.h"
#include "content/scenes/KeErExamJudges.h"
#include "content/scenes/KeErTeachers.h"
#include "content/scenes/KeErTutorial.h"
#include "content/subject2/TestGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/course/AreaCollider.h"
#include "game/course/SceneCamera.h"
#include "game/course/ScenePos.h"
#include "game/frame/GameController_KeMuEr.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace content {

namespace {

constexpr float kPadSize = 400;
// The item places of a side stand in a row along +Z, this far from the pad's centre line.
constexpr float kSideX = 40;
constexpr float kFirstPlaceZ = -100;
// Places are 32 deep, so 18 m stay free between neighbours. The start pose, 12 m before an
// entrance, falls in that gap, 6 m beyond the end of the place behind it.
constexpr float kPlaceSpacing = 50;
constexpr Vector3 kPlaceSize{14, 0, 32};
// The car starts this far before its place, facing into it; the training area is at the
// place's entrance.
constexpr float kStartBack = 12;
constexpr Vector3 kAreaSize{6, 2, 1.5f};
// The minimap camera looks straight down on its place from this high.
constexpr float kMapCameraHeight = 38;
constexpr float kLineWidth = 0.2f;

// The box is sized through its scale and placed by its centre in world space. The material is
// shared, so all slabs given the same one change colour together.
void Slab(const char* name, Transform* parent, Vector3 centre, Vector3 size,
          const std::shared_ptr<Material>& m) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box, name, parent);
    go->transform()->SetPosition(centre);
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
}

// Example: the left place 0 has its centre at (-40, 0, -100) and the right place 2 at (40, 0, 0).
// Both sides use the same z for the same index.
Vector3 PlaceCentre(bool left, int i) {
    return {left ? -kSideX : kSideX, 0, kFirstPlaceZ + kPlaceSpacing * static_cast<float>(i)};
}

// A place's yellow outline on the pad.
void Outline(Transform* parent, Vector3 c, const std::shared_ptr<Material>& yellow) {
    // Lines are 0.02 thick and centred at 0.01, so they rest on the pad and their tops stand just
    // above it, where the two surfaces do not flicker.
    const float y = 0.01f, hx = kPlaceSize.x * 0.5f, hz = kPlaceSize.z * 0.5f;
    Slab("Line", parent, {c.x - hx, y, c.z}, {kLineWidth, 0.02f, kPlaceSize.z}, yellow);
    Slab("Line", parent, {c.x + hx, y, c.z}, {kLineWidth, 0.02f, kPlaceSize.z}, yellow);
    // Only the far end gets a cross line. The side at c.z - hz is the entrance and stays open.
    Slab("Line", parent, {c.x, y, c.z + hz}, {kPlaceSize.x, 0.02f, kLineWidth}, yellow);
}

}  // namespace

// Gathers the parents the test ground builds into, matching item objects to items by child index.
// It also creates the "left" and "right" training parents, so calling it twice with the same
// parents makes a second pair.
TestGroundParents TestGroundParentsOf(const KeMuErCourseParents& p, Transform* exams,
                                      Transform* teachers) {
    TestGroundParents out;
    out.world = p.course;
    // The loop stops at the shorter of the item count and the child count, and does not run for a
    // null parent. Slots without a child keep their default value.
    for (int k = 0; k < kKeErItems && exams && k < exams->childCount(); ++k)
        out.exam[static_cast<size_t>(k)] = exams->GetChild(k);
    for (int k = 0; k < kKeErItems && teachers && k < teachers->childCount(); ++k)
        out.teacher[static_cast<size_t>(k)] = teachers->GetChild(k);
    // Without a training parent no side objects are made, and both training slots keep their
    // defaults.
    if (p.trainParent) {
        out.trainLeft = GameObject::Create("left", p.trainParent)->transform();
        out.trainRight = GameObject::Create("right", p.trainParent)->transform();
    }
    out.posesLeft = p.leftRoad;
    out.posesRight = p.rightRoad;
    out.camerasLeft = p.cameraLeft;
    out.camerasRight = p.cameraRight;
    return out;
}

// Lays out both sides in one pass per place: outline, start pose, training area and map camera all
// come from the same centre, so moving a place constant moves them together. The areas are only
// collected in the loop and built afterwards, in one call.
void BuildKeMuErPlaceholderCourse(const KeMuErCourseParents& p) {
    ConstructionBatch batch;
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Pad", p.course);
    // The plane primitive is 10 units wide, so a scale of 400 * 0.1 = 40 makes the pad 400 m
    // across, the same as the collider below.
    ground->transform()->SetLocalScale({kPadSize * 0.1f, 1, kPadSize * 0.1f});
    ground->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Paint("Concrete", Color::FromBytes(0x8E, 0x90, 0x8C)));
    GameObject* solid = GameObject::Create("PadCollider", p.course);
    // The collider is 1 m thick and its centre lies half a metre down, which puts its top face at
    // y = 0, level with the visible pad.
    solid->transform()->SetPosition({0, -0.5f, 0});
    solid->AddComponent<BoxCollider>()->SetSize({kPadSize, 1, kPadSize});
    auto yellow = Paint("LinePaint", Color::FromBytes(0xF0, 0xC0, 0x20));

    CheckAreaSetDesc areas;
    areas.name = "TrainAreas";
    for (bool left : {true, false}) {
        Transform* poses = left ? p.leftRoad : p.rightRoad;
        Transform* cameras = left ? p.cameraLeft : p.cameraRight;
        for (int i = 0; i < kKeErItems; ++i) {
            const Vector3 c = PlaceCentre(left, i);
            Outline(p.course, c, yellow);
            // The near edge of the place. For place 0 it is -100 - 16 = -116, and the car starts
            // at -116 - 12 = -128, facing +Z into the place.
            const float entrance = c.z - kPlaceSize.z * 0.5f;
            GameObject* pose = GameObject::Create("Pos" + std::to_string(i), poses);
            pose->transform()->SetPositionAndRotation({c.x, 0, entrance - kStartBack},
                                                      Quaternion::identity());
            CheckAreaDesc area;
            area.center = {c.x, 0, entrance};
            area.size = kAreaSize;
            (left ? areas.left : areas.right).push_back(area);

            GameObject* cam = GameObject::Create("Camera" + std::to_string(i), cameras);
            // A pitch of 90 degrees turns the view straight down. The camera stands 4 m towards
            // the entrance from the place's centre, so the picture shows more of the approach.
            cam->transform()->SetPositionAndRotation({c.x, kMapCameraHeight, c.z - 4},
                                                     Quaternion::Euler(90, 0, 0));
            cam->AddComponent<Camera>()->SetBackgroundColor(Color::FromBytes(0x50, 0x58, 0x50));
            // Map cameras start switched off, so none of them draws over the main view.
            cam->SetActive(false);
        }
    }
    CourseDesc desc;
    desc.name = "TrainCourse";
    // push_back stores a copy, so this has to come after the loops; areas added to the local set
    // later would not reach the course.
    desc.checkAreas.push_back(areas);
    BuiltCourse built = BuildCourse(desc, p.course);
    // The sides with their areas move under the training parent the controller collects.
    Transform* sets = built.checkAreas.front().root->transform();
    // Moving a child takes it out of this list, so the loop takes child 0 until none is left;
    // counting an index up would skip every second child. Passing true keeps the areas where they
    // were built in the world.
    while (sets->childCount() > 0)
        sets->GetChild(0)->SetParent(p.trainParent, true);
}

// Builds everything and returns the parts callers need. The order matters: the ground needs the
// parents, the coached drives need both the ground's marks and the HUD's mirror pictures, and the
// controller is given the finished objects.
KeMuErScene BuildKeMuErScene(bool portrait) {
    ConstructionBatch batch;
    // GameInfo has to exist before the scene is built: the car number, licence type and chosen
    // item are read from it here without a fallback object.
    GameInfo* info = GameInfo::Instance();
    info->isKeEr = true;
    KeMuErScene scene;
    AddSun();

    GameObject* poses = GameObject::Create("ScenePos");
    scene.scenePos = poses->AddComponent<ScenePos>();
    Transform* leftRoad = GameObject::Create("left_road", poses->transform())->transform();
    Transform* rightRoad = GameObject::Create("right_road", poses->transform())->transform();
    scene.scenePos->left_road = leftRoad;
    scene.scenePos->right_road = rightRoad;

    GameObject* cameras = GameObject::Create("SceneCamera");
    scene.sceneCamera = cameras->AddComponent<SceneCamera>();
    Transform* cameraLeft = GameObject::Create("parent_left", cameras->transform())->transform();
    Transform* cameraRight = GameObject::Create("parent_right", cameras->transform())->transform();
    scene.sceneCamera->parent_left = cameraLeft;
    scene.sceneCamera->parent_right = cameraRight;
    scene.sceneCamera->cameraTop_Exam = BuildTopCamera(cameras->transform());

    // This order fixes the child order under both item parents. Judges, coached drives and the
    // ground find their objects by index, so changing it here means changing it there as well.
    const std::vector<std::string> items = {"BPQB", "ZJZW", "QXZW", "CFTC", "DCRK"};
    std::vector<std::string> teacherNames, examNames;
    for (const std::string& item : items) {
        teacherNames.push_back("Z_Teacher_KeEr_" + item);
        examNames.push_back("Z_Exam_" + item);
    }
    Transform* teachers = ItemParent("TeacherParent", teacherNames);
    Transform* exams = ItemParent("ExamParent", examNames);

    Transform* train = GameObject::Create("TrainParent")->transform();
    Transform* course = GameObject::Create("Course")->transform();
    // The car number goes in because the ground is laid out to the size of the car. The braced
    // parents follow the field order of KeMuErCourseParents: course, roads, training, cameras.
    const BuiltTestGround ground = BuildTestGroundForCar(
        info->carNumb,
        TestGroundParentsOf({course, leftRoad, rightRoad, train, cameraLeft, cameraRight}, exams,
                            teachers));
    // Works on the children of exams by index, so it relies on the five objects made from
    // examNames.
    AddKeErExamJudges(exams);
    // All coached drives start switched off. Their components are added further down, while the
    // objects are inactive.
    for (Transform* t : teachers->children())
        t->gameObject()->SetActive(false);

    scene.hud = BuildDriveHud({true, portrait, info->isC1});
    AddInDrivePanels(scene.hud, true, portrait);
    // Comes after the ground and the HUD, because the parking items' outlines are placed by
    // looking up the ground's marks and the HUD's mirror pictures.
    AddKeErTeachers(teachers, scene.hud.control);

    GameObject* controllerObject = GameObject::Create("GameController");
    auto* controller = controllerObject->AddComponent<GameController_KeMuEr>();
    // The list is in model order, so GameInfo's car number can serve as an index into it.
    controller->carPrefList = CarTemplateList();
    controller->sceneCamera = scene.sceneCamera;
    controller->scenePos = scene.scenePos;
    controller->teacherParent = teachers;
    controller->trainParent = train;
    controller->examParent = exams;
    // The tutorial starts from the chosen item's pose on the left course.
    if (ground.built) {
        // Keeps a chosen item outside the range usable: -1 becomes 0, and anything past the last
        // item becomes the last one.
        const int item = std::clamp(info->keErPos, 0, kKeErItems - 1);
        // An unknown car number falls back to the default model, so the table lookup below stays
        // within its bounds.
        const int carNumb =
            info->carNumb >= 0 && info->carNumb < kCarModelCount ? info->carNumb : kDefaultCarModel;
        const CarModel& model = CarModels()[static_cast<size_t>(carNumb)];
        // Index 0 of items is the left side. The tutorial's distances are worked out from this
        // model's measurements, so it must be the same car the ground was built for. When no
        // ground was built, tutorialPanel keeps its default.
        controller->tutorialPanel = BuildKeErTutorial(
            ground.items[0][static_cast<size_t>(item)].startPose, GroundCar::From(model));
    }
    scene.controller = controller;
    return scene;
}

}  // namespace content
