// The quiz's light controls worked through pointer events on the real dashboard: what each
// writes into the light state, what it reports, and which lamps of the night view it shows.

#include <gtest/gtest.h>

#include <vector>

#include "LightQuizTestKit.h"

namespace lightquiztest {
namespace {

// Reports are read through a running hint, which keeps the last one.
struct Controls : QuizFixture {
    void SetUp() override { Watch(); }
    // Puts the quiz into hint mode and forgets the last report. Tests call it again after a car
    // change or a reset before they go on to read reports.
    void Watch() {
        game().lsType = LS_Type::TiShi;
        tutorial().currentType = LightBtnType::None;
    }
    // Only the latest report is kept, so None means that nothing was reported since the field was
    // last cleared.
    LightBtnType Reported() { return tutorial().currentType; }
    // A missing object counts as not shown. The object's own flag is read, not that of its
    // parents, so a lamp inside a hidden view can still count as shown.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    float ArmAngle() { return levers().transform()->localEulerAngles().z; }
    Color ButtonColour(int i) {
        return stalk().btn_RightUp[static_cast<size_t>(i)]->targetGraphic()->color();
    }
};

// The position is held between 0 and 2: the third swipe up leaves it at 2 and the last swipe down
// leaves it at 0, and both still report.
TEST_F(Controls, HeadlightLeverStepsOnePositionPerSwipeAndReportsEveryPosition) {
    struct Step {
        float dy;
        int position;
        LightBtnType report;
        bool width, nearBeam;  // lamp objects shown
    };
    // Three swipes up end at dipped beam; the side lights stay on past their detent; a swipe
    // across (no vertical travel) repeats the report of where the lever stands.
    const Step steps[] = {
        {kSwipe, 1, LightBtnType::Width, true, false},
        {kSwipe, 2, LightBtnType::Near, true, true},
        {kSwipe, 2, LightBtnType::Near, true, true},
        {0, 2, LightBtnType::Near, true, true},
        {-kSwipe, 1, LightBtnType::Width, true, false},
        {-kSwipe, 0, LightBtnType::DownClose, false, false},
        {-kSwipe, 0, LightBtnType::DownClose, false, false},
    };
    for (const Step& s : steps) {
        // Cleared before each swipe, since neighbouring rows can expect the same report; otherwise
        // the third swipe would pass on the report left by the second.
        tutorial().currentType = LightBtnType::None;
        // A row with dy 0 swipes sideways instead, so there is a real drag whose vertical part is
        // zero.
        Swipe(HeadlightLever(), s.dy, s.dy == 0 ? kSwipe : 0);
        EXPECT_EQ(Reported(), s.report) << s.dy;
        EXPECT_EQ(levers().index_left, s.position);
        EXPECT_EQ(game().light_0_w_n_index, s.position);
        EXPECT_EQ(levers().Img_Left->sprite(), levers().sprLeft[static_cast<size_t>(s.position)]);
        EXPECT_EQ(Shown(levers().light_width), s.width) << s.position;
        EXPECT_EQ(Shown(levers().light_near), s.nearBeam) << s.position;
    }
    // One line and one click per swipe, including the sideways one and the two that stop at an
    // end.
    EXPECT_EQ(log.CountContaining("y_stop-y_start:"), 7);
    EXPECT_EQ(log.Count("PlayBtnSouce"), 7);
}

// The headlights are off throughout, so this lever's fog does not depend on them. The state and
// the lever picture change, while the fog lamp object stays hidden; it is the rotary switch of
// other cars that shows it.
TEST_F(Controls, FogLeverSwitchesFogAtAnyHeadlightPositionButShowsNoFogLamp) {
    Swipe(FogLever(), kSwipe);
    EXPECT_EQ(Reported(), LightBtnType::Fog);
    EXPECT_TRUE(game().isFog);
    EXPECT_EQ(levers().index_right, 1);
    EXPECT_EQ(levers().Img_Right->sprite(), levers().sprRight[1]);
    EXPECT_FALSE(Shown(levers().light_fog));
    // A swipe across only clicks.
    tutorial().currentType = LightBtnType::None;
    // Unlike the headlight lever, this one does not repeat its report for a sideways swipe, and
    // the fog stays as it was.
    Swipe(FogLever(), 0, kSwipe);
    EXPECT_EQ(Reported(), LightBtnType::None);
    EXPECT_TRUE(game().isFog);
    Swipe(FogLever(), -kSwipe);
    EXPECT_EQ(Reported(), LightBtnType::FogClose);
    EXPECT_FALSE(game().isFog);
    EXPECT_EQ(levers().Img_Right->sprite(), levers().sprRight[0]);
}

// The signal is one number, 0 for none, 1 for left and 2 for right, so both sides can never be
// signalled together. An indicator is shown when its side is signalled or the hazard is on.
TEST_F(Controls, StalkSignalsSwitchTheOtherSideOffAndTheHazardKeepsBothIndicators) {
    StalkTap(UI_LS_RightUp::kUp);
    EXPECT_EQ(Reported(), LightBtnType::Right);
    EXPECT_EQ(game().light_0_l_r, 2);
    EXPECT_TRUE(Shown(levers().img_r));
    EXPECT_FALSE(Shown(levers().img_l));
    EXPECT_NEAR(ArmAngle(), UI_LS_Levers::kRightAngle, 1e-3f);
    EXPECT_EQ(ButtonColour(UI_LS_RightUp::kUp), UI_LS_RightUp::kLit);
    EXPECT_TRUE(log.Contains("PlayDoubleSouce   True"));

    StalkTap(UI_LS_RightUp::kDown);
    EXPECT_EQ(Reported(), LightBtnType::Left);
    EXPECT_EQ(game().light_0_l_r, 1);
    EXPECT_FALSE(Shown(levers().img_r));
    EXPECT_TRUE(Shown(levers().img_l));
    EXPECT_NEAR(ArmAngle(), UI_LS_Levers::kLeftAngle, 1e-3f);
    EXPECT_EQ(ButtonColour(UI_LS_RightUp::kUp), UI_LS_RightUp::kUnlit);
    EXPECT_EQ(ButtonColour(UI_LS_RightUp::kDown), UI_LS_RightUp::kLit);

    // Right after left, with the hazard on: the left signal goes off, both indicators stay.
    Hazard();
    // The signal moves from 1 to 2 and the left button goes dark, but the left indicator must stay
    // because the hazard still needs it.
    StalkTap(UI_LS_RightUp::kUp);
    EXPECT_EQ(game().light_0_l_r, 2);
    EXPECT_EQ(ButtonColour(UI_LS_RightUp::kDown), UI_LS_RightUp::kUnlit);
    EXPECT_TRUE(Shown(levers().img_r));
    EXPECT_TRUE(Shown(levers().img_l));
}

// Switching the hazard off must not simply hide both indicators: with the left signal at 1, the
// left one stays and only the right one goes.
TEST_F(Controls, HazardReportsOnlyWhenSwitchedOnAndGivesTheIndicatorsBackToTheStalk) {
    StalkTap(UI_LS_RightUp::kDown);
    Hazard();
    EXPECT_EQ(Reported(), LightBtnType::Doudle);
    EXPECT_TRUE(game().isDoudle);
    EXPECT_TRUE(Shown(levers().img_l) && Shown(levers().img_r));
    // Counted after the first press, so the comparison at the end covers the press that switches
    // the hazard off.
    const int clicks = log.Count("PlayBtnSouce");
    tutorial().currentType = LightBtnType::None;
    Hazard();
    EXPECT_EQ(Reported(), LightBtnType::None);
    EXPECT_FALSE(game().isDoudle);
    EXPECT_TRUE(Shown(levers().img_l));  // the left signal is still on
    EXPECT_FALSE(Shown(levers().img_r));
    EXPECT_EQ(log.Count("PlayBtnSouce"), clicks);  // the hazard button makes no click
}

// The high-beam state and its lamp are separate: with headlights at 0 a push sets isFar but shows
// no lamp, and with dipped beam at 2 the lamp appears.
TEST_F(Controls, PushLatchesHighBeamWhateverTheHeadlightsAndLettingGoOfTheFlashEndsIt) {
    StalkTap(UI_LS_RightUp::kPush);
    EXPECT_EQ(Reported(), LightBtnType::Far);
    EXPECT_TRUE(game().isFar);
    EXPECT_FALSE(Shown(levers().light_far));  // no headlights, no high-beam lamp
    SwipeHeadlight(2);
    // The state is already on from the first push; pushing again keeps it on and does not toggle
    // it.
    StalkTap(UI_LS_RightUp::kPush);
    EXPECT_TRUE(Shown(levers().light_far));
    EXPECT_EQ(ButtonColour(UI_LS_RightUp::kPush), UI_LS_RightUp::kLit);

    // A flash is a pull and a release. The release clears isFar whoever set it, so it also ends
    // the latched beam and darkens the push button.
    Flash();
    EXPECT_FALSE(game().isFar);
    EXPECT_FALSE(Shown(levers().light_far));
    EXPECT_EQ(ButtonColour(UI_LS_RightUp::kPush), UI_LS_RightUp::kUnlit);
}

TEST_F(Controls, FlashesAreCountedUntilTheStalkReturnsToNeutral) {
    // Held down here instead of using Flash(), so the state during the pull can be read. The lamp
    // shows although the headlights are off, which a latched push does not do.
    Press("Dashboard/RightUp/Btn_Pull");
    EXPECT_EQ(Reported(), LightBtnType::FarLong);
    EXPECT_TRUE(game().isFar);
    EXPECT_TRUE(Shown(levers().light_far));
    // The arm reaches its pulled scale gradually, so some frames must pass before it is measured.
    rt.RunFrames(10);
    EXPECT_NEAR(levers().transform()->localScale().x, UI_LS_Levers::kPulledScale, 1e-4f);
    Release();
    EXPECT_FALSE(game().isFar);
    Flash();
    // The held pull above was the first flash and this one is the second.
    EXPECT_EQ(game().farNumb, 2);

    StalkTap(UI_LS_RightUp::kUp);
    StalkTap(UI_LS_RightUp::kReturn);
    EXPECT_EQ(Reported(), LightBtnType::UpClose);
    // Returning to neutral clears the flash count together with the signal, so flashes made before
    // it do not add to later ones.
    EXPECT_EQ(game().farNumb, 0);
    EXPECT_EQ(game().light_0_l_r, 0);
    EXPECT_FALSE(Shown(levers().img_r));
    EXPECT_NEAR(ArmAngle(), UI_LS_Levers::kRestAngle, 1e-3f);
    for (int i = 0; i < UI_LS_RightUp::kButtons; ++i)
        EXPECT_EQ(ButtonColour(i), UI_LS_RightUp::kUnlit) << i;
}

// The fog button works as a toggle between position 2 and position 3, and at 0 and 1 it is ignored
// without a report. The headlight value stays 2 at position 3, because fog is added to dipped beam
// and does not replace it.
TEST_F(Controls, RotarySwitchPositionsAndTheFogButtonOnlyAtDippedBeam) {
    ChooseCar(3);
    // Choosing the car comes first, then the hint is set up again so that the rows below can read
    // reports.
    Watch();
    ASSERT_TRUE(rotary().gameObject()->activeInHierarchy());
    ASSERT_FALSE(levers().type0_1_2->gameObject()->activeSelf());
    struct Step {
        int button;
        LightBtnType report;  // None: nothing reported
        int index, headlights;
        bool fog;
    };
    const Step steps[] = {
        {UI_LS_RotateLeft::kNearFog, LightBtnType::None, 0, 0, false},  // off: no fog
        {UI_LS_RotateLeft::kWidth, LightBtnType::Width, 1, 1, false},
        {UI_LS_RotateLeft::kNearFog, LightBtnType::None, 1, 1, false},  // side lights: no fog
        {UI_LS_RotateLeft::kNear, LightBtnType::Near, 2, 2, false},
        {UI_LS_RotateLeft::kNearFog, LightBtnType::Fog, 3, 2, true},
        {UI_LS_RotateLeft::kNearFog, LightBtnType::FogClose, 2, 2, false},
        {UI_LS_RotateLeft::kOff, LightBtnType::None, 0, 0, false},
    };
    for (const Step& s : steps) {
        tutorial().currentType = LightBtnType::None;
        Rotary(s.button);
        rt.RunFrames(12);  // the knob's and the button's tweens
        EXPECT_EQ(Reported(), s.report) << s.button << " -> " << s.index;
        EXPECT_EQ(rotary().index, s.index);
        EXPECT_EQ(game().light_0_w_n_index, s.headlights);
        EXPECT_EQ(game().isFog, s.fog);
        // With the rotary switch the lamp follows the fog state, in contrast to the fog lever.
        EXPECT_EQ(Shown(levers().light_fog), s.fog);
        EXPECT_NEAR(rotary().transBtn->localScale().x, s.fog ? UI_LS_RotateLeft::kFogOnScale : 1,
                    1e-4f);
        // The knob has no angle of its own for fog: at position 3 it keeps pointing at dipped
        // beam, so angle 2 is used.
        const int knob = s.index == UI_LS_RotateLeft::kNearFog ? 2 : s.index;
        // Compared as the shortest difference, because an angle may be read back a full turn away:
        // 350 and -10 degrees are the same direction.
        EXPECT_NEAR(Mathf::DeltaAngle(rotary().transArrow->localEulerAngles().z,
                                      UI_LS_RotateLeft::kKnobAngles[knob]),
                    0, 1e-2f);
    }
}

// Fog is switched on before Watch(), so what is read afterwards comes from turning the knob to
// side lights alone. The last report must be Width, and the fog has to be off in the game state,
// in the flag the levers keep and in the lamp.
TEST_F(Controls, LeavingTheFogPositionSwitchesTheFogOffUnreported) {
    ChooseCar(4);
    Rotary(UI_LS_RotateLeft::kNear);
    Rotary(UI_LS_RotateLeft::kNearFog);
    Watch();
    Rotary(UI_LS_RotateLeft::kWidth);
    EXPECT_EQ(Reported(), LightBtnType::Width);
    EXPECT_FALSE(game().isFog);
    EXPECT_FALSE(levers().bl_fog);
    EXPECT_FALSE(Shown(levers().light_fog));
}

// Neutral cancels the signal only. Were the headlight value cleared too, the lever would still
// stand at 2 while the state said 0, and a correct turn afterwards would be judged wrong.
TEST_F(Controls, ReturningToNeutralKeepsTheHeadlightsTheLeverShows) {
    SwipeHeadlight(2);
    StalkTap(UI_LS_RightUp::kDown);
    StalkTap(UI_LS_RightUp::kReturn);
    EXPECT_EQ(game().light_0_w_n_index, 2);
    EXPECT_TRUE(Shown(levers().light_near));
    // A cancelled signal before the turn itself: the turn is still judged on dipped beam.
    StalkTap(UI_LS_RightUp::kDown);
    EXPECT_TRUE(IsLightStateRight(14, game()));
}

// The lever picture and the game state must return to 0 together; a value of 2 left behind would
// count as dipped beam although the new car's lever shows off.
TEST_F(Controls, CarChangeClearsTheHeadlightsItsResetLeverShowsOff) {
    SwipeHeadlight(2);
    Swipe(FogLever(), kSwipe);
    ChooseCar(1);
    EXPECT_EQ(game().carType, 1);
    EXPECT_EQ(game().light_0_w_n_index, 0);
    EXPECT_FALSE(game().isFog);
    EXPECT_EQ(levers().index_left, 0);
    EXPECT_EQ(levers().imgLogo->sprite(), levers().sprLogo[1]);
}

TEST_F(Controls, ResetsClearTheHazardToggleAndTheRotaryPosition) {
    Hazard();
    // The hazard is held twice, as isDoudle in the game state and as the levers' own toggle, and a
    // reset has to clear both. With the toggle left on, the next press would switch off and report
    // nothing.
    ui().ReSetAllLight();
    EXPECT_FALSE(game().isDoudle);
    EXPECT_FALSE(levers().isDoubleFlash);
    EXPECT_TRUE(log.Contains("PlayDoubleSouce   False"));
    Watch();
    Hazard();  // switches on again, not off
    EXPECT_EQ(Reported(), LightBtnType::Doudle);
    EXPECT_TRUE(Shown(levers().img_l) && Shown(levers().img_r));

    // The same rule for the rotary switch: a position left at dipped beam after the reset would
    // let the fog button work while the headlights are off.
    ChooseCar(3);
    Rotary(UI_LS_RotateLeft::kNear);
    ui().ReSetAllLight();
    EXPECT_EQ(rotary().index, UI_LS_RotateLeft::kOff);
    Rotary(UI_LS_RotateLeft::kNearFog);  // the knob shows off: no fog
    EXPECT_FALSE(game().isFog);
}

}  // namespace
}  // namespace lightquiztest
