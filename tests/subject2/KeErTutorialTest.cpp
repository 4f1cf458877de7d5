// The Subject 2 controls tutorial on the real scene in Tutorial mode with the manual car:
// taps and drags of the primary pointer on the real overlay and controls advance each step
// only on its own control; the lent controls keep working; the car is held at each area;
// both ends go back through the loading scene.

#include <string>

#include "KeErDrives.h"
#include "game/cockpit/UI_Button.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Panel_Tutorial.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/cockpit/UI_SteeringWheel.h"
#include "game/cockpit/UI_Tutorial_Wheel.h"
#include "game/subject2/Z_KeEr_Tutorials.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/FirstCameraRotation.h"
#include "game/vehicle/MouseFollowRotation.h"

using namespace keertest;
using drivescenetest::DriveSceneRig;

namespace {

// The menu's tutorial entry: the right-angle turn's start, left course, manual car.
constexpr int kTutorialItem = 1;

struct TutorialRun {
    KeErExamRig rig;
    Z_KeEr_Tutorials* t = nullptr;
    UI_Panel_Tutorial* overlay = nullptr;
    UI_Panel_Control* hud = nullptr;
    UI_Power_Manual* manual = nullptr;

    TutorialRun() {
        rig.mode = Mode::Tutorial;
        rig.Open(kTutorialItem, true, true);
        rig.rt.RunFor(0.5);
        t = GameObject::Find("Z_KeEr_Tutorials")->GetComponent<Z_KeEr_Tutorials>();
        overlay = rig.Controller()->uI_Control->uiPanelTutorial.get();
        hud = rig.Hud();
        manual = hud->uI_Power_Manual.get();
    }
    CarController* Car() { return rig.Car(); }
    Vector2 ScreenMiddle() const { return {960, 700}; }
    void Tap(Component* c) { Tap(DriveSceneRig::Centre(c)); }
    void Tap(Vector2 at) {
        rig.input->TouchDown(0, at);
        rig.rt.Step();
        rig.input->TouchUp(0);
        rig.rt.Step();
    }
    // A drag of the primary pointer by `dx` pixels over a few frames.
    void Drag(float dx, float dy = 0) {
        Vector2 p = ScreenMiddle();
        rig.input->TouchDown(0, p);
        rig.rt.Step();
        for (int i = 0; i < 6; ++i) {
            p = p + Vector2{dx / 6, dy / 6};
            rig.input->TouchMove(0, p);
            rig.rt.Step();
        }
        rig.rt.RunFor(1.0);  // the head's turn runs out while the finger stays
        rig.input->TouchUp(0);
        rig.rt.Step();
    }
    // Turns the overlay wheel with finger 1 by `degrees` (negative: to the left).
    void TurnOverlay(float degrees) {
        UI_Tutorial_Wheel* w = overlay->wheel.get();
        // The finger goes round on the overlay's grip, which lies over the driving wheel (drawn
        // at its settings scale).
        constexpr float kGrip = 90;
        const Vector3 c = w->UI_Element->transform()->position();
        auto around = [&](float a) {
            const float r = a * Mathf::Deg2Rad;
            return Vector2{c.x + kGrip * std::sin(r), c.y + kGrip * std::cos(r)};
        };
        float a = 0;
        rig.input->TouchDown(1, around(a));
        rig.rt.Step();
        const float step = degrees > 0 ? 15.0f : -15.0f;
        for (float done = 0; std::fabs(done) < std::fabs(degrees) + 30; done += step) {
            a += step;
            rig.input->TouchMove(1, around(a));
            rig.rt.Step();
        }
        rig.input->TouchUp(1, around(a));
        rig.rt.Step();
    }
    bool Page(int i) const {
        return overlay->transforms[static_cast<size_t>(i)]->gameObject()->activeSelf();
    }
    bool HandShown() const { return overlay->imghandPos->gameObject()->activeSelf(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return keertest::RunUntil(rig, done, seconds);
    }
    // Steps 0 to 5, the lent controls tapped directly (real) or through the hand.
    void ToClutch(bool throughHand) {
        Tap(ScreenMiddle());
        Drag(120);
        Button* controls[] = {hud->btn_camera.get(), hud->uI_SteeringWheel->btn_left.get(),
                              manual->handle->btn.get(), manual->garsHand->btnList[0].get()};
        for (Button* b : controls)
            Tap(throughHand ? static_cast<Component*>(overlay->handBtn.get()) : b);
    }
};

}  // namespace

TEST(KeErTutorial, TapsAndDragsAdvanceOnlyOnTheirOwnControl) {
    TutorialRun r;
    Z_KeEr_Tutorials* t = r.t;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->numb, 0);
    EXPECT_TRUE(r.Page(0));
    EXPECT_FALSE(r.HandShown());
    EXPECT_EQ(r.Car()->carCamera->type, CarCameraType::Fllow);

    // Step 0: any tap.
    r.Tap(r.ScreenMiddle());
    EXPECT_EQ(t->numb, 1);
    EXPECT_TRUE(r.Page(1));
    EXPECT_TRUE(r.HandShown());
    // Step 1: a tap without a drag keeps it; a drag moves on and shuts the orbit camera.
    r.Tap(r.ScreenMiddle());
    EXPECT_EQ(t->numb, 1);
    EXPECT_TRUE(r.Car()->carCamera->followRotation->isOpen);
    r.Drag(120);
    EXPECT_EQ(t->numb, 2);
    EXPECT_FALSE(r.Car()->carCamera->followRotation->isOpen);

    // Steps 2 to 5: the real control, or the hand over it, runs its own action and moves on.
    const CarCameraType before = r.Car()->carCamera->type;
    r.Tap(r.hud->btn_camera.get());
    EXPECT_EQ(t->numb, 3);
    EXPECT_NE(r.Car()->carCamera->type, before);
    r.Tap(r.overlay->handBtn.get());
    EXPECT_EQ(t->numb, 4);
    EXPECT_EQ(r.Car()->carTurn, CarTurnLight::Left);
    r.Tap(r.manual->handle->btn.get());
    EXPECT_EQ(t->numb, 5);
    EXPECT_TRUE(r.Car()->Handle_Flag);
    r.Tap(r.overlay->handBtn.get());
    EXPECT_EQ(t->numb, 6);
    EXPECT_TRUE(r.RunUntil([&] { return r.Car()->gears == CarGears::One; }, 2));

    // Step 6: one held frame of the hand lets the clutch up by 0.02 a frame, to exactly 1.
    UI_Slider* clutch = r.manual->clutch.get();
    ASSERT_EQ(clutch->slider->value(), 0);
    r.rig.input->TouchDown(0, DriveSceneRig::Centre(r.overlay->hand_UiBtn.get()));
    r.rig.rt.Step();
    r.rig.input->TouchUp(0);
    EXPECT_TRUE(t->isClutch);
    int frames = 1;
    while (t->numb == 6 && frames < 80) {
        r.rig.rt.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 50);
    EXPECT_EQ(clutch->slider->value(), 1);
    EXPECT_EQ(t->numb, 7);
    EXPECT_TRUE(r.rig.log.Contains("次数"));
}

TEST(KeErTutorial, TheLentControlsKeepTheirOwnActionsAfterwards) {
    TutorialRun r;
    r.ToClutch(true);
    ASSERT_EQ(r.t->numb, 6);
    const CarCameraType before = r.Car()->carCamera->type;
    r.Tap(r.hud->btn_camera.get());
    EXPECT_NE(r.Car()->carCamera->type, before);
    r.Tap(r.hud->uI_SteeringWheel->btn_off.get());
    ASSERT_EQ(r.Car()->carTurn, CarTurnLight::Off);
    r.Tap(r.hud->uI_SteeringWheel->btn_left.get());
    EXPECT_EQ(r.Car()->carTurn, CarTurnLight::Left);
    const bool released = r.Car()->Handle_Flag;
    r.Tap(r.manual->handle->btn.get());
    EXPECT_NE(r.Car()->Handle_Flag, released);
    r.rig.Hud()->uI_Power_Manual->clutch->slider->SetValue(0);
    r.Tap(r.manual->garsHand->btnList[1].get());
    r.Tap(r.manual->garsHand->btnList[0].get());
    EXPECT_TRUE(r.RunUntil([&] { return r.Car()->gears == CarGears::One; }, 2));
    EXPECT_EQ(r.t->numb, 6);
}

TEST(KeErTutorial, TheDriveIsHeldAtEachAreaAndBothEndsGoBack) {
    for (bool byTap : {true, false}) {
        SCOPED_TRACE(byTap ? "the last tap" : "driving on");
        TutorialRun r;
        Z_KeEr_Tutorials* t = r.t;
        r.ToClutch(false);
        r.rig.input->TouchDown(0, DriveSceneRig::Centre(r.overlay->hand_UiBtn.get()));
        r.rig.rt.Step();
        r.rig.input->TouchUp(0);
        ASSERT_TRUE(r.RunUntil([&] { return t->numb == 7; }, 3));

        // The car creeps to Area1 and is held there.
        ASSERT_TRUE(r.RunUntil([&] { return !t->Area1->gameObject()->activeSelf(); }, 20));
        r.rig.rt.RunFor(1.0);
        EXPECT_EQ(r.Car()->speed, 0);

        // Step 7: a look left (a drag to the right), then step 8 releases the car.
        FirstCameraRotation* first = r.Car()->carCamera->firstRotation.get();
        r.Drag(200);
        EXPECT_EQ(first->index, -1);
        ASSERT_EQ(t->numb, 8);
        EXPECT_TRUE(r.rig.log.Contains("Part8"));
        EXPECT_FALSE(first->isOpen);

        // Area2 holds it and shows the overlay wheel; full left on it is step 9.
        UI_Tutorial_Wheel* over = r.overlay->wheel.get();
        ASSERT_TRUE(r.RunUntil([&] { return over->gameObject()->activeSelf(); }, 20));
        r.rig.rt.RunFor(1.0);
        EXPECT_EQ(r.Car()->speed, 0);
        EXPECT_FALSE(r.hud->uI_SteeringWheel->isAutoReleased);
        r.TurnOverlay(-560);
        EXPECT_EQ(over->angle, -520);
        ASSERT_EQ(t->numb, 9);
        EXPECT_FALSE(over->gameObject()->activeSelf());

        // Step 9: the look back ahead (a drag to the left).
        r.Drag(-200);
        EXPECT_EQ(first->index, 0);
        ASSERT_EQ(t->numb, 10);

        // Area4 holds the car and waits for the wheel back at the centre: step 11.
        ASSERT_TRUE(r.RunUntil([&] { return over->gameObject()->activeSelf(); }, 30));
        EXPECT_FALSE(over->isRunLeft);
        r.rig.rt.RunFor(1.0);
        EXPECT_EQ(r.Car()->speed, 0);
        r.TurnOverlay(560);
        EXPECT_EQ(over->angle, 0);
        ASSERT_EQ(t->numb, 11);

        if (byTap) r.Tap(r.ScreenMiddle());
        ASSERT_TRUE(r.RunUntil([&] { return r.rig.rt.scenes().activeScene().name == "Loading"; },
                               byTap ? 1 : 30));
        EXPECT_TRUE(GameInfo::Instance()->isBackMain);
    }
}
