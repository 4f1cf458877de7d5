// The Subject 2 scene controller on the real scene skeleton: the start-up for every mode with
// stored settings and with the defaults, for both car types; the training areas driven into
// with the real car; the bus handlers; the all-five run's hand-over; the guarded indices.

#include <string>
#include <vector>

#include "content/scenes/KeMuErScene.h"
#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Load.h"
#include "game/course/AreaCollider.h"
#include "game/course/SceneCamera.h"
#include "game/course/ScenePos.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

using namespace drivescenetest;

namespace {

// One index serves the exam, teacher, start pose and minimap camera lists, so it must stay below
// five. Being non-zero, it tells a start-up that reads the stored item from one that takes the
// first entry.
constexpr int kItem = 3;

// The key's types and the arguments' types are two separate packs, so a call need not pass exactly
// the types the key names for this helper to compile.
template <typename... A, typename... U>
void Raise(EventKey<A...> key, const U&... args) {
    EventTriggerExt::TriggerEvent(nullptr, key, args...);
}

// Compares x and z, each to within 0.05, and leaves y out, so a car standing a little higher or
// lower than its pose marker still counts as being on it.
bool Near(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) < 0.05f && std::abs(a.z - b.z) < 0.05f;
}

// The accessors ask for the controller instance anew at each call, so they stay right after a
// reload has replaced it. Car() and Hud() go through the controller and need a loaded scene with a
// car in it.
struct KeMuErFixture : ::testing::Test, DriveSceneRig {
    GameController_KeMuEr* Controller() { return GameController_KeMuEr::GetInstance(); }
    CarController* Car() { return Controller()->carControl.get(); }
    UI_Panel_Control* Hud() { return Controller()->uI_Control->uiPanelControl.get(); }
    // The mode has to be in the store before Load, because the start-up chooses its objects, start
    // pose and car by it. Anything else a test wants the start-up to see is likewise set before
    // this call.
    void Start(Mode mode, int index = kKeMuErLandscape) {
        Info().modes = mode;
        Load(index);
    }
};

}  // namespace

// Runs 5 modes x 2 settings states x 2 car types, 20 start-ups in all. It is a plain TEST because
// each combination needs a rig of its own, which a fixture shared by the whole body could not
// give.
TEST(KeMuErStartUp, EveryModeWithStoredSettingsAndDefaultsForBothCarTypes) {
    // Indexed by the numeric value of the mode, so the names must stand in the order of the
    // enumerators or the trace names the wrong mode.
    static const char* modes[] = {"Teacher", "Exam", "Training", "Tutorial", "FreeDomTest"};
    for (Mode m : {Mode::Teacher, Mode::Exam, Mode::Training, Mode::Tutorial, Mode::FreeDomTest})
        for (bool stored : {true, false})
            for (bool isC1 : {true, false}) {
                SCOPED_TRACE(std::string(modes[static_cast<int>(m)]) +
                             (stored ? " stored" : " defaults") +
                             (isC1 ? " manual" : " automatic"));
                // Built and destroyed within one pass, so a settings file or store value from one
                // combination cannot reach the next.
                DriveSceneRig rig;
                GameInfo& info = rig.Info();
                if (stored) rig.SaveSettings(isC1);
                info.isC1 = isC1;
                info.modes = m;
                info.keErPos = kItem;
                info.isLeftRoad = false;
                // Build leaves the start-up still to run. The car templates can therefore be
                // changed on the next lines before the controller makes its car in the first Step.
                rig.Build(kKeMuErLandscape);
                auto* c = GameController_KeMuEr::GetInstance();
                DriveSceneRig::UseLooseGripCars(c);
                rig.rt.Step();

                const bool teacher = m == Mode::Teacher, tutorial = m == Mode::Tutorial;
                EXPECT_EQ(c->teacherParent->gameObject()->activeSelf(), teacher || tutorial);
                // The tutorial shares the teacher parent but not its items: with -1, Only gives a
                // list in which no entry is on.
                EXPECT_EQ(Active(c->teacherList), Only(5, teacher ? kItem : -1));
                EXPECT_EQ(c->trainParent->gameObject()->activeSelf(), m == Mode::Training);
                EXPECT_EQ(c->examParent->gameObject()->activeSelf(), m == Mode::Exam);
                EXPECT_EQ(Active(c->examList), Only(5, m == Mode::Exam ? kItem : -1));
                EXPECT_EQ(c->tutorialPanel->activeSelf(), tutorial);

                // Teacher and tutorial always start on the left course.
                CarController* car = c->carControl.get();
                ASSERT_NE(car, nullptr);
                const auto& poses =
                    (teacher || tutorial) ? c->scenePos->leftPosList : c->scenePos->rightPosList;
                // Free mode is the one case that must not stand on the item's pose. Exam with item
                // 3, for example, must be at rightPosList[3], because isLeftRoad was set to false
                // above.
                EXPECT_EQ(Near(car->transform()->position(), poses[kItem]->position()),
                          m != Mode::FreeDomTest);

                // Without a settings file the default is the manual car, whatever was put in
                // info.isC1 before. A stored automatic in Exam gives false || false || false, so
                // automatic; the same file in Tutorial gives manual.
                const bool manual = !stored || isC1 || tutorial;
                EXPECT_EQ(car->carMsg.isC1, manual);
                auto* hud = c->uI_Control->uiPanelControl.get();
                EXPECT_EQ(hud->uI_Power_Manual->gameObject()->activeSelf(), manual);
                EXPECT_EQ(hud->uI_Power_Auto->gameObject()->activeSelf(), !manual);
                // The set not shown was switched off before it could start.
                EXPECT_FALSE(manual ? hud->uI_Power_Auto->started()
                                    : hud->uI_Power_Manual->started());
                // The loose slip was put on the templates before the start. Finding it again shows
                // that this scene's start-up leaves the grip alone in all five modes.
                EXPECT_EQ(DriveSceneRig::GripOf(car), DriveSceneRig::kLooseSlip);

                // The minimap follows the course side chosen, whatever the start pose.
                Camera* map = c->sceneCamera->cameraGroup_right[kItem].get();
                EXPECT_TRUE(map->gameObject()->activeSelf());
                // The picture must be the very texture this camera renders into, or the HUD would
                // show another item's map.
                EXPECT_EQ(hud->rawImg_minMap->texture(), map->targetTexture());

                // What is saved can differ from what is driven. A stored automatic in Tutorial
                // drives the manual car, yet the file must still say isC1=False.
                Raise(EventKeys::SaveMsg);
                EXPECT_EQ(rig.FileLine("isC1"),
                          (stored ? isC1 : true) ? "isC1=True" : "isC1=False");
            }
}

// All areas of both sides are entered in one loaded scene, so each pass must also undo what the
// one before left: its camera switched off, its text replaced, its steering lock reset.
TEST_F(KeMuErFixture, DrivingIntoATrainingAreaBriefsItsItemShowsItsMapAndSetsTheLock) {
    Info().isLeftRoad = true;
    Info().keErPos = 0;
    Start(Mode::Training);
    UI_Panel_Load* briefing = Controller()->uI_Control->uiPanelLoad.get();
    for (bool left : {true, false})
        for (int i = 0; i < content::kKeErItems; ++i) {
            SCOPED_TRACE((left ? "left " : "right ") + std::to_string(i));
            AreaCollider* area =
                (left ? Controller()->trainList_left : Controller()->trainList_right)[i].get();
            EXPECT_EQ(area->index, i);
            // Stop, stand the car just before the area, and creep in.
            Raise(EventKeys::HandleState, false);
            Raise(EventKeys::ShiftGears, CarGears::N);
            const Vector3 at = area->transform()->position();
            // With no rotation the car faces along +z, so 3.6 short of the area in z means it
            // rolls forward into it. It has to enter by its own motion, as that is what the test
            // is about.
            Car()->transform()->SetPositionAndRotation({at.x, 0, at.z - 3.6f},
                                                       Quaternion::identity());
            rt.RunFor(0.2);
            Raise(EventKeys::HandleState, true);
            Raise(EventKeys::ShiftGears, CarGears::One);
            Raise(EventKeys::ClutchSlider, 1.0f);
            const std::string rules(Info().KeErTexts(i).rules);
            // Leaves as soon as the briefing shows the item's rules and gives up after 400 steps.
            // The expectation after the loop then tells an arrival from a timeout.
            for (int f = 0; f < 400 && briefing->text_score->text() != rules; ++f)
                rt.Step();
            EXPECT_EQ(briefing->text_score->text(), rules);
            auto& group = left ? Controller()->sceneCamera->cameraGroup_left
                               : Controller()->sceneCamera->cameraGroup_right;
            // Checks the whole group of the side driven on: the entered item's camera is on and
            // its neighbours are off.
            for (int k = 0; k < content::kKeErItems; ++k)
                EXPECT_EQ(group[k]->gameObject()->activeSelf(), k == i) << k;
            EXPECT_EQ(Hud()->rawImg_minMap->texture(), group[i]->targetTexture());
            // Item 2 has a lock of 45, the others 38. As item 3 follows item 2, the area must set
            // the value both ways and not just raise it.
            EXPECT_EQ(Car()->steerAngle, i == 2 ? 45.0f : 38.0f);
        }
}

// Covers both orientations, each with its own scene index. A reload requested on the bus is
// carried out in the next Step, so the scene is checked after it.
TEST_F(KeMuErFixture, RestartCourseSideAndBackReloadAsTheyShould) {
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        TurnPortrait(portrait);
        // Starts on the left so that ChooseLoad with false makes a visible change.
        Info().isLeftRoad = true;
        Start(Mode::Exam, portrait ? kKeMuErPortrait : kKeMuErLandscape);
        Raise(EventKeys::ChooseLoad, false);
        rt.Step();
        EXPECT_FALSE(Info().isLeftRoad);
        EXPECT_EQ(SceneIndex(), portrait ? kKeMuErPortrait : kKeMuErLandscape);
        Raise(EventKeys::ReStart);
        rt.Step();
        EXPECT_EQ(SceneIndex(), portrait ? kKeMuErPortrait : kKeMuErLandscape);
    }
    // Set to the opposite of what BackScene must store; otherwise the check below would pass
    // without the handler doing anything.
    Info().isKeEr = false;
    Raise(EventKeys::BackScene);
    rt.Step();
    EXPECT_TRUE(Info().isKeEr);
    EXPECT_TRUE(Info().isBackMain);
    EXPECT_EQ(Info().sceneID, 0);
    EXPECT_EQ(rt.scenes().activeScene().name, "Loading");
}

// The Pause event leaves time running in this scene, while the Subject 3 controller does answer
// it. Calling Pause() directly stops time, which gives the RePlay event something to undo.
TEST_F(KeMuErFixture, PauseIsNotHeardHereAndReplayIs) {
    Start(Mode::Training);
    Raise(EventKeys::Pause);
    EXPECT_EQ(Time::timeScale(), 1);
    Controller()->Pause();
    EXPECT_EQ(Time::timeScale(), 0);
    Raise(EventKeys::RePlay);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(KeMuErFixture, NextExamSwitchesOneExamOnAndTheRestOff) {
    // Item number 5 with position 0 is the pair the menu stores for the all-five run: the run
    // begins with exam object 0.
    Info().keErNumb = 5;
    Info().keErPos = 0;
    Start(Mode::Exam);
    EXPECT_EQ(Active(Controller()->examList), Only(5, 0));
    Controller()->NextExam(2);
    EXPECT_EQ(Controller()->currentExamIndex, 2);
    EXPECT_EQ(Active(Controller()->examList), Only(5, 2));
    // The list has entries 0 to 4, so 5 is the first index past the end. The call must log one
    // line and leave both the current index and the objects as they were.
    Controller()->NextExam(5);
    EXPECT_EQ(log.CountContaining("NextExam(5) names no exam object"), 1);
    EXPECT_EQ(Controller()->currentExamIndex, 2);
    EXPECT_EQ(Active(Controller()->examList), Only(5, 2));
}

// Removal must go by listener, not by key: ChooseLoad drops to zero, while the camera listeners of
// other objects keep their count. The Step after Destroy lets the removal take effect before
// counting.
TEST_F(KeMuErFixture, LeavingRemovesOnlyItsOwnListeners) {
    Start(Mode::Training);
    const size_t cameraListeners = EventCenter::Instance().ListenerCount(EventName::CarCameraType);
    Destroy(Controller()->gameObject());
    rt.Step();
    EXPECT_EQ(EventCenter::Instance().ListenerCount(EventName::ChooseLoad), 0u);
    EXPECT_EQ(EventCenter::Instance().ListenerCount(EventName::CarCameraType), cameraListeners);
}

TEST_F(KeMuErFixture, AnItemIndexWithoutObjectsIsLoggedAndSkipped) {
    // Five items exist, so 7 misses the exam list, the camera group and the pose list alike. Each
    // lookup must log its own line and let the start-up go on to the next.
    Info().keErPos = 7;
    Start(Mode::Exam);
    EXPECT_EQ(log.CountContaining("no exam object 7"), 1);
    EXPECT_EQ(log.CountContaining("no right minimap camera 7"), 1);
    EXPECT_EQ(log.CountContaining("no right start pose 7"), 1);
    EXPECT_EQ(Active(Controller()->examList), Only(5, -1));
}
