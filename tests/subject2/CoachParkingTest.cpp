// The two parking coaches on the real scene in Teacher mode: steps that wait for a wheel in
// an area, for the hand brake applied through the real lever (a wait armed once however often
// its area is entered), for the steering wheel at full right lock and back through the centre;
// play held for exactly the spoken prompt; and the ends.

#include <string>

#include "KeErCoachKit.h"
#include "engine/audio/AudioSource.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_SteeringWheel.h"
#include "game/frame/DriveSceneController.h"
#include "game/subject2/Z_Teacher_KeEr_CFTC.h"
#include "game/subject2/Z_Teacher_KeEr_DCRK.h"
#include "game/vehicle/CarCamera.h"

using namespace keertest;
using drivescenetest::DriveSceneRig;

namespace {

struct ParkingRig : KeErCoachRig {
    void Lever() { Tap(2, DriveSceneRig::Centre(Hud()->uI_Power_Manual->handle.get())); }
    // Releases the hand brake if it is on, then applies it.
    void ApplyHandBrake() {
        if (!Car()->Handle_Flag) Lever();
        Lever();
    }
    UI_SteeringWheel* Wheel() { return Hud()->uI_SteeringWheel.get(); }
    bool Frozen() const { return Time::timeScale() == 0; }
};

}  // namespace

TEST(CoachParking, ParallelStepsWaitForTheirWheelTheHandBrakeAndTheSteeringWheel) {
    ParkingRig rig;
    rig.OpenCoached(3, true, content::kDefaultCarModel, false);
    auto* c = static_cast<Z_Teacher_KeEr_CFTC*>(rig.Coach(3));
    const auto& p = Z_Teacher_KeEr_CFTC::kPrompts;
    ASSERT_EQ(rig.Hint(), p[0]);

    c->areas[0]->actionEnter_Car.Invoke();
    EXPECT_EQ(rig.Hint(), p[1]);
    EXPECT_EQ(c->flashList.front().get(), c->ui_marks[0].get());
    // The bay's corner is looked for in the right mirror.
    EXPECT_EQ(c->ui_marks[0]->transform()->parent()->gameObject(),
              rig.Hud()->rawImg_right->gameObject());

    // Full right lock before the reverse step does nothing.
    rig.Wheel()->action_right.Invoke();
    EXPECT_EQ(rig.Hint(), p[1]);
    // Entering area2 twice arms the hand-brake wait once; the applied brake runs step 2 once.
    c->areas[1]->actionEnter_Car.Invoke();
    c->areas[1]->actionEnter_Car.Invoke();
    EXPECT_EQ(rig.log.Count("ComeInArea2"), 2);
    EXPECT_TRUE(c->areas[1]->gameObject()->activeSelf());
    EXPECT_EQ(rig.Hint(), p[1]);
    rig.ApplyHandBrake();
    EXPECT_EQ(rig.Hint(), p[2]);
    EXPECT_FALSE(c->areas[1]->gameObject()->activeSelf());
    EXPECT_TRUE(c->areas[2]->gameObject()->activeSelf());
    rig.Lever();
    rig.Lever();  // applied again: the wait has ended
    EXPECT_EQ(rig.Hint(), p[2]);

    // The centre before full right lock does nothing; full right lock, then the centre.
    rig.Wheel()->action_front.Invoke();
    EXPECT_EQ(rig.Hint(), p[2]);
    rig.Wheel()->action_right.Invoke();
    EXPECT_EQ(rig.Hint(), p[3]);
    rig.Wheel()->action_right.Invoke();
    EXPECT_EQ(rig.Hint(), p[3]);
    rig.Wheel()->action_front.Invoke();
    EXPECT_EQ(rig.Hint(), p[4]);
    EXPECT_TRUE(rig.Wheel()->action_right.empty());
    EXPECT_TRUE(rig.Wheel()->action_front.empty());

    // The rear-left wheel in area3: play holds for exactly the spoken prompt; meanwhile the
    // marks flash and the lever answers, so the hand brake already runs step 6.
    c->areas[2]->actionEnter_Car.Invoke();
    EXPECT_EQ(rig.Hint(), p[4]);
    c->areas[2]->actionEnter_Wheel_B_L.Invoke();
    const float heldFrom = Time::unscaledTime();
    EXPECT_EQ(rig.Hint(), p[5]);
    ASSERT_TRUE(rig.Frozen());
    const float spoken = c->clips[5]->length();
    ASSERT_GT(spoken, 1.0f);
    GameObject* side = rig.CarMark(&KeEr_MarkPos::line_car_L);
    EXPECT_TRUE(side->activeSelf());
    rig.rt.RunFor(KeErTeacherFrame::kFlashPhase + 0.02);
    EXPECT_FALSE(side->activeSelf());
    rig.ApplyHandBrake();
    EXPECT_EQ(rig.Hint(), p[6]);
    EXPECT_TRUE(c->areas[3]->gameObject()->activeSelf());
    rig.Controller()->uI_Control->uiTiShi->transImg->SetActive(true);
    for (int i = 0; i < 1000 && rig.Frozen(); ++i)
        rig.rt.Step();
    EXPECT_NEAR(Time::unscaledTime() - heldFrom, spoken, Time::fixedDeltaTime() + 1e-3);
    EXPECT_FALSE(rig.Frozen());
    EXPECT_FALSE(rig.Controller()->uI_Control->uiTiShi->transImg->activeSelf());

    // Out: the front-right wheel in area4, then the end.
    c->areas[3]->actionEnter_Car.Invoke();
    EXPECT_EQ(rig.Hint(), p[6]);
    c->areas[3]->actionEnter_Wheel_F_R.Invoke();
    EXPECT_EQ(rig.Hint(), p[7]);
    EXPECT_TRUE(rig.log.Contains("ComeInArea1"));
    EXPECT_TRUE(c->areas[4]->gameObject()->activeSelf());
    c->areas[4]->actionEnter_Car.Invoke();
    EXPECT_TRUE(rig.log.Contains("ComeInArea4"));
    EXPECT_TRUE(rig.Frozen());
    EXPECT_TRUE(rig.EndShown());
}

TEST(CoachParking, AHoldWithoutAClipResumesAtOnce) {
    ParkingRig rig;
    rig.OpenCoached(3, true, content::kDefaultCarModel, false);
    auto* c = rig.Coach(3);
    c->clips[5] = nullptr;
    c->areas[2]->gameObject()->SetActive(true);
    c->areas[2]->actionEnter_Wheel_B_L.Invoke();
    EXPECT_EQ(rig.Hint(), Z_Teacher_KeEr_CFTC::kPrompts[5]);
    EXPECT_FALSE(rig.Frozen());
}

TEST(CoachParking, ReverseParkingRunsItsFourteenStepsAndEndsWithNothingFlashing) {
    ParkingRig rig;
    rig.OpenCoached(4, true, content::kDefaultCarModel, false);
    auto* c = static_cast<Z_Teacher_KeEr_DCRK*>(rig.Coach(4));
    const auto& p = Z_Teacher_KeEr_DCRK::kPrompts;
    auto area = [&](int n) { return c->areas[static_cast<size_t>(n - 1)].get(); };
    ASSERT_EQ(rig.Hint(), p[0]);
    // A hand brake pulled before the wait begins does not count.
    rig.ApplyHandBrake();
    EXPECT_EQ(rig.Hint(), p[0]);

    struct Step {
        int area;  // 0: the hand brake
        engine::Signal<> AreaCollider::*part;
        int prompt;  // -1: none
    };
    using A = AreaCollider;
    const Step steps[] = {
        {1, &A::actionEnter_Car, 1},
        {0, nullptr, 2},
        {2, &A::actionEnter_Wheel_B_R, 3},
        {3, &A::actionEnter_Wheel_B_L, 4},
        {4, &A::actionEnter_Car, 5},
        {0, nullptr, 6},
        {5, &A::actionEnter_Wheel_F_L, 7},
        {6, &A::actionEnter_Wheel_F_L, -1},
        {0, nullptr, 8},
        {7, &A::actionEnter_Wheel_B_L, 9},
        {8, &A::actionEnter_Car, 10},
        {9, &A::actionEnter_Car, 11},
        {0, nullptr, 12},
        {10, &A::actionEnter_Car, 13},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.prompt);
        const std::string before = rig.Hint();
        if (s.area == 0) {
            rig.ApplyHandBrake();
        } else {
            ASSERT_TRUE(area(s.area)->gameObject()->activeSelf());
            (area(s.area)->*s.part).Invoke();
            EXPECT_FALSE(area(s.area)->gameObject()->activeSelf());
        }
        EXPECT_EQ(rig.Hint(),
                  s.prompt < 0 ? before : std::string(p[static_cast<size_t>(s.prompt)]));
    }
    EXPECT_TRUE(rig.log.Contains("ComeInArea2"));
    area(11)->actionEnter_Car.Invoke();
    EXPECT_TRUE(rig.log.Contains("ComeInArea3"));
    EXPECT_TRUE(rig.Frozen());
    EXPECT_TRUE(rig.EndShown());
    EXPECT_EQ(rig.Hint(), p[13]);
    EXPECT_TRUE(c->bl_flash);
    EXPECT_TRUE(c->flashList.empty());
}

TEST(CoachParking, EachScreenMarkOutlinesItsCoursePointInItsMirrorAtThePlannedPose) {
    for (int item : {3, 4}) {
        SCOPED_TRACE(item);
        KeErCoachRig rig;
        rig.OpenCoached(item, true, content::kDefaultCarModel, false);
        KeErTeacherFrame* c = rig.Coach(item);
        rig.DefaultMirrors();
        for (const std::string& e : rig.log.errors())
            ADD_FAILURE() << e;
        ASSERT_EQ(static_cast<int>(c->ui_marks.size()), c->screenMarkCount());
        for (int n = 1; n <= c->screenMarkCount(); ++n) {
            SCOPED_TRACE(n);
            const content::MarkPlan& plan = rig.FloorLine(item, "ui_mark_" + std::to_string(n));
            ASSERT_TRUE(plan.sight);
            GameObject* outline = c->ui_marks[static_cast<size_t>(n - 1)].get();
            ASSERT_NE(outline, nullptr);
            // The car where the drive plans it.
            rig.Car()->transform()->SetPositionAndRotation(
                plan.sight->car.origin, Quaternion::Euler(0, plan.sight->car.heading, 0));
            EXPECT_EQ(outline->transform()->parent()->gameObject(),
                      (plan.sight->rightMirror ? rig.Hud()->rawImg_right : rig.Hud()->rawImg_left)
                          ->gameObject());
            EXPECT_TRUE(rig.Outlines(item, n, plan.sight->point));
        }
    }
}
