// The two gear levers: the H-pattern knob's paths and timing, the clutch refusal in Subject 3,
// moves without event, and the P R N D lever.

#include <vector>

#include "cockpit/CockpitTestKit.h"

using namespace cockpittest;

namespace {

using Lines = std::vector<std::string>;

// The second argument of Build chooses the lever: true gives the manual set, false the automatic
// one. Only the accessor that fits may be used after it. The first argument is true for Subject 2,
// where the clutch does not hinder a shift.
struct GearLever : CockpitFixture {
    UI_Gears_Hand* hand() { return widgets.manual->garsHand.get(); }
    UI_Gears_Auto* automatic() { return widgets.automatic->garsAuto.get(); }

    // The nodes form the H in rows of three: 0, 1, 2 are first, third and fifth; 3, 4, 5 the
    // neutral lane with N at 4; 6, 7, 8 second, fourth and reverse.
    Vector3 Node(int k) { return hand()->transform()->Find("posList")->GetChild(k)->position(); }
    Vector3 Knob() { return hand()->currentImg->transform()->position(); }
    Transform* GateButton(const char* name) {
        // Button names consist of the gate's index, as OnClickBtn_gears takes it, and its label:
        // "5_R" is index 5, reverse.
        return hand()->transform()->Find(std::string("btnList/") + name);
    }
};

// Only the position on the screen plane counts; z is not compared.
void ExpectAt(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
}

}  // namespace

TEST_F(GearLever, TheKnobTravelsThroughTheNeutralLaneIn04Seconds) {
    Build(true, true);
    struct Case {
        const char* button;
        // Lists the nodes from the start to the goal, both included. Between different columns the
        // way leads along the neutral lane: from 6 to 8 through 3, 4 and 5.
        std::vector<int> path;
        const char* gear;
    };
    // Each case starts where the one before ended.
    const Case cases[] = {
        {"0_1", {4, 3, 0}, "One"},     {"1_2", {0, 3, 6}, "Twe"},   {"5_R", {6, 3, 4, 5, 8}, "R"},
        {"3_4", {8, 5, 4, 7}, "Four"}, {"2_3", {7, 4, 1}, "Three"}, {"4_5", {1, 4, 5, 2}, "Fire"},
        {"6_N", {2, 5, 4}, "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        spy->Clear();
        Transform* button = GateButton(c.button);
        input->TouchDown(1, Centre(button));
        Frames(1);
        input->TouchUp(1);
        std::vector<Vector3> knob;  // after each frame, from the tap's frame on
        std::vector<Lines> heard;
        for (int f = 0; f <= 22; ++f) {
            // Cleared before each frame, so every entry of `heard` holds the events of exactly one
            // frame and the moment of engaging can be checked.
            spy->Clear();
            Frames(1);
            knob.push_back(Knob());
            heard.push_back(spy->Lines());
        }
        // Each leg takes d to travel and d to rest. Three nodes make two legs with d = 0.1, five
        // nodes four legs with d = 0.05; both add up to 0.4 s, so a longer way means faster travel
        // rather than a later gear.
        float d = 0.2f / static_cast<float>(c.path.size() - 1);
        for (int f = 0; f <= 20; ++f) {
            float t = 0.02f * static_cast<float>(f);
            // The 1e-4 keeps a time right on a boundary from being rounded down into the leg
            // before. At t = 0.4 the division gives one leg too many, and the minimum holds it at
            // the last.
            int leg = std::min(static_cast<int>(t / (2 * d) + 1e-4f),
                               static_cast<int>(c.path.size()) - 2);
            float inLeg = t - 2 * d * static_cast<float>(leg);
            Vector3 from = Node(c.path[static_cast<size_t>(leg)]);
            Vector3 to = Node(c.path[static_cast<size_t>(leg) + 1]);
            // With d = 0.1 and t = 0.16, the first leg is at 1.6 and is held at 1: the knob rests
            // on the node until 0.2.
            float along = std::min(inLeg / d, 1.0f);  // linear, then a pause as long
            SCOPED_TRACE(t);
            ExpectAt(knob[static_cast<size_t>(f)], from + (to - from) * along);
        }
        ExpectAt(knob.back(), Node(c.path.back()));
        // The gear engages exactly 0.4 s after the tap, the hand brake going off with it.
        for (int f = 0; f < 20; ++f)
            EXPECT_TRUE(heard[static_cast<size_t>(f)].empty()) << f;
        Lines end = {"ShiftGears:" + std::string(c.gear)};
        // Going into N leaves the hand brake alone, so only the other gears expect its event, and
        // they expect it before the shift.
        if (std::string(c.gear) != "N") end.insert(end.begin(), "HandleState:True");
        EXPECT_EQ(heard[20], end);
        // The third character of the button's name is the gate's label, for example R in "5_R".
        EXPECT_EQ(hand()->name_default, std::string(1, c.button[2]));
        EXPECT_EQ(hand()->b, std::to_string(c.path.front()));
        EXPECT_EQ(hand()->a, std::to_string(c.path.back()));
    }
}

TEST_F(GearLever, TapsOnTheCurrentGateOrDuringAMoveDoNotMoveTheKnob) {
    Build(true, true);
    UI_Gears_Hand* lever = hand();
    lever->OnClickBtn_gears(6);  // N on N
    Frames(25);
    // Tapping the gate already taken starts no move, so nothing is heard beyond the line from the
    // start.
    EXPECT_TRUE(spy->Lines().size() == 1);  // only the start's hand brake
    EXPECT_EQ(lever->currentImg->sprite(), lever->sprList[6]);
    ExpectAt(Knob(), Node(4));

    spy->Clear();
    lever->OnClickBtn_gears(0);
    Frames(5);
    // The picture changes before the check for a running move, so afterwards the knob shows the
    // picture of second while the lever is in first.
    lever->OnClickBtn_gears(1);  // ignored, but its knob picture stays
    Frames(20);
    EXPECT_EQ(spy->Lines(), (Lines{"HandleState:True", "ShiftGears:One"}));
    EXPECT_EQ(lever->manualGears, CarGears::One);
    EXPECT_EQ(lever->currentImg->sprite(), lever->sprList[1]);
}

// Uses a rig of its own for each case, because subject and mode are fixed when the cockpit is
// built.
TEST(GearLevers, Subject3RefusesAShiftWhileTheClutchIsUp) {
    struct Case {
        const char* what;
        bool isKeEr;
        Mode mode;
        float clutch;
        bool steppedFromTop;  // reach the value by steps of 0.02 down from 1
        bool refused;
    };
    // The limit of 0.2 itself still allows the shift, while 0.21 refuses it. The refusal holds in
    // the exam, training and demonstration modes of Subject 3, but not in its tutorial nor in
    // Subject 2.
    const Case cases[] = {
        {"Subject 3, clutch at 0.2", false, Mode::Exam, 0.2f, false, false},
        {"Subject 3, clutch stepped down to 0.2", false, Mode::Exam, 0.2f, true, false},
        {"Subject 3, clutch at 0.21", false, Mode::Exam, 0.21f, false, true},
        {"Subject 3 training, clutch up", false, Mode::Training, 1, false, true},
        {"Subject 3 demonstration, clutch up", false, Mode::Teacher, 1, false, true},
        {"Subject 3 tutorial, clutch up", false, Mode::Tutorial, 1, false, false},
        {"Subject 2, clutch up", true, Mode::Exam, 1, false, false},
        {"Subject 3, clutch down", false, Mode::Exam, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CockpitRig rig;
        rig.Build(c.isKeEr, true, c.mode);
        UI_Power_Manual* set = rig.widgets.manual;
        UI_Slider* clutch = set->clutch.get();
        if (c.steppedFromTop) {
            clutch->slider->SetValue(1);
            // 40 steps of 0.02 lead from 1 to 0.2. The exact comparison below demands that they
            // leave no rounding error, since a value slightly above 0.2 would be refused.
            for (int i = 0; i < 40; ++i)
                clutch->MoveValue(false);
        } else {
            clutch->slider->SetValue(c.clutch);
        }
        EXPECT_EQ(clutch->value, c.clutch);
        // Remembered because a refused tap must not change even the picture, unlike a tap that is
        // ignored during a move.
        auto knobPicture = set->garsHand->currentImg->sprite();
        rig.spy->Clear();
        rig.Tap(1, CockpitRig::Centre(set->garsHand->transform()->Find("btnList/0_1")));
        rig.Frames(25);
        if (c.refused) {
            EXPECT_EQ(rig.spy->Lines(), (Lines{"KeSan_GearsFail"}));
            EXPECT_EQ(set->garsHand->currentImg->sprite(), knobPicture);
            EXPECT_EQ(set->garsHand->manualGears, CarGears::N);
        } else {
            EXPECT_EQ(rig.spy->Lines(), (Lines{"HandleState:True", "ShiftGears:One"}));
        }
    }
}

TEST_F(GearLever, WithTheClutchUpEvenATapDuringAMoveIsRefused) {
    Build(false, true);
    UI_Power_Manual* set = widgets.manual;
    set->garsHand->OnClickBtn_gears(0);
    Frames(5);
    // The pedal comes up while the knob is on its way. Both taps below are then refused, also the
    // one on the gate being approached, so the clutch is checked before the running move.
    set->clutch->slider->SetValue(0.5f);
    spy->Clear();
    set->garsHand->OnClickBtn_gears(0);
    set->garsHand->OnClickBtn_gears(1);
    EXPECT_EQ(spy->Lines(), (Lines{"KeSan_GearsFail", "KeSan_GearsFail"}));
    Frames(20);
    // The clutch matters only at the tap; letting it up later does not stop a move that has begun.
    EXPECT_EQ(spy->Last("ShiftGears")->value, "One");  // the move under way completes
}

TEST_F(GearLever, AMoveWithoutEventSwallowsOnlyItsOwnShiftGears) {
    Build(false, true);
    UI_Power_Manual* set = widgets.manual;
    UI_Gears_Hand* lever = set->garsHand.get();

    // Calls that start no move leave the next move's event alone.
    set->clutch->slider->SetValue(0.5f);
    // Three calls without event follow that start no move: refused, already in N, and during a
    // move. None may leave the suppression behind, or the ShiftGears of the next real move would
    // be lost.
    lever->OnClickBtn_gearsNoEvent(0);  // refused
    set->clutch->slider->SetValue(0);
    lever->OnClickBtn_gearsNoEvent(6);  // already in N
    lever->OnClickBtn_gears(0);
    Frames(5);
    lever->OnClickBtn_gearsNoEvent(1);  // a move is running
    Frames(20);
    EXPECT_EQ(spy->Last("ShiftGears")->value, "One");
    spy->Clear();
    lever->OnClickBtn_gears(1);
    // The move needs 20 frames of 0.02 s; one more makes sure that its end is included.
    Frames(21);
    EXPECT_EQ(spy->Lines(), (Lines{"HandleState:True", "ShiftGears:Twe"}));

    // A move without event: the gear and the hand brake change, nothing is announced; the
    // next move announces its gear again.
    spy->Clear();
    lever->OnClickBtn_gearsNoEvent(2);
    Frames(21);
    EXPECT_EQ(lever->manualGears, CarGears::Three);
    EXPECT_EQ(spy->Lines(), (Lines{"HandleState:True"}));
    spy->Clear();
    lever->OnClickBtn_gears(3);
    Frames(21);
    EXPECT_EQ(spy->Lines(), (Lines{"HandleState:True", "ShiftGears:Four"}));
}

TEST_F(GearLever, ManualSetOneGearsTakesFirstOnlyFromNeutral) {
    Build(true, true);
    UI_Gears_Hand* lever = hand();
    lever->SetOneGears();
    Frames(21);
    EXPECT_EQ(lever->manualGears, CarGears::One);
    lever->OnClickBtn_gears(5);
    Frames(21);
    spy->Clear();
    // From reverse the call is ignored completely: the gear stays and not even the hand brake
    // event is heard.
    lever->SetOneGears();
    Frames(21);
    EXPECT_EQ(lever->manualGears, CarGears::R);
    EXPECT_TRUE(spy->Lines().empty());
}

TEST_F(GearLever, AutomaticLeverTakesOneOfTwoQuickTaps) {
    Build(true, false);
    UI_Gears_Auto* lever = automatic();
    // Lets the lever's own move to P at the start finish, since taps during it would be ignored.
    Frames(15);
    spy->Clear();
    Transform* buttons = lever->btnParent.get();
    ASSERT_NE(buttons->Find("3_D"), nullptr);
    input->TouchDown(1, Centre(buttons->Find("3_D")));
    Frames(1);
    input->TouchUp(1);
    Frames(1);  // the tap: the hand brake goes off at once
    EXPECT_EQ(spy->Lines(), (Lines{"HandleState:True"}));
    // The second tap falls within the 0.2 s in which the move to D is still running, so it must
    // neither redirect the lever nor announce anything.
    input->TouchDown(1, Centre(buttons->Find("1_R")));
    Frames(1);
    input->TouchUp(1);
    Frames(1);
    Frames(12);
    EXPECT_EQ(spy->Lines(), (Lines{"HandleState:True", "ShiftGears:D"}));
    EXPECT_NEAR(spy->Last("ShiftGears")->time - spy->Last("HandleState")->time, 0.2f, 1e-4f);
    EXPECT_EQ(lever->manualGears, CarGears::D);
    EXPECT_NEAR(lever->currentImg->transform()->position().y,
                lever->imgList[3]->transform()->position().y, 1e-3f);
    // Only the picture of the chosen position comes from sprList_g, the other three from
    // sprList_w. The positions count P, R, N, D from 0, so D is 3.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(lever->imgList[static_cast<size_t>(j)]->sprite(),
                  j == 3 ? lever->sprList_g[3] : lever->sprList_w[static_cast<size_t>(j)]);
}

TEST_F(GearLever, AutomaticSetOneGearsKeepsReverse) {
    Build(true, false);
    UI_Gears_Auto* lever = automatic();
    struct Case {
        int start;  // position index
        CarGears after;
        Lines heard;
    };
    // From P and N the lever goes to D. In R it stays and nothing is heard, so a car set to
    // reverse is not switched to driving forwards.
    const Case cases[] = {
        {0, CarGears::D, {"HandleState:True", "ShiftGears:D"}},
        {2, CarGears::D, {"HandleState:True", "ShiftGears:D"}},
        {1, CarGears::R, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Waits out the start's move or that of the case before; otherwise the click that sets the
        // starting position would be ignored.
        Frames(15);
        lever->OnClickBtn_gears(c.start);
        Frames(15);
        spy->Clear();
        lever->SetOneGears();
        Frames(15);
        EXPECT_EQ(lever->manualGears, c.after);
        EXPECT_EQ(spy->Lines(), c.heard);
    }
}

TEST_F(GearLever, AutomaticMoveWithoutEvent) {
    Build(true, false);
    UI_Gears_Auto* lever = automatic();
    // The start's move to P is running: ignored, and P is still announced.
    lever->OnClickBtn_gearsNoEvent(3);
    Frames(15);
    EXPECT_EQ(spy->Lines(), (Lines{"HandleState:True", "ShiftGears:P"}));
    spy->Clear();
    lever->OnClickBtn_gearsNoEvent(3);
    Frames(15);
    EXPECT_EQ(lever->manualGears, CarGears::D);
    EXPECT_EQ(spy->Lines(), (Lines{"HandleState:True"}));
    spy->Clear();
    // The suppression held for one move only: this one announces N again. Unlike the manual lever,
    // the automatic one sends the hand brake event for N too.
    lever->OnClickBtn_gears(2);
    Frames(15);
    EXPECT_EQ(spy->Lines(), (Lines{"HandleState:True", "ShiftGears:N"}));
}
