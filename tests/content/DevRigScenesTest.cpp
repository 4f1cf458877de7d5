// The development rig scenes as the desktop opens them: each builds, runs without an error,
// puts its component on show with a readout, and answers its keys.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/scenes/DevRigScenes.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Ui.h"
#include "game/frame/EventCenter.h"
#include "game/vehicle/AckermannSteering.h"
#include "game/vehicle/AckermannVehicleController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarLineOld.h"
#include "game/vehicle/RibbonMesh.h"
#include "game/vehicle/TestCar/CarInputController.h"
#include "game/vehicle/TestCar/MoveCtrl.h"
#include "game/vehicle/WheelMessage.h"
#include "game/vehicle/rayLine.h"

using namespace engine;

namespace {

// Opens one development rig scene per test in a fresh runtime, works it with scripted keys, and
// checks the components' state together with the on-screen readout. Open registers the builder as
// scene 0, loads it and runs a first frame, after which the handles stored by the builder can be
// used. Key changes take effect as frames run, so each key press or release is followed by a step
// or a timed run before the outcome is read.
struct DevRigFixture : ::testing::Test {
    LogCapture log;
    Runtime rt;
    ScriptedInputSource* input = nullptr;

    // The EventCenter is one shared instance that outlives the runtime, so it is emptied here and
    // again in the destructor; otherwise listeners from one test could be called in another.
    DevRigFixture() {
        EventCenter::Instance().Clear();
        input = &rt.System<InputSystem>().UseScriptedSource();
        input->SetScreenSize(1920, 1080);
        UiSystem::Get();
    }
    ~DevRigFixture() override { EventCenter::Instance().Clear(); }

    // The builders passed in capture the test's local scene by reference and fill it during
    // LoadNow, so that local must live as long as the scene may be loaded again.
    void Open(const std::function<void()>& build) {
        rt.scenes().Register(0, "Rig", build);
        rt.scenes().LoadNow(0);
        rt.Step();
    }
    // Gives an empty string when the panel or its text is missing, so a search in it fails as an
    // ordinary expectation rather than on a null pointer.
    std::string Readout() const {
        GameObject* panel = GameObject::Find("DevReadout");
        Text* text = panel ? panel->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    // The last step lets the release be seen, so on return the key has already been up for one
    // frame.
    void Hold(KeyCode key, double seconds) {
        input->KeyDown(key);
        rt.RunFor(seconds);
        input->KeyUp(key);
        rt.Step();
    }
};

TEST_F(DevRigFixture, LegacyLinesPutThePathTheTrackAndTheMirrorsOnTheDriveScenesCar) {
    content::DevLegacyLinesScene scene;
    Open([&] { scene = content::BuildDevLegacyLines(); });
    CarController* car = scene.drive.start->car.get();
    ASSERT_TRUE(car);
    content::DevLegacyLinesStart& s = *scene.start;

    ASSERT_TRUE(s.lineOld && s.lineOld->trajectoryRenderer);
    EXPECT_TRUE(s.lineOld->isOpen);
    EXPECT_EQ(s.lineOld->carControl.get(), car);
    ASSERT_TRUE(s.track);
    EXPECT_EQ(s.track->gameObject(), car->gameObject());
    // Front left, front right, back left, back right: the mirrors must follow the same order, as
    // they are matched by index.
    const WheelCollider* wheels[4] = {car->wheelCol_F_L.get(), car->wheelCol_F_R.get(),
                                      car->wheelCol_B_L.get(), car->wheelCol_B_R.get()};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(s.mirrors[i]);
        EXPECT_EQ(s.mirrors[i]->wheel.get(), wheels[i]);
    }

    rt.RunFor(2.0);
    // The path runs 100 points ahead; the track lies on the road behind the car's root.
    const LineRenderer& path = *s.lineOld->trajectoryRenderer;
    ASSERT_EQ(path.positionCount(), 100);
    // Measures between the first and last of the 100 points, so a path collapsed onto the car
    // would fail even with the right count.
    EXPECT_GT(Vector3::Distance(path.GetPosition(99), path.GetPosition(0)), 40.0f);
    EXPECT_GT(path.GetPosition(0).y, 0.04f);  // above the road paint
    const Mesh* ribbon = RibbonMesh::MeshOf(s.track->obj.get());
    ASSERT_TRUE(ribbon);
    EXPECT_GT(ribbon->vertexCount(), 10);
    EXPECT_GT(s.track->posList_l.front().y, 0.04f);
    EXPECT_NE(Readout().find("F_L"), std::string::npos) << Readout();
    EXPECT_NE(Readout().find("B_R"), std::string::npos);
    EXPECT_TRUE(s.mirrors[0]->isGrounded);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(DevRigFixture, SteeringRigTurnsTheFrontWheelsWithAAndD) {
    content::DevSteeringRigScene scene;
    Open([&] { scene = content::BuildDevSteeringRig(); });
    ASSERT_TRUE(scene.steering);
    EXPECT_NEAR(scene.steering->wheelbase, content::DevRigCar::kWheelBase, 1e-4f);
    Hold(KeyCode::A, 0.2);
    // Hold has let go of A and run a frame, so the key goes down again to read the wheels while it
    // is held.
    input->KeyDown(KeyCode::A);
    rt.Step();
    EXPECT_EQ(scene.car.wheels[0]->steerAngle(), -45.0f);
    // The second wheel has only a lower bound, since Ackermann steering gives the two front wheels
    // different angles in a turn.
    EXPECT_LT(scene.car.wheels[1]->steerAngle(), -30.0f);
    // The models show the steer.
    EXPECT_GT(Quaternion::Angle(scene.car.models[0]->rotation(), Quaternion::identity()), 40.0f);
    EXPECT_NE(Readout().find("-45.00"), std::string::npos) << Readout();
    input->KeyUp(KeyCode::A);
    // Time for the steering to run back by itself; it must then stand at exactly 0, not just near
    // it.
    rt.RunFor(4.0);
    EXPECT_EQ(scene.car.wheels[0]->steerAngle(), 0.0f);
    // It only steers: the car stays where it stands.
    EXPECT_LT(scene.car.root->transform()->position().magnitude(), 0.05f);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(DevRigFixture, VehicleRigPushesOffInFirstGearAndTakesTheGearKeys) {
    content::DevVehicleRigScene scene;
    Open([&] { scene = content::BuildDevVehicleRig(); });
    ASSERT_TRUE(scene.controller);
    // No key is pressed here: the car has to move off on its own in first gear.
    rt.RunFor(3.0);
    const float z = scene.car.root->transform()->position().z;
    EXPECT_GT(z, 1.0f);
    EXPECT_NE(Readout().find("gear 1"), std::string::npos) << Readout();
    // Key 6 selects reverse, held as gear -1, and key 7 neutral, held as 0 and shown as "N" in the
    // readout.
    Hold(KeyCode::Alpha6, 0.1);
    EXPECT_EQ(scene.controller->currentGear, -1);
    Hold(KeyCode::Alpha7, 0.1);
    EXPECT_EQ(scene.controller->currentGear, 0);
    EXPECT_NE(Readout().find("gear N"), std::string::npos) << Readout();
    // The camera rides with the car.
    EXPECT_EQ(scene.stage.camera->transform()->parent(), scene.car.root->transform());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(DevRigFixture, TestCarGassesTurnsOnTheSpotAndSeesTheBoxAhead) {
    content::DevTestCarScene scene;
    Open([&] { scene = content::BuildDevTestCar(); });
    TestCar::MoveCtrl& move = *scene.move;
    EXPECT_EQ(move.curDangWei, 1);
    EXPECT_NEAR(scene.box->transform()->position().z, content::kDevRigBoxAhead, 1e-5f);
    input->KeyDown(KeyCode::Alpha3);
    input->KeyDown(KeyCode::W);
    rt.RunFor(2.0);
    EXPECT_NEAR(move.speed, 0.6f, 0.02f);
    // W stays down while 3 is released and D is pressed, so the turn is made with the throttle key
    // still held.
    input->KeyUp(KeyCode::Alpha3);
    input->KeyDown(KeyCode::D);
    rt.RunFor(1.0);
    input->KeyUp(KeyCode::D);
    input->KeyUp(KeyCode::W);
    rt.Step();
    EXPECT_EQ(move.moveDirType, TestCar::MoveDirType::TurnRight);
    EXPECT_GT(scene.car.root->transform()->eulerAngles().y, 1.0f);
    // Compared exactly: two seconds of gas and a second of turning may change the heading but must
    // not shift the root at all.
    EXPECT_EQ(scene.car.root->transform()->position(), Vector3::zero());
    EXPECT_FALSE(move.Blocked());  // the box stands beyond the ray
    EXPECT_NE(Readout().find("EmptyMove"), std::string::npos) << Readout();
    // The speed dial shows -3 degrees per unit of speed.
    EXPECT_NEAR(Mathf::DeltaAngle(0, move.zhiZhenSpeed->localEulerAngles().z), -3 * move.speed,
                0.05f);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
