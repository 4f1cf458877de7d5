// The development drive scene as the desktop runs it: its start-up puts the car, the cockpit,
// the mirrors and the road together, and the real cockpit controls drive the car off along
// its lane.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/DevDriveScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"
#include "game/course/CarLineAreaCollider.h"
#include "game/course/CarPosMsg.h"
#include "game/course/TrafficLightGroup.h"
#include "game/course/TrafficLight_Obj.h"
#include "game/frame/EventCenter.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"

using namespace engine;

namespace {

struct DevDriveFixture : ::testing::Test {
    LogCapture log;
    Runtime rt;
    ScriptedInputSource* input = nullptr;
    content::DevDriveScene scene;

    DevDriveFixture() {
        EventCenter::Instance().Clear();
        input = &rt.System<InputSystem>().UseScriptedSource();
        input->SetScreenSize(1920, 1080);
        UiSystem::Get();
        rt.scenes().Register(0, "DevDriveScene", [this] { scene = content::BuildDevDriveScene(); });
        rt.scenes().LoadNow(0);
        rt.Step();
    }
    ~DevDriveFixture() override { EventCenter::Instance().Clear(); }

    CarController* Car() const { return scene.start->car.get(); }
    UI_Power_Manual* Pedals() const { return scene.start->cockpit.manual; }

    static Vector2 Centre(Transform* t) {
        return dynamic_cast<RectTransform*>(t)->worldRect().center();
    }
    void Tap(int finger, Vector2 at) {
        input->TouchDown(finger, at);
        rt.Step();
        input->TouchUp(finger);
        rt.Step();
    }
    // Drags the clutch handle from one end of its travel to the other.
    void DragClutch(bool up) {
        Rect area = dynamic_cast<RectTransform*>(Pedals()->clutch->transform())->worldRect();
        const float x = area.center().x;
        const float bottom = area.y + 24, top = area.yMax() - 24;
        const float from = up ? bottom : top, to = up ? top + 40 : bottom - 40;
        input->TouchDown(3, {x, from});
        rt.Step();
        for (int i = 1; i <= 10; ++i) {
            input->TouchMove(3, {x, from + (to - from) * static_cast<float>(i) / 10});
            rt.Step();
        }
        input->TouchUp(3);
        rt.Step();
    }
};

TEST_F(DevDriveFixture, StartsAManualFreeDriveWithTheCarsViewMirrorsAndRunningLights) {
    const GameInfo& info = *GameInfo::Instance();
    EXPECT_FALSE(info.isKeEr);
    EXPECT_EQ(info.modes, Mode::Training);
    EXPECT_TRUE(info.isC1);

    CarController* car = Car();
    ASSERT_TRUE(car);
    EXPECT_NEAR(car->transform()->position().x, content::kDevStartPosition.x, 0.05f);
    EXPECT_NEAR(car->transform()->position().z, content::kDevStartPosition.z, 0.05f);
    // The set-up message reached the car: manual, mirrors turned, seat in its first step.
    EXPECT_TRUE(car->carMsg.isC1);
    CarCamera* rig = car->carCamera.get();
    ASSERT_TRUE(rig);
    EXPECT_FLOAT_EQ(rig->rotate_left_x, -5.4f);
    EXPECT_FLOAT_EQ(rig->rotate_left_y, 9.4f);
    EXPECT_FLOAT_EQ(rig->rotate_right_x, 5.4f);
    EXPECT_FLOAT_EQ(rig->rotate_right_y, 9.4f);

    // The mirror pictures show the car's mirror cameras; the manual pedal set is on screen.
    ASSERT_TRUE(rig->camera_left && rig->camera_right);
    ASSERT_TRUE(rig->camera_left->targetTexture());
    EXPECT_EQ(scene.start->mirrorLeft->texture(), rig->camera_left->targetTexture());
    EXPECT_EQ(scene.start->mirrorRight->texture(), rig->camera_right->targetTexture());
    EXPECT_NE(scene.start->mirrorLeft->texture(), scene.start->mirrorRight->texture());
    EXPECT_TRUE(Pedals()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(scene.start->cockpit.automatic->gameObject()->activeInHierarchy());

    // The orbit view is the one camera drawing objects on the screen (its 16:9 band's
    // background camera only clears the bars).
    EXPECT_EQ(rig->type, CarCameraType::Fllow);
    EXPECT_EQ(info.cameraMode, 0);
    std::vector<Camera*> onScreen;
    for (Camera* c : rt.System<RenderSystem>().cameras())
        if (!c->targetTexture() && c->cullingMask() != 0) onScreen.push_back(c);
    ASSERT_EQ(onScreen.size(), 1u);
    EXPECT_EQ(onScreen[0], rig->camera_top.get());

    // The junction's plan runs: the car's approach starts green straight ahead.
    ASSERT_EQ(scene.course.junctions.size(), 1u);
    TrafficLight_Obj* head = scene.course.junctions[0].up->light_Obj.get();
    ASSERT_TRUE(head);
    EXPECT_TRUE(TrafficLight_Obj::IsLit(head->traffic_middle.green));
    EXPECT_FALSE(TrafficLight_Obj::IsLit(head->traffic_middle.red));

    rt.RunFor(6.0);  // 300 frames more
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(DevDriveFixture, CockpitDrivesTheCarOffAlongItsLane) {
    CarController* car = Car();
    ASSERT_TRUE(car);
    rt.RunFor(0.5);  // settles on its wheels
    const Vector3 start = car->transform()->position();

    DragClutch(false);
    Tap(1, Centre(Pedals()->garsHand->transform()->Find("btnList/0_1")));
    Tap(2, Centre(Pedals()->handle->transform()));
    rt.RunFor(0.5);
    ASSERT_EQ(car->gears, CarGears::One);
    ASSERT_TRUE(car->Handle_Flag);
    EXPECT_LT((car->transform()->position() - start).magnitude(), 0.05f);  // clutch down

    DragClutch(true);
    ASSERT_EQ(car->value_clutch, 1.0f);
    rt.RunFor(6.0);
    const Vector3 moved = car->transform()->position() - start;
    EXPECT_GT(moved.z, 1.0f);             // forward along the road at the creep speed
    EXPECT_LT(std::fabs(moved.x), 0.1f);  // straight on
    EXPECT_NEAR(car->speed, car->minSp[0], 0.2f);

    // The lane tracker counts it in its lane, heading with the traffic, off the lines.
    CarPosMsg* tracker = car->carPosMsg.get();
    ASSERT_TRUE(tracker);
    ASSERT_TRUE(tracker->currentArea);
    EXPECT_EQ(tracker->currentArea->gameObject()->name(), content::kDevStartLane);
    EXPECT_EQ(tracker->carLineType, CarLineType::Right);
    EXPECT_EQ(tracker->carDirect, CarDirect::Positive);
    EXPECT_FALSE(tracker->isCrimping);
    EXPECT_LT(std::fabs(tracker->length), 0.2f);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
