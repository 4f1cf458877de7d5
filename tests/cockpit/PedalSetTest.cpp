// The two pedal sets: what each raises at its start and for each pedal, per car type and
// subject.

#include <vector>

#include "cockpit/CockpitTestKit.h"
#include "engine/tween/UiTweens.h"

using namespace cockpittest;

namespace {

struct PedalSet : CockpitFixture {};

using Lines = std::vector<std::string>;

}  // namespace

TEST(PedalSets, EachSetAnnouncesItsStartingState) {
    struct Case {
        const char* what;
        bool isKeEr, isC1;
        Lines atStart;  // the first frame
        Lines byQuarterSecond;
    };
    const Case cases[] = {
        {"manual, Subject 2", true, true, {"HandleState:False"}, {"HandleState:False"}},
        {"manual, Subject 3", false, true, {"HandleState:False"}, {"HandleState:False"}},
        {"automatic, Subject 2",
         true,
         false,
         {"HandleState:True"},
         {"HandleState:True", "ShiftGears:P"}},
        {"automatic, Subject 3",
         false,
         false,
         {"HandleState:True"},
         {"HandleState:True", "ShiftGears:P"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CockpitRig f;
        f.Build(c.isKeEr, c.isC1);
        EXPECT_EQ(f.spy->Lines(), c.atStart);
        f.Frames(9);
        EXPECT_EQ(f.spy->Lines(), c.atStart);  // 0.18 s
        f.Frames(4);
        EXPECT_EQ(f.spy->Lines(), c.byQuarterSecond);
        if (!c.isC1) {
            EXPECT_NEAR(f.spy->Last("ShiftGears")->time - f.spy->heard[0].time, 0.2f, 1e-4f);
        }
        // Subject 2 shows the accelerator button, Subject 3 the throttle slider.
        UI_Power* set = c.isC1 ? static_cast<UI_Power*>(f.widgets.manual) : f.widgets.automatic;
        Transform* t = set->transform();
        EXPECT_EQ(t->Find("btn_go")->gameObject()->activeSelf(), c.isKeEr);
        EXPECT_EQ(t->Find("slider_go")->gameObject()->activeSelf(), !c.isKeEr);
    }
}

TEST_F(PedalSet, ManualSubject2AcceleratorTakesFirstGearAndLetsTheClutchUp) {
    Build(true, true);
    UI_Power_Manual* set = widgets.manual;
    spy->Clear();
    Vector2 pedal = Centre(set->go.get());
    input->TouchDown(1, pedal);
    Frames(1);
    // The press, then the frame's own hold step.
    EXPECT_EQ(spy->Lines(),
              (Lines{"HandleState:True", "KeEr_GasPedalDownFirst:True", "KeEr_GasPedal:True",
                     "ClutchSlider:0.02", "KeEr_GasPedal:True", "ClutchSlider:0.04"}));
    // Held: the accelerator every frame, the clutch one step up each; first gear at 0.4 s.
    spy->Clear();
    Frames(20);
    Lines held = spy->Lines();
    EXPECT_EQ(spy->Count("KeEr_GasPedal"), 20);
    EXPECT_EQ(spy->Count("ClutchSlider"), 20);
    EXPECT_EQ(spy->Count("KeEr_GasPedalDownFirst"), 0);
    ASSERT_EQ(spy->Count("ShiftGears"), 1);
    EXPECT_EQ(spy->Last("ShiftGears")->value, "One");
    EXPECT_EQ(spy->Count("HandleState"), 1);  // released again as the gear engages
    EXPECT_EQ(set->garsHand->manualGears, CarGears::One);
    EXPECT_EQ(set->clutch->value, 0.44f);

    spy->Clear();
    input->TouchUp(1);
    Frames(5);
    EXPECT_EQ(spy->Lines(), (Lines{"KeEr_GasPedal:False"}));
}

TEST_F(PedalSet, AutomaticSubject2AcceleratorShiftsToDriveAndReleasesTheBrake) {
    Build(true, false);
    UI_Power_Auto* set = widgets.automatic;
    Frames(15);  // the start's move to P is over
    spy->Clear();
    input->TouchDown(1, Centre(set->go.get()));
    Frames(1);
    EXPECT_EQ(spy->Lines(),
              (Lines{"HandleState:True", "HandleState:True", "KeEr_GasPedalDownFirst:True",
                     "KeEr_GasPedal:True", "BrakeAutoSlider:0.02", "KeEr_GasPedal:True",
                     "BrakeAutoSlider:0.04"}));
    Frames(49);
    EXPECT_EQ(spy->Last("BrakeAutoSlider")->value, "1");  // fully released after a second
    EXPECT_EQ(spy->Count("ShiftGears"), 1);
    EXPECT_EQ(spy->Last("ShiftGears")->value, "D");
    int reports = spy->Count("BrakeAutoSlider");
    Frames(5);
    EXPECT_EQ(spy->Count("BrakeAutoSlider"), reports);  // at the bound nothing more
    spy->Clear();
    input->TouchUp(1);
    Frames(1);
    EXPECT_EQ(spy->Lines(), (Lines{"KeEr_GasPedal:False"}));
}

TEST_F(PedalSet, AcceleratorSqueezeIsReportedEveryFrameAndAQuickTapLeavesItAtRest) {
    Build(true, true);
    UI_Button* go = widgets.manual->go.get();
    auto scale = [&] { return go->transform()->localScale().y; };
    spy->Clear();
    Frames(3);
    EXPECT_EQ(spy->Count("KeEr_GasPedalValue"), 3);
    EXPECT_EQ(spy->Last("KeEr_GasPedalValue")->value, "1");

    // The squeeze takes 0.2 s from the press frame, the return as long from the release.
    input->TouchDown(1, Centre(go));
    Frames(11);
    EXPECT_EQ(scale(), 0.6f);
    Frames(1);  // the set reports the scale of the frame before, tweens run after it
    EXPECT_EQ(spy->Last("KeEr_GasPedalValue")->value, "0.6");
    input->TouchUp(1);
    Frames(11);
    EXPECT_EQ(scale(), 1.0f);

    // Released mid-squeeze: from then on the scale only rises, to 1, and stays there.
    input->TouchDown(1, Centre(go));
    Frames(3);
    input->TouchUp(1);
    Frames(1);
    float atRelease = scale();
    float previous = atRelease;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_GE(scale(), previous);
        previous = scale();
    }
    EXPECT_LT(atRelease, 1.0f);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(spy->Last("KeEr_GasPedalValue")->value, "1");
}

TEST_F(PedalSet, ManualBrakePressesTheClutchWhileHeld) {
    Build(false, true);
    UI_Power_Manual* set = widgets.manual;
    set->clutch->slider->SetValue(0.1f);
    spy->Clear();
    input->TouchDown(1, Centre(set->stop.get()));
    Frames(1);
    EXPECT_EQ(spy->Lines(), (Lines{"BrakePedal:True", "ClutchSlider:0.08", "BrakePedal:True",
                                   "ClutchSlider:0.06"}));
    // The clutch reaches 0; the brake goes on being reported every frame.
    spy->Clear();
    Frames(6);
    EXPECT_EQ(spy->Lines(), (Lines{"BrakePedal:True", "ClutchSlider:0.04", "BrakePedal:True",
                                   "ClutchSlider:0.02", "BrakePedal:True", "ClutchSlider:0",
                                   "BrakePedal:True", "BrakePedal:True", "BrakePedal:True"}));
    EXPECT_LT(set->stop->transform()->localScale().y, 0.7f);  // squeezed
    spy->Clear();
    input->TouchUp(1);
    Frames(12);
    EXPECT_EQ(spy->Lines(), (Lines{"BrakePedal:False"}));
    EXPECT_EQ(set->stop->transform()->localScale().y, 1.0f);

    // A demonstration brakes through the same operations.
    spy->Clear();
    set->BrakePedal_Down(true);
    Frames(2);
    set->BrakePedal_Up();
    Frames(2);
    EXPECT_EQ(spy->Lines(),
              (Lines{"BrakePedal:True", "BrakePedal:True", "BrakePedal:True", "BrakePedal:False"}));
}

// A held brake reports itself every frame, so a brake left on keeps raising "BrakePedal:True".
TEST_F(PedalSet, TheBrakeIsNeverLeftOnByAQuickReuseOfTheFingerOrAnotherMouseButton) {
    Build(false, true);
    const Vector2 brake = Centre(widgets.manual->stop.get());
    // Lifted and put down elsewhere within one frame, then lifted two frames later.
    input->TouchDown(1, brake);
    input->TouchUp(1);
    input->TouchDown(1, {960, 700});
    Frames(2);
    input->TouchUp(1);
    Frames(3);
    ASSERT_NE(spy->Last("BrakePedal"), nullptr);
    EXPECT_EQ(spy->Last("BrakePedal")->value, "False");
    spy->Clear();
    Frames(3);
    EXPECT_EQ(spy->Count("BrakePedal"), 0);

    // Only the left button is a finger: the middle one held on the brake presses nothing.
    input->MouseMove(brake);
    input->MouseDown(2);
    Frames(3);
    EXPECT_EQ(spy->Count("BrakePedal"), 0);
    input->MouseUp(2);
    Frames(1);
}

TEST(PedalSets, Subject3ThrottleReportsOnlyRealChangesAndNoSubject2Events) {
    for (bool isC1 : {true, false}) {
        SCOPED_TRACE(isC1 ? "manual" : "automatic");
        CockpitRig f;
        f.Build(false, isC1);
        UI_Slider* throttle =
            isC1 ? f.widgets.manual->keSan_go.get() : f.widgets.automatic->keSan_go.get();
        f.Frames(15);
        f.spy->Clear();
        // A demonstration's tween and a finger both go through the slider.
        DOValue(throttle->slider.get(), 0.19f, 0.2f);
        f.Frames(15);
        ASSERT_GT(f.spy->Count("KeSan_GasSlider"), 1);
        EXPECT_EQ(f.spy->Last("KeSan_GasSlider")->value, "0.19");
        int reports = f.spy->Count("KeSan_GasSlider");
        Vector2 at = CockpitRig::Centre(throttle);
        f.input->TouchDown(2, at);
        f.Frames(1);
        f.input->TouchMove(2, at);
        f.Frames(3);
        f.input->TouchUp(2);
        f.Frames(1);
        EXPECT_EQ(f.spy->Count("KeSan_GasSlider"), reports + 1);
        EXPECT_NEAR(throttle->value, 0.5f, 1e-3f);
        for (const char* key : {"KeEr_GasPedal", "KeEr_GasPedalDownFirst", "KeEr_GasPedalValue"})
            EXPECT_EQ(f.spy->Count(key), 0) << key;
    }
}
