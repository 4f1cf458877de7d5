// The Subject 3 scene controller on the real scene skeleton: the start-up for every mode with
// stored settings and with the defaults, for both car types; the wait for the driver; the full
// route; the bus handlers; and the guarded indices.

#include <string>
#include <vector>

#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/vehicle/AnimatorControl_KeSan.h"

using namespace drivescenetest;

namespace {

// Valid in all three lists it is used on: the exam objects, the teacher objects and the start
// poses.
constexpr int kItem = 5;

// One start-up to test. The rows are filled by position, as in {m, stored, isC1}, so the order of
// the fields matters.
struct Row {
    Mode mode;
    bool stored;  // a readable settings file, else the defaults
    bool isC1;    // the learner's saved car type
};

// Gives the trace line for a failing row, such as "Exam stored automatic". The mode's numeric
// value picks the name, so the table must keep the order of the enumerators.
std::string Describe(const Row& r) {
    static const char* modes[] = {"Teacher", "Exam", "Training", "Tutorial", "FreeDomTest"};
    return std::string(modes[static_cast<int>(r.mode)]) + (r.stored ? " stored" : " defaults") +
           (r.isC1 ? " manual" : " automatic");
}

struct KeMuSanFixture : ::testing::Test, DriveSceneRig {
    GameController_KeMuSan* Controller() { return GameController_KeMuSan::GetInstance(); }
    CarController* Car() { return Controller()->carControl.get(); }
    UI_Panel_Control* Hud() { return Controller()->uI_Control->uiPanelControl.get(); }

    // Loading is not enough in this scene: the items stay off until the driver is ready.
    // RunUntilStarted carries the test past that wait, so what follows sees the finished start-up.
    void Start(Mode mode, int index = kLandscape) {
        Info().modes = mode;
        Load(index);
        RunUntilStarted();
    }
    // Can be used as the default argument above its own declaration, because default arguments are
    // resolved once the class is complete.
    static constexpr int kLandscape = kKeMuSanLandscape;
};

}  // namespace

// The rows are collected first so that one flat loop can check all 20 combinations, each on a rig
// of its own.
TEST(KeMuSanStartUp, EveryModeWithStoredSettingsAndDefaultsForBothCarTypes) {
    std::vector<Row> rows;
    for (Mode m : {Mode::Teacher, Mode::Exam, Mode::Training, Mode::Tutorial, Mode::FreeDomTest})
        for (bool stored : {true, false})
            for (bool isC1 : {true, false})
                rows.push_back({m, stored, isC1});
    for (const Row& r : rows) {
        SCOPED_TRACE(Describe(r));
        DriveSceneRig rig;
        GameInfo& info = rig.Info();
        if (r.stored) rig.SaveSettings(r.isC1);
        info.isC1 = r.isC1;
        info.modes = r.mode;
        // keSanNumb picks the exam or teacher object and keSanPos the start pose. They are
        // separate values that happen to be equal for a normal item.
        info.keSanNumb = kItem;
        info.keSanPos = kItem;
        // With the flag set, Exam would begin the full route and switch on more than the one
        // object expected below.
        info.isAllExam = false;
        rig.Build(kKeMuSanLandscape);
        auto* c = GameController_KeMuSan::GetInstance();
        ASSERT_NE(c, nullptr);
        // Must come between Build and the first Step, while the car is not yet made. The loose
        // slip serves as a marker: whether it is still there later shows if the start-up changed
        // the grip.
        DriveSceneRig::UseLooseGripCars(c);
        rig.rt.Step();
        rig.RunUntilStarted();
        EXPECT_FALSE(c->uiPanel_wait->activeSelf());
        // A missing settings file is reported exactly once, and a readable one not at all.
        EXPECT_EQ(rig.log.Count("配置文件异常"), r.stored ? 0 : 1);

        // Objects by mode.
        const bool teacher = r.mode == Mode::Teacher, exam = r.mode == Mode::Exam;
        const bool free = r.mode == Mode::FreeDomTest;
        // Free mode switches both parents on but none of their items, so the list checks below
        // expect every entry off for it.
        EXPECT_EQ(c->examParent->gameObject()->activeSelf(), exam || free);
        EXPECT_EQ(c->teacherParent->gameObject()->activeSelf(), teacher || free);
        EXPECT_EQ(c->tutorialKeSan->activeSelf(), r.mode == Mode::Tutorial);
        EXPECT_EQ(Active(c->examList), Only(c->examList.size(), exam ? kItem : -1));
        EXPECT_EQ(Active(c->teacherList), Only(c->teacherList.size(), teacher ? kItem : -1));

        // The car: at the item's pose, the type the mode and the settings give, its grip.
        CarController* car = c->carControl.get();
        ASSERT_NE(car, nullptr);
        const Vector3 pose = c->posList[kItem]->position();
        EXPECT_NEAR(car->transform()->position().x, pose.x, 0.05f);
        EXPECT_NEAR(car->transform()->position().z, pose.z, 0.05f);
        // The same rule as in Subject 2: the defaults and the tutorial give the manual car, and a
        // stored automatic counts in the other modes.
        const bool manual = !r.stored || r.isC1 || r.mode == Mode::Tutorial;
        EXPECT_EQ(car->carMsg.isC1, manual);
        // The store follows the car actually driven. With the defaults and r.isC1 false, the
        // start-up has to turn the stored value back to true.
        EXPECT_EQ(info.isC1, manual);
        auto* hud = c->uI_Control->uiPanelControl.get();
        EXPECT_EQ(hud->uI_Power_Manual->gameObject()->activeSelf(), manual);
        EXPECT_EQ(hud->uI_Power_Auto->gameObject()->activeSelf(), !manual);
        // The set not shown was switched off before it could start.
        EXPECT_FALSE(manual ? hud->uI_Power_Auto->started() : hud->uI_Power_Manual->started());
        // Teacher mode keeps the slip of the template, while the other four modes get the
        // controller's driving value.
        EXPECT_EQ(DriveSceneRig::GripOf(car),
                  teacher ? DriveSceneRig::kLooseSlip : DriveSceneController::kDrivingExtremumSlip);

        // Saving keeps the learner's car type, not one the tutorial forced.
        EventTriggerExt::TriggerEvent(nullptr, EventKeys::SaveMsg);
        EXPECT_EQ(rig.FileLine("isC1"), (r.stored ? r.isC1 : true) ? "isC1=True" : "isC1=False");
        // Saving must not write the learner's own type back into the running store, where the HUD
        // and the car still work with the forced one.
        EXPECT_EQ(info.isC1, manual);
    }
}

// Uses Load and not Start, since Start would run past the very wait this test looks at.
TEST_F(KeMuSanFixture, CoverAndItemsWaitForTheDriver) {
    Info().modes = Mode::Exam;
    Info().keSanNumb = kItem;
    Info().keSanPos = kItem;
    Load(kLandscape);
    AnimatorControl_KeSan* driver = Controller()->animControl.get();
    ASSERT_NE(driver, nullptr);
    // Up to the step in which the driver reports ready, the cover must be up and the chosen exam
    // object off.
    while (!driver->isOK) {
        EXPECT_TRUE(Controller()->uiPanel_wait->activeSelf());
        EXPECT_FALSE(Controller()->examList[kItem]->activeSelf());
        rt.Step();
    }
    // The controller checks once per physics step: at the latest in the next one.
    if (Controller()->uiPanel_wait->activeSelf()) rt.Step();
    EXPECT_FALSE(Controller()->uiPanel_wait->activeSelf());
    EXPECT_TRUE(Controller()->examList[kItem]->activeSelf());
}

// Build is used so that the templates can be exchanged before the controller makes its car from
// one of them.
TEST_F(KeMuSanFixture, ACarWithoutItsDriverKeepsTheCoverAndSaysSoOnceAfterFiveSeconds) {
    Info().modes = Mode::Exam;
    Build(kLandscape);
    // The loop variable is a reference, so the assignment replaces the entry in the controller's
    // own list.
    for (Template& t : Controller()->carPrefList) {
        // The original is copied and the lambda holds that copy by value. Capturing t by reference
        // would make the new template build itself, as t is overwritten in the same statement.
        Template full = t;
        t = Template("NoDriver", [full] {
            GameObject* car = full.Build();
            // Renaming the part while the car is built makes the lookup by name fail, although the
            // car is otherwise complete.
            car->transform()->Find("Car_Body")->gameObject()->SetName("Body");
            return car;
        });
    }
    // Just short of the five-second limit nothing may be logged. The second run ends at 9.9
    // seconds, long enough to show that the error is not repeated on every step after the limit.
    rt.RunFor(4.9);
    EXPECT_TRUE(log.errors().empty());
    rt.RunFor(5.0);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.CountContaining("no driver on Car_Body"), 1);
    EXPECT_TRUE(Controller()->uiPanel_wait->activeSelf());
}

// Two exam objects are on in the full route: the entry that holds the sequencer and the item the
// sequencer has reached.
TEST_F(KeMuSanFixture, TheFullRouteStartsAtItsFirstItemWithTheSequencerOn) {
    Info().isAllExam = true;
    Info().AllExamIndex = GameController_KeMuSan::kAllExamStartIndex;
    Info().keSanNumb = 16;
    Info().keSanPos = 2;
    Start(Mode::Exam);
    // The sequencer on entry 16 has switched the route's first item on.
    std::vector<bool> on = Only(17, GameController_KeMuSan::kAllExamEntry);
    on[GameController_KeMuSan::kAllExamStartIndex] = true;
    EXPECT_EQ(Active(Controller()->examList), on);
    const Vector3 pose = Controller()->posList[2]->position();
    EXPECT_NEAR(Car()->transform()->position().z, pose.z, 0.05f);

    // Stands for a route that has moved on. ReStart must set the index back at once, as it is
    // checked here without a Step.
    Info().AllExamIndex = 9;
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::ReStart);
    EXPECT_EQ(Info().AllExamIndex, GameController_KeMuSan::kAllExamStartIndex);
    Info().isAllExam = false;
}

TEST_F(KeMuSanFixture, RestartReloadsByOrientationAndBackGoesThroughLoading) {
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        TurnPortrait(portrait);
        Start(Mode::Training, portrait ? kKeMuSanPortrait : kKeMuSanLandscape);
        // As if the learner restarted from the pause. The handler has to set time running again,
        // or the reloaded scene would stand still.
        Time::SetTimeScale(0);
        EventTriggerExt::TriggerEvent(nullptr, EventKeys::ReStart);
        rt.Step();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Info().sceneID, portrait ? kKeMuSanPortrait : kKeMuSanLandscape);
        EXPECT_EQ(SceneIndex(), Info().sceneID);
    }
    // Both flags are set against the expected result, so the checks show that BackScene wrote
    // them.
    Info().isKeEr = true;
    Info().isBackMain = false;
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::BackScene);
    rt.Step();
    EXPECT_FALSE(Info().isKeEr);
    EXPECT_TRUE(Info().isBackMain);
    EXPECT_EQ(Info().sceneID, 0);
    EXPECT_EQ(rt.scenes().activeScene().name, "Loading");
    // Leaving the scene must also clear the instance, so no caller can get hold of a controller
    // whose scene is gone.
    EXPECT_EQ(GameController_KeMuSan::GetInstance(), nullptr);
}

// No Step stands between an event and its check: the bus calls the handlers before TriggerEvent
// returns. The seat values 2 and -1 differ, so swapped axes or a lost sign would show.
TEST_F(KeMuSanFixture, PauseAndReplayAndTheSeatGoThroughTheBus) {
    Start(Mode::Training);
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::Pause);
    EXPECT_EQ(Time::timeScale(), 0);
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::RePlay);
    EXPECT_EQ(Time::timeScale(), 1);
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::SetChair, 2, -1);
    EXPECT_EQ(Info().chair_x, 2);
    EXPECT_EQ(Info().chair_y, -1);
}

TEST_F(KeMuSanFixture, LeavingTheSceneEmptiesTheBus) {
    Start(Mode::Training);
    // Shows that the bus was in use before leaving; without this, the zeros below would prove
    // nothing.
    EXPECT_GT(EventCenter::Instance().ListenerCount(EventName::ShiftGears), 0u);
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::BackScene);
    rt.Step();
    for (std::string_view key : EventName::All)
        EXPECT_EQ(EventCenter::Instance().ListenerCount(key), 0u) << key;
}

TEST_F(KeMuSanFixture, IndicesWithoutAnObjectAreLoggedAndSkipped) {
    struct Case {
        Mode mode;
        int numb, pos;
        const char* line;
    };
    // Each case spoils one index and keeps the other valid: 30 lies past the exam list, -1 before
    // the teacher list, and 16 names no pose. The start-up must still finish and lift the cover.
    for (const Case& k : {Case{Mode::Exam, 30, 3, "no exam object 30"},
                          Case{Mode::Teacher, -1, 3, "no teacher object -1"},
                          Case{Mode::Training, 3, 16, "no start pose 16"}}) {
        SCOPED_TRACE(k.line);
        // This rig, not the one the fixture inherits, runs the case, so its log holds the lines of
        // this case alone.
        DriveSceneRig rig;
        rig.Info().modes = k.mode;
        rig.Info().keSanNumb = k.numb;
        rig.Info().keSanPos = k.pos;
        rig.Load(kKeMuSanLandscape);
        rig.RunUntilStarted();
        auto* c = GameController_KeMuSan::GetInstance();
        EXPECT_FALSE(c->uiPanel_wait->activeSelf());
        EXPECT_EQ(rig.log.CountContaining(k.line), 1);
        EXPECT_EQ(Active(c->examList), Only(17, -1));
        EXPECT_EQ(Active(c->teacherList), Only(16, -1));
    }
}

// The menu falls back in the same way for number 7, so the learner sees and drives the same model
// 1.
TEST_F(KeMuSanFixture, AStoredCarModelOutOfRangeDrivesModelOne) {
    SaveSettings(true, 7);
    Start(Mode::Training);
    EXPECT_EQ(log.CountContaining("carNumb 7 names no car"), 1);
    EXPECT_EQ(Car()->gameObject()->name(), content::CarTemplateName(1));
}
