// Scene markers and course cameras in the drive scenes they serve: start poses, billboards,
// the minimap cameras of Subject 2, the top-down camera for results and the Subject 3 minimap,
// the reference marks on every car, and the spinning sign.

#include <string>

#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/course/KeEr_MarkPos.h"
#include "game/course/Rotate.h"
#include "game/course/SceneCamera.h"
#include "game/course/ScenePos.h"
#include "game/course/SceneText.h"
#include "vehicle/VehicleTestKit.h"

using namespace drivescenetest;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, which have the bit form 10xxxxxx. A
// three-byte character has one lead byte and two continuation bytes, so it adds 1. The text must
// be valid UTF-8; an empty string gives 0.
size_t Codepoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Compares component by component. Euler angles are not wrapped, so 0 and 360 degrees would count
// as different.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

// Each option value gets its own rig and a full scene load. The texts are checked in both rounds,
// so they must be filled in even when the label is hidden.
TEST(SceneText, TheNameOnTheStoreysAndRepeatedAlongTheBandsShownByTheLabelOption) {
    for (bool shown : {true, false}) {
        DriveSceneRig rig;
        rig.Info().CarText = shown;
        rig.SaveSettings(true);  // the scene reads the option from the settings file
        rig.Info().modes = Mode::Training;
        rig.Load(kKeMuSanLandscape);
        auto* billboards = GameObject::Find("Billboards/SceneText")->GetComponent<SceneText>();
        ASSERT_NE(billboards, nullptr);
        const std::string name = rig.Info().str_name;
        ASSERT_EQ(Codepoints(name), 4u);
        EXPECT_EQ(billboards->text_lou1->text(), name);
        EXPECT_EQ(billboards->text_lou2->text(), name);
        // One repeat is the 4-character name plus 38 spaces, 42 characters in all, so 15 repeats
        // give 630 and the 13 on the other bands give 546.
        EXPECT_EQ(Codepoints(billboards->text_1->text()), 15u * 42u);
        EXPECT_EQ(billboards->text_2->text(), billboards->text_3->text());
        EXPECT_EQ(Codepoints(billboards->text_2->text()), 13u * 42u);
        // substr counts bytes, not characters, so the cut is the name's byte length plus 38
        // one-byte spaces.
        EXPECT_EQ(billboards->text_1->text().substr(0, name.size() + 38),
                  name + std::string(38, ' '));
        for (Transform* child : billboards->transform()->children())
            EXPECT_EQ(child->gameObject()->activeSelf(), shown);
    }
}

// Choosing a camera activates it alone within its group and points it at the shared target. An
// index outside the group returns null and leaves the earlier choice active.
TEST(SceneCameraKeEr, OnlyTheChosenMinimapCameraFilmsIntoTheSharedTarget) {
    DriveSceneRig rig;
    rig.Info().modes = Mode::FreeDomTest;
    rig.Load(kKeMuErLandscape);
    auto* c = GameController_KeMuEr::GetInstance();
    SceneCamera* cameras = c->sceneCamera.get();
    ASSERT_EQ(cameras->cameraGroup_left.size(), 5u);
    EXPECT_EQ(cameras->renderTex->width(), SceneCamera::kMapWidth);
    EXPECT_EQ(cameras->renderTex->height(), SceneCamera::kMapHeight);
    Camera* chosen = cameras->SetSceneCamera_Left(2);
    ASSERT_EQ(chosen, cameras->cameraGroup_left[2].get());
    EXPECT_EQ(chosen->targetTexture(), cameras->renderTex);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cameras->cameraGroup_left[i]->gameObject()->activeSelf(), i == 2) << i;

    // Index 5 is one past the last of five cameras and -1 lies before the first, so the two calls
    // cover both ends of the range.
    EXPECT_EQ(cameras->SetSceneCamera_Right(5), nullptr);
    EXPECT_EQ(rig.log.CountContaining("no right minimap camera 5"), 1);
    EXPECT_EQ(cameras->SetSceneCamera_Left(-1), nullptr);
    EXPECT_TRUE(cameras->cameraGroup_left[2]->gameObject()->activeSelf());

    // The start poses of both sides, in child order.
    ScenePos* poses = c->scenePos.get();
    ASSERT_EQ(poses->leftPosList.size(), 5u);
    ASSERT_EQ(poses->rightPosList.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(poses->leftPosList[i].get(), poses->left_road->GetChild(i));
}

TEST(SceneCameraKeEr, TheResultPictureIsTakenFromStraightAboveWithTheHeadingUp) {
    DriveSceneRig rig;
    rig.Info().modes = Mode::FreeDomTest;
    rig.Load(kKeMuErLandscape);
    auto* c = GameController_KeMuEr::GetInstance();
    CarController* car = c->carControl.get();
    // A yaw of 90 makes the heading check meaningful: the camera must take over the car's yaw,
    // whereas at yaw 0 a camera that ignored it would pass too.
    car->transform()->SetPositionAndRotation({10, 0, 5}, Quaternion::Euler(0, 90, 0));
    c->sceneCamera->TopCamera();
    Camera* top = c->sceneCamera->cameraTop_Exam.get();
    ExpectNear(top->transform()->position(), car->transform()->position() + Vector3{0, 20, 0});
    // Pitch 90 looks straight down, and the yaw copied from the car puts its heading at the top of
    // the picture.
    ExpectNear(top->transform()->eulerAngles(), {90, 90, 0});
    EXPECT_TRUE(top->isActiveAndEnabled());
    ASSERT_NE(c->sceneCamera->cameraTop_Rt, nullptr);
    EXPECT_EQ(c->sceneCamera->cameraTop_Rt->width(), SceneCamera::kTopWidth);
    EXPECT_EQ(c->sceneCamera->cameraTop_Rt->height(), SceneCamera::kTopHeight);
    EXPECT_EQ(top->targetTexture(), c->sceneCamera->cameraTop_Rt);
    EXPECT_EQ(c->uI_Control->uiPanelExamStop->rawImg_car->texture(), c->sceneCamera->cameraTop_Rt);
}

// Follows one render target through three states: created but not yet on the map, shown while the
// camera follows the car, and still on the map after the result picture has moved the camera to a
// new target.
TEST(SceneCameraKeSan, TheMinimapFollowsTheCarFromAboveAndAResultPictureLeavesItBehind) {
    DriveSceneRig rig;
    rig.Info().modes = Mode::Training;
    rig.Build(kKeMuSanLandscape);
    rig.rt.Step();  // the controller starts the minimap
    auto* c = GameController_KeMuSan::GetInstance();
    SceneCamera* cameras = c->sceneCamera.get();
    RawImage* map = c->uI_Control->uiPanelControl->rawImg_minMap.get();
    // Keeps the minimap's target for the later comparisons, because cameraTop_Rt is replaced when
    // the result picture is taken.
    const auto first = cameras->cameraTop_Rt;
    ASSERT_NE(first, nullptr);
    // After a single step the target exists, but the map does not show it and following is off;
    // both must have changed within the next 0.1 s.
    EXPECT_NE(map->texture(), first);
    EXPECT_FALSE(cameras->isFollow);
    rig.rt.RunFor(0.1);
    EXPECT_EQ(map->texture(), first);
    EXPECT_TRUE(cameras->isFollow);

    rig.RunUntilStarted();
    CarController* car = c->carControl.get();
    car->transform()->SetPositionAndRotation({3, 0, 40}, Quaternion::Euler(0, 30, 0));
    rig.rt.Step();
    // Read after the step, so the camera is compared with where the car is now and not with the
    // pose set above, which the step may have altered.
    const Vector3 above = car->transform()->position() + Vector3{0, 20, 0};
    ExpectNear(cameras->cameraTop_Exam->transform()->position(), above);
    EXPECT_NEAR(cameras->cameraTop_Exam->transform()->eulerAngles().y,
                car->transform()->eulerAngles().y, 1e-3f);

    cameras->TopCamera_KeSan();
    // The result gets a target of its own. If it reused the first one, the minimap would show the
    // result picture as well.
    EXPECT_NE(cameras->cameraTop_Rt, first);
    EXPECT_EQ(map->texture(), first);
    EXPECT_EQ(c->uI_Control->uiPanelExamStop->rawImg_car->texture(), cameras->cameraTop_Rt);
}

TEST(KeErMarkPos, EveryTemplateCarriesTheSevenMarksHidden) {
    static const char* marks[] = {"mark_steer",   "mark_yugua_L", "mark_front_L", "line_grass_L",
                                  "line_carHead", "line_car_L",   "mark_grass_L"};
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        vehicletest::CarRig rig;
        CarController* car = rig.Spawn(model);
        KeEr_MarkPos* markPos = car->markPos.get();
        ASSERT_NE(markPos, nullptr);
        // Listed in the same order as the names in marks, since the two arrays are paired by
        // index.
        const Ref<GameObject> found[] = {markPos->mark_steer,   markPos->mark_yugua_L,
                                         markPos->mark_front_L, markPos->line_grass_L,
                                         markPos->line_carHead, markPos->line_car_L,
                                         markPos->mark_grass_L};
        for (size_t i = 0; i < std::size(marks); ++i) {
            // Has to be an assertion that ends the test, because the next lines dereference the
            // mark.
            ASSERT_TRUE(found[i]) << marks[i];
            EXPECT_EQ(found[i]->name(), marks[i]);
            EXPECT_FALSE(found[i]->activeSelf()) << marks[i];
        }
        EXPECT_TRUE(rig.log.errors().empty());
    }
}

TEST(Rotate, TurnsAboutTheVerticalAtAHundredDegreesASecond) {
    Runtime rt;
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetEulerAngles({10, 20, 0});
    sign->AddComponent<Rotate>();
    rt.Step();  // starts: the angles are taken
    // Taken after the first step, so any turn made while starting is not counted. Half a second at
    // 100 degrees a second adds 50, taking the yaw from about 20 to about 70, well clear of the
    // wrap at 360.
    const float start = sign->transform()->eulerAngles().y;
    rt.RunFor(0.5);
    EXPECT_NEAR(sign->transform()->eulerAngles().y, start + 50, 1e-2f);
    // The tilt of 10 degrees must survive, which shows that only the yaw is driven.
    EXPECT_NEAR(sign->transform()->eulerAngles().x, 10, 1e-3f);
}
