// The gear-shifting item K305 on the real Subject 3 scene: its judge driven through the real
// pedal sliders, brake button and lever, each fault with exactly its texts, the automatic car,
// and its demonstration alone and watched by the judge.

#include <algorithm>
#include <string>
#include <vector>

#include "game/cockpit/UI_Button.h"
#include "game/subject3/K305Stages.h"
#include "game/subject3/Z_Exam_K305.h"
#include "subject3/KeSanQuizKit.h"

using namespace kesanquiztest;

namespace {

// Index of the item in `examList` and `teacherList`, and the number given to `StartItem`: the
// K-number less 301, so 305 gives 4.
constexpr int kK305 = 4;
// The longest a wait may last, in game seconds: at 0.02 s a frame that is 2000 frames, though
// `RunUntil` returns as soon as its condition holds.
constexpr double kStageWait = 40;
// A learner who keeps the clutch down builds up speed first.
constexpr double kLongGas = 1.5;
constexpr float kHeldClutch = 0.15f;

// What the learner gets wrong in one stage.
enum class Slip { None, GasTo005, NoGas, WrongGear, KeepClutch, Nothing };

// The fixture is also the rig, so one rig serves a whole test, and a test that loops over cases
// builds the scene again through it. The judge and the widgets are therefore looked up at each
// call and not kept from one build to the next.
struct GearShift : ::testing::Test, KeSanItemRig {
    Z_Exam_K305* Judge() { return C()->examList[kK305]->GetComponent<Z_Exam_K305>(); }

    void Slider(UI_Slider* s, float v) { s->slider->SetValue(v); }
    void Gas(float v) { Slider(Manual()->keSan_go.get(), v); }
    void Clutch(float v) { Slider(Manual()->clutch.get(), v); }
    void Gate(int gate) {
        Tap(0, Centre(Manual()->garsHand->btnList[static_cast<size_t>(gate)].get()));
    }
    // Finger 1 holds the brake while `Gate` taps with finger 0. The extra frame after the finger
    // lifts gives the release a frame of its own before the next input.
    void Brake(double seconds) {
        input->TouchDown(1, Centre(Manual()->stop.get()));
        Wait(seconds);
        input->TouchUp(1);
        rt.Step();
    }

    // Until the judge shows stage `k` and listens.
    bool AwaitStage(int k) {
        // Stages are told apart by title alone. If the item has already ended, the title never
        // comes and the wait runs out with false.
        const std::string& title = k305::Stages()[static_cast<size_t>(k)].title;
        if (!RunUntil([&] { return Checklist()->text_Title->text() == title; }, kStageWait))
            return false;
        // One frame more than the judge's lead, so that the pedal work that follows is not done
        // before it listens.
        Wait(Z_Exam_K305::kListenLead + 0.02);
        return true;
    }

    // The stage's pedal work and shift, as the demonstration times it, with `slip`.
    void DoStage(int k, Slip slip) {
        const k305::Stage& stage = k305::Stages()[static_cast<size_t>(k)];
        // Gate 1 is a fault only in a stage that asks for another gate, which is why the rows use
        // this slip in stages 0 and 1 alone.
        const int gate = slip == Slip::WrongGear ? 1 : stage.gate;
        if (slip == Slip::Nothing) return;
        // Both branches take about a second, so a stage without a slip lasts about 3 s: 0.5 + 0.5
        // for gas or brake, 0.5 for the clutch, 0.5 for the gate and 1 after the release.
        if (k305::IsUpShift(k)) {
            if (slip == Slip::NoGas) {
                Wait(1);  // as long as the throttle work takes, so the drive-off has ended
            } else {
                Gas(1);
                Wait(slip == Slip::KeepClutch ? kLongGas : 0.5);
                Gas(slip == Slip::GasTo005 ? 0.05f : 0);
                Wait(0.5);
            }
        } else {
            Brake(0.5);
            Wait(0.5);
        }
        // On this slider 0 is the pedal pressed and 1 released. The clutch has to be down before
        // the lever moves.
        Clutch(0);
        Wait(0.5);
        Gate(gate);
        Wait(0.5);
        // Held just below the release point, the clutch still drags the car on to the area.
        Clutch(slip == Slip::KeepClutch ? kHeldClutch : 1);
        Wait(1);
    }
};

// `texts` is compared in order, and an empty list means the drive must pass with 100.
struct FaultRow {
    const char* name;
    int stage;  // the stage that goes wrong; the earlier ones are driven right
    Slip slip;
    std::vector<std::string> texts;
};

}  // namespace

TEST_F(GearShift, ACorrectManualDrivePassesAndEachFaultGetsExactlyItsTexts) {
    // In both throttle rows the clutch is pressed, yet its text is expected too: a missed throttle
    // line leaves the clutch line after it unticked.
    const std::vector<FaultRow> rows = {
        {"correct", 4, Slip::None, {}},
        {"gas back to 0.05 only",
         0,
         Slip::GasTo005,
         {k305::kNoGasBeforeUp, k305::kNoClutchBeforeUp}},
        {"no gas", 0, Slip::NoGas, {k305::kNoGasBeforeUp, k305::kNoClutchBeforeUp}},
        {"second at stage 0", 0, Slip::WrongGear, {k305::kWrongUp}},
        {"second at stage 1", 1, Slip::WrongGear, {k305::kWrongUp}},
        {"only the clutch release missing at Area1",
         0,
         Slip::KeepClutch,
         {k305::kClutchNotReleased}},
        {"stage 2 unfinished at Area3", 2, Slip::Nothing, {k305::Stages()[2].unfinished}},
        {"stage 3 unfinished at Area4", 3, Slip::Nothing, {k305::Stages()[3].unfinished}},
    };
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(row.name);
        KeSanItemRig& rig = *this;
        rig.StartItem(Mode::Exam, kK305, true);
        for (int k = 0; k < k305::kStages; ++k) {
            // Once the result is up no further title appears, so going on would wait the full time
            // and fail in `AwaitStage`.
            if (ResultShown()) break;
            ASSERT_TRUE(AwaitStage(k)) << "stage " << k;
            DoStage(k, k == row.stage ? row.slip : Slip::None);
            // Nothing more is driven after the slip. For "stage 2 unfinished", stages 0 and 1 are
            // driven right, stage 2 is left alone and the car rolls on to the area that judges it.
            if (k == row.stage) break;
        }
        ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, kStageWait));
        std::string joined;
        for (const std::string& t : row.texts)
            joined += t + "\n";
        EXPECT_EQ(Judge()->errorStrList, row.texts);
        EXPECT_EQ(Score(), row.texts.empty() ? "100" : "0");
        if (!row.texts.empty()) {
            EXPECT_EQ(Deductions(), joined);
        }
        EXPECT_EQ(Time::timeScale(), 0);
        // The message after `<<` is evaluated only when the check fails, so `front()` is not
        // called on an empty list.
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        log.Clear();
        // The result leaves the time scale at 0. It is shared by all scenes, so the next row would
        // start frozen without this.
        Time::SetTimeScale(1);
    }
}

TEST_F(GearShift, AnAutomaticCarHasEachStageTickedAtOnceAndPassesByDrivingThroughTheAreas) {
    StartItem(Mode::Exam, kK305, false);
    Slider(Hud()->uI_Power_Auto->keSan_go.get(), 0.5f);
    for (int k = 0; k < k305::kStages; ++k) {
        SCOPED_TRACE(k);
        // The stage shows 0.5 s after it starts; its lines are all ticked 0.1 s later.
        ASSERT_TRUE(RunUntil(
            [&] {
                // Requires the stage's lines as well as its index and title, so the checks below
                // do not run on an empty list.
                return !Judge()->bl_all.empty() && Judge()->stepIndex == k &&
                       Checklist()->text_Title->text() ==
                           k305::Stages()[static_cast<size_t>(k)].title;
            },
            kStageWait));
        // Checked on both sides of the lead: the lines must not be ticked as soon as the stage
        // shows, but must be after it.
        EXPECT_FALSE(Judge()->ReturnOK());
        Wait(Z_Exam_K305::kListenLead + 0.02);
        EXPECT_TRUE(Judge()->ReturnOK());
        EXPECT_EQ(Checklist()->bl_used, std::vector<bool>(Judge()->bl_all.size(), true));
    }
    ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, kStageWait));
    EXPECT_EQ(Score(), "100");
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

namespace {

struct GearDemo : GearShift {
    std::vector<std::string> Shifts() {
        std::vector<std::string> out;
        // `rfind` at position 0 tests for a prefix, so only lines that begin with `_gears:` are
        // kept, in the order logged.
        for (const std::string& l : log.lines())
            if (l.rfind("_gears:", 0) == 0) out.push_back(l);
        return out;
    }
    bool TeacherEndShown() { return Ui()->uiPanelTeacherStop->gameObject()->activeSelf(); }
};

}  // namespace

TEST_F(GearDemo, ShiftsOneThreeFourThreeTwoInTheStagesTimeWithTheCameraButtonDead) {
    StartItem(Mode::Teacher, kK305, true);
    // Taken after `StartItem` returns, so the 24.7 s below leaves out the start-up.
    const float start = Time::time();
    std::vector<std::string> titles;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition runs every frame, so it also records: a title is added only when it
            // differs from the last one, giving one entry a stage.
            const std::string& t = Checklist()->text_Title->text();
            if (Checklist()->gameObject()->activeInHierarchy() &&
                (titles.empty() || titles.back() != t))
                titles.push_back(t);
            return TeacherEndShown();
        },
        40));
    EXPECT_NEAR(Time::time() - start, 24.7, 0.05);
    EXPECT_EQ(log.Count("Part_End"), 1);
    // Five shifts, because the drive-off from N to One is logged before those of the stages.
    EXPECT_EQ(Shifts(), (std::vector<std::string>{
                            "_gears:One__gears_old:N", "_gears:Three__gears_old:One",
                            "_gears:Four__gears_old:Three", "_gears:Three__gears_old:Four",
                            "_gears:Twe__gears_old:Three"}));
    std::vector<std::string> want;
    for (const k305::Stage& s : k305::Stages())
        want.push_back(s.title);
    EXPECT_EQ(titles, want);
    EXPECT_FALSE(Hud()->btn_camera->interactable());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(GearDemo, AnAutomaticCarKeepsDAndTicksEveryLineOnTheManualTimetable) {
    StartItem(Mode::Teacher, kK305, false);
    // Drops the start-up's lines, so the single shift from P to D expected below must come after
    // this point.
    log.Clear();
    std::vector<std::string> fullyTicked;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::vector<bool>& used = Checklist()->bl_used;
            const std::string& t = Checklist()->text_Title->text();
            // An empty list has no false entry either, so without the first test it would count as
            // fully ticked.
            if (!used.empty() && std::find(used.begin(), used.end(), false) == used.end() &&
                (fullyTicked.empty() || fullyTicked.back() != t))
                fullyTicked.push_back(t);
            return TeacherEndShown();
        },
        40));
    EXPECT_EQ(fullyTicked.size(), static_cast<size_t>(k305::kStages));
    EXPECT_EQ(Shifts(), std::vector<std::string>{"_gears:D__gears_old:P"});
    EXPECT_EQ(Car()->gears, CarGears::D);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// The judge watches the demonstration as a learner's drive: it is switched on a second before
// the demonstration, so that it listens before the first stage's throttle.
TEST_F(GearDemo, PassesItsJudgeWatchingItInBothCars) {
    for (bool isC1 : {true, false}) {
        SCOPED_TRACE(isC1 ? "manual" : "automatic");
        GameInfo& info = Info();
        SaveSettings(isC1);
        info.modes = Mode::Teacher;
        info.keSanNumb = info.keSanPos = kK305;
        info.isAllExam = false;
        info.isC1 = isC1;
        Build(kKeMuSanLandscape);
        // Holds the demonstration while an empty object takes its slot, so that start-up does not
        // set it going. `StartItem` is written out by hand here for the sake of this swap.
        Ref<GameObject> demo = C()->teacherList[kK305];
        C()->teacherList[kK305] = GameObject::Create("Held");
        rt.Step();
        RunUntilStarted();
        // The parent has to be active too, or the judge under it would stay inactive in the
        // hierarchy.
        C()->examParent->gameObject()->SetActive(true);
        C()->examList[kK305]->SetActive(true);
        Wait(1);
        demo->SetActive(true);
        ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 40));
        EXPECT_TRUE(Judge()->errorStrList.empty());
        // The index has moved one past the last stage, so the judge went through them all.
        EXPECT_EQ(Judge()->stepIndex, k305::kStages);
        EXPECT_EQ(Score(), "100");
        if (isC1) {
            EXPECT_EQ(Car()->gears, CarGears::Twe);
        }
        log.Clear();
        Time::SetTimeScale(1);
    }
}
