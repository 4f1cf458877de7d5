// The Subject 3 controls tutorial on the real scene, worked through the real controls: each
// step ends only on its own action done the right way, an early action is forgotten, the looks
// count only in the driver's view, and the end panel follows the last clip.

#include "game/cockpit/UI_Tutorial_Step.h"
#include "game/subject3/Z_Tutorial_KeSan.h"
#include "subject3/KeSanQuizKit.h"

using namespace kesanquiztest;

namespace {

struct Tutorial : ::testing::Test, KeSanItemRig {
    Z_Tutorial_KeSan* T() { return C()->tutorialKeSan->GetComponent<Z_Tutorial_KeSan>(); }
    UI_SteeringWheel* Wheel() { return Hud()->uI_SteeringWheel.get(); }
    UI_Panel_Control_KeSan* KeSanHud() { return Ui()->uiPanelControl_KeSan.get(); }
    Button* Horn() {
        for (Button* b : Wheel()->gameObject()->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name() == "btn_horn") return b;
        return nullptr;
    }
    void Clutch(float v) { Manual()->clutch->slider->SetValue(v); }
    void TapButton(Component* b) { Tap(0, Centre(b)); }
    bool AtStep(int step, double wait = 30) {
        return RunUntil([&] { return T()->index == step; }, wait);
    }
    // Stays on `step` for a second.
    void StaysOn(int step) {
        Wait(1);
        EXPECT_EQ(T()->index, step);
    }
    bool TeacherEndShown() { return Ui()->uiPanelTeacherStop->gameObject()->activeSelf(); }
};

}  // namespace

TEST_F(Tutorial, EachStepEndsOnlyOnItsOwnActionAndTheEndPanelFollowsTheLastClip) {
    StartItem(Mode::Tutorial, 0, true);
    ASSERT_NE(T(), nullptr);

    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kClutchDownStep));
    EXPECT_FLOAT_EQ(Manual()->clutch->value, Z_Tutorial_KeSan::kClutchStart);
    TapButton(Horn());  // the horn's step is not open yet: forgotten
    Clutch(0.2f);
    StaysOn(Z_Tutorial_KeSan::kClutchDownStep);
    Clutch(0.15f);
    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kGearStep, 1));

    TapButton(Manual()->garsHand->btnList[0].get());
    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kSignalStep, 2));
    EXPECT_EQ(Car()->gears, CarGears::One);
    // Shifting released the hand brake; it is on again for step 6.
    EXPECT_FALSE(Manual()->handle->isDown);

    TapButton(Wheel()->btn_right.get());
    TapButton(Wheel()->btn_off.get());
    StaysOn(Z_Tutorial_KeSan::kSignalStep);
    TapButton(Wheel()->btn_left.get());
    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kHornStep, 1));
    StaysOn(Z_Tutorial_KeSan::kHornStep);  // the early horn was not remembered
    TapButton(Horn());
    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kLookStep, 1));

    // Looks outside the driver's view do not count; in it, two on the same side end the step,
    // the first taking the left hand away.
    TapButton(Hud()->btn_camera.get());
    ASSERT_NE(Info().cameraMode, 1);
    KeSanHud()->OnClickBtn_LookAt(true);
    StaysOn(Z_Tutorial_KeSan::kLookStep);
    EXPECT_FALSE(T()->isLight_L);
    for (int i = 0; i < 3 && Info().cameraMode != 1; ++i)
        TapButton(Hud()->btn_camera.get());
    ASSERT_EQ(Info().cameraMode, 1);
    GameObject* panel = C()->uI_Control->uiTutorialStep->objStep[Z_Tutorial_KeSan::kLookStep].get();
    ASSERT_TRUE(panel->transform()->Find("Imghand_left")->gameObject()->activeSelf());
    KeSanHud()->OnClickBtn_LookAt(true);
    Wait(0.1);
    EXPECT_TRUE(T()->isLight_L);
    EXPECT_FALSE(panel->transform()->Find("Imghand_left")->gameObject()->activeSelf());
    EXPECT_TRUE(panel->transform()->Find("Imghand_right")->gameObject()->activeSelf());
    StaysOn(Z_Tutorial_KeSan::kLookStep);
    KeSanHud()->OnClickBtn_LookAt(true);
    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kHandBrakeStep, 1));

    TapButton(Manual()->handle.get());
    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kClutchUpStep, 1));
    Clutch(0.7f);
    StaysOn(Z_Tutorial_KeSan::kClutchUpStep);
    Clutch(0.8f);
    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kTurnLeftStep, 1));

    StartCoroutineOn(Wheel()->MoveAngleIE(-300, 0.2f));
    StaysOn(Z_Tutorial_KeSan::kTurnLeftStep);
    StartCoroutineOn(Wheel()->MoveAngleIE(-360, 0.2f));
    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kStraightStep, 1));
    StartCoroutineOn(Wheel()->MoveAngleIE(-20, 0.2f));
    StaysOn(Z_Tutorial_KeSan::kStraightStep);
    StartCoroutineOn(Wheel()->MoveAngleIE(0, 0.2f));
    ASSERT_TRUE(AtStep(Z_Tutorial_KeSan::kLastStep, 1));

    const float clip = T()->clips[Z_Tutorial_KeSan::kLastStep]->length();
    ASSERT_GT(clip, 0.5f);
    Wait(clip - 0.2);
    EXPECT_FALSE(TeacherEndShown());
    Wait(0.3);
    EXPECT_TRUE(TeacherEndShown());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
