/*
 * Checks the car's camera rig: which of its three views is on, what it stores in the shared game
 * info, and how mirrors, driver's seat and camera controllers answer calls. The rig is built under
 * a car transform after the subject flag is set, and one step runs before anything is read,
 * because the number of views depends on that flag. Each change of view passes through the store
 * and then the event bus, so a listener on the bus can tell whether the index was stored before
 * the event went out. Tests that need both subjects build a new kit for each case, so no state
 * carries over.
 */
#include "CarRigTestKit.h"
#include "engine/render/RenderTexture.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/FirstCameraRotation.h"
#include "game/vehicle/MouseFollowRotation.h"

namespace rigtest {
namespace {

// Hears "CarCameraType" and notes the view index the store holds at that moment.
struct ViewSpy : Component {
    // One entry per event heard, so its length checks the number of raises and its values check
    // what was stored at each one.
    std::vector<int> modes;
    void Awake() override {
        SingletonBase<EventCenter>::Instance().AddListener(EventKeys::CarCameraType, this,
                                                           &ViewSpy::OnType);
    }
    void OnType() { modes.push_back(GameInfo::Instance()->cameraMode); }
};

// View indices run 0 for top, 1 for first person and 2 for second; the rig starts at 1.
struct CarCameraTest : RigFixture {
    CarCamera* rig = nullptr;
    ViewSpy* spy = nullptr;

    // The subject goes into the store before the rig exists, and the spy is created before the rig
    // so that it is already listening when the rig starts.
    void Build(bool isKeEr) {
        Info().isKeEr = isKeEr;
        spy = GameObject::Create("Spy")->AddComponent<ViewSpy>();
        rig = content::BuildCarCameraRig(car->transform(), content::CarRigDimensions{});
        rt.Step();
    }
    // Which of first-person, second and top are on, as "FST" letters.
    std::string Views() const {
        std::string s;
        s += rig->obj_first->activeSelf() ? 'F' : '-';
        s += rig->obj_second->activeSelf() ? 'S' : '-';
        s += rig->obj_top->activeSelf() ? 'T' : '-';
        return s;
    }
};

TEST_F(CarCameraTest, StartsInTheFirstPersonViewWithItsTargetsAndParts) {
    Build(false);
    EXPECT_EQ(rig->type, CarCameraType::Default);
    EXPECT_EQ(rig->index, 1);
    EXPECT_TRUE(rig->isDefault);
    EXPECT_EQ(Views(), "F--");
    EXPECT_EQ(Info().cameraMode, 1);
    ASSERT_TRUE(rig->firstRotation);
    ASSERT_TRUE(rig->followRotation);
    ASSERT_TRUE(rig->camera_top);
    EXPECT_EQ(rig->camera_top->transform()->parent(), rig->followRotation->transform());

    struct Target {
        Camera* camera;
        int width, height;
    };
    // The two mirrors are square and the third camera is 16:9. Each needs its own texture; with a
    // shared one, both mirrors would show the same picture.
    for (const Target& t :
         {Target{rig->camera_jiesuan, 960, 540}, Target{rig->camera_left, 512, 512},
          Target{rig->camera_right, 512, 512}}) {
        ASSERT_TRUE(t.camera);
        const auto& target = t.camera->targetTexture();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->width(), t.width);
        EXPECT_EQ(target->height(), t.height);
        EXPECT_EQ(target->depth(), 24);
    }
    EXPECT_NE(rig->camera_left->targetTexture(), rig->camera_right->targetTexture());
}

TEST(CarCameraCycle, CameraButtonCyclesPerSubject) {
    struct Case {
        bool isKeEr;
        std::vector<int> indices;
        std::vector<std::string> views;
    };
    // Both rows start from index 1. With a highest index of 1 the first press wraps to 0, giving
    // 0, 1, 0; with a highest index of 2 it goes on to 2 and wraps on the second press, giving 2,
    // 0, 1.
    const Case cases[] = {
        {true, {0, 1, 0}, {"--T", "F--", "--T"}},
        {false, {2, 0, 1}, {"-S-", "--T", "F--"}},
    };
    for (const Case& c : cases) {
        RigKit kit;
        kit.Info().isKeEr = c.isKeEr;
        auto* spy = GameObject::Create("Spy")->AddComponent<ViewSpy>();
        CarCamera* cam =
            content::BuildCarCameraRig(kit.car->transform(), content::CarRigDimensions{});
        kit.rt.Step();
        EXPECT_EQ(cam->maxIndex, c.isKeEr ? 1 : 2);
        // Drops whatever the start-up raised, so that the list holds just the presses that follow.
        spy->modes.clear();
        for (size_t i = 0; i < c.indices.size(); ++i) {
            cam->SetCamera();
            std::string views;
            views += cam->obj_first->activeSelf() ? 'F' : '-';
            views += cam->obj_second->activeSelf() ? 'S' : '-';
            views += cam->obj_top->activeSelf() ? 'T' : '-';
            EXPECT_EQ(cam->index, c.indices[i]) << "Subject 2: " << c.isKeEr << ", press " << i;
            EXPECT_EQ(views, c.views[i]) << "Subject 2: " << c.isKeEr << ", press " << i;
            EXPECT_EQ(kit.Info().cameraMode, c.indices[i]);
        }
        // One raise per press, each after the store held the new index.
        EXPECT_EQ(spy->modes, c.indices);
    }
}

// Switching by type also moves the index, so type, index and visible object have to agree: Fllow
// is the top view at index 0.
TEST_F(CarCameraTest, SetCameraTypeSwitchesTheNamedViewAndIgnoresOthers) {
    Build(false);
    rig->SetCameraType(CarCameraType::Fllow);
    EXPECT_EQ(Views(), "--T");
    EXPECT_EQ(rig->index, 0);
    EXPECT_TRUE(rig->camera_top->enabled());
    rig->SetCameraType(CarCameraType::Second);
    EXPECT_EQ(Views(), "-S-");
    EXPECT_EQ(rig->type, CarCameraType::Second);

    spy->modes.clear();
    // A value outside the three views changes neither the view nor the type, yet the event still
    // goes out once, with the stored index still 2.
    rig->SetCameraType(static_cast<CarCameraType>(7));
    EXPECT_EQ(Views(), "-S-");
    EXPECT_EQ(rig->type, CarCameraType::Second);
    EXPECT_EQ(spy->modes, std::vector<int>{2});
}

// The angle moves 0.2 degrees a frame, as the ten frames from 30 to 28 further down show. From 0
// the limit is reached after 150 frames, so 200 frames run well past it and prove the clamp.
TEST_F(CarCameraTest, HeldMirrorArrowsStopAtThirtyDegreesAndAreStored) {
    Build(false);
    rig->SetGlassesRotate(true, true, true, 1);     // left yaw, outwards
    rig->SetGlassesRotate(false, false, true, -1);  // right pitch, down
    Frames(200);
    EXPECT_FLOAT_EQ(rig->rotate_left_x, 30.0f);
    EXPECT_FLOAT_EQ(rig->rotate_right_y, -30.0f);
    EXPECT_FLOAT_EQ(Info().left_x, 30.0f);
    EXPECT_FLOAT_EQ(Info().right_y, -30.0f);
    EXPECT_FLOAT_EQ(Info().left_y, 0.0f);
    EXPECT_FLOAT_EQ(Info().right_x, 0.0f);
    EXPECT_NEAR(LocalYaw(rig->trans_left), 30.0f, 1e-3f);
    // Euler angles can read back as 330 instead of -30; DeltaAngle from 0 folds them into the
    // signed range before the comparison.
    EXPECT_NEAR(Mathf::DeltaAngle(0, rig->trans_right->localEulerAngles().x), -30.0f, 1e-3f);

    // Released: the axis stays where it was let go.
    rig->SetGlassesRotate(true, true, false, -1);
    Frames(10);
    EXPECT_FLOAT_EQ(rig->rotate_left_x, 30.0f);
    // Ten frames of the other way from the limit.
    rig->SetGlassesRotate(true, true, true, -1);
    Frames(10);
    EXPECT_NEAR(rig->rotate_left_x, 28.0f, 1e-4f);
    EXPECT_NEAR(Info().left_x, 28.0f, 1e-4f);
}

// Two ways to set a mirror directly: SetGlasses_Angles turns it and stores the angles,
// SetGlasses_Message turns it and leaves the store as it was. Neither applies the 30 degree limit
// of the held arrows, which is why -40 and 50 come through whole.
TEST_F(CarCameraTest, MirrorAnglesAreAppliedUnclampedAndOnlyStoredFromTheSettings) {
    Build(false);
    rig->SetGlasses_Angles(true, -40.0f, 50.0f);
    EXPECT_FLOAT_EQ(rig->rotate_left_x, -40.0f);
    EXPECT_FLOAT_EQ(rig->rotate_left_y, 50.0f);
    EXPECT_FLOAT_EQ(Info().left_x, -40.0f);
    EXPECT_FLOAT_EQ(Info().left_y, 50.0f);
    EXPECT_NEAR(LocalYaw(rig->trans_left), -40.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, rig->trans_left->localEulerAngles().x), 50.0f, 1e-3f);

    rig->SetGlasses_Message(false, 12.0f, -7.0f);
    EXPECT_FLOAT_EQ(rig->rotate_right_x, 12.0f);
    EXPECT_FLOAT_EQ(rig->rotate_right_y, -7.0f);
    EXPECT_NEAR(LocalYaw(rig->trans_right), 12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Info().right_x, 0.0f);
    EXPECT_FLOAT_EQ(Info().right_y, 0.0f);
}

TEST_F(CarCameraTest, SeatStepsMoveTheDriverCameraBackAndDown) {
    Build(false);
    // One step is 0.015 m on either axis: three steps back give z -0.045 and two steps down give y
    // -0.03. The offset is local to the first-person object, so it moves with the car.
    rig->SetFirstCameraPos(3, 2);
    const Vector3 p = rig->trans_first->localPosition();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, -0.03f);
    EXPECT_FLOAT_EQ(p.z, -0.045f);
    EXPECT_EQ(rig->trans_first->parent(), rig->obj_first->transform());
}

TEST_F(CarCameraTest, OnOffSwitchesBothCameraControllers) {
    Build(false);
    rig->OnOff(true);
    EXPECT_TRUE(rig->firstRotation->isOpen);
    EXPECT_TRUE(rig->followRotation->isOpen);
    rig->OnOff(false);
    EXPECT_FALSE(rig->firstRotation->isOpen);
    EXPECT_FALSE(rig->followRotation->isOpen);
}

// The range of steps is symmetric about 0: one step each way in Subject 2, two otherwise.
TEST(CarCameraCycle, StepRangeFollowsTheSubject) {
    for (bool isKeEr : {true, false}) {
        RigKit kit;
        kit.Info().isKeEr = isKeEr;
        CarCamera* cam =
            content::BuildCarCameraRig(kit.car->transform(), content::CarRigDimensions{});
        kit.rt.Step();
        EXPECT_EQ(cam->firstRotation->indexMin, isKeEr ? -1 : -2);
        EXPECT_EQ(cam->firstRotation->indexMax, isKeEr ? 1 : 2);
    }
}

}  // namespace
}  // namespace rigtest
