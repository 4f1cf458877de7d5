// The full-route exam sat whole by a scripted learner on the real Subject 3 scene, for each car
// type: the moving-off questions answered right through the real question buttons, then every
// road item K303 to K316 driven in route order through the real cockpit along the course,
// each handing over to the next without a fault, and the pull-over ending the route with 100
// for itself. Only the car type's own pedal set is on, from the first frame to the end. (The
// automatic car's D crawls at 3 km/h in an exam: its route is some 56 minutes of game time.)

#include <numeric>
#include <string>
#include <vector>

#include "frame/DriveSceneKit.h"
#include "game/frame/ItemTexts.h"
#include "subject3/FullRouteDriver.h"

using namespace drivescenetest;
using roaditemtest::FullRouteDriver;

namespace {

// Counts the frames, seen after every component's update, in which the pedal set of the other
// car type is on or the car type's own is off.
struct PedalSetWatch : Component {
    bool manual = true;
    int frames = 0, wrong = 0;
    void LateUpdate() override {
        UI_Panel_Control* hud =
            GameController_KeMuSan::GetInstance()->uI_Control->uiPanelControl.get();
        ++frames;
        if (hud->uI_Power_Manual->gameObject()->activeSelf() != manual ||
            hud->uI_Power_Auto->gameObject()->activeSelf() == manual)
            ++wrong;
    }
};

// A route that stops early leaves play frozen; the next test starts it again.
struct PlayResumed {
    ~PlayResumed() { Time::SetTimeScale(1); }
};

void SitTheRoute(bool manual) {
    DriveSceneRig rig;
    PlayResumed resumed;
    FullRouteDriver::Open(rig.rt, manual, [&] {
        auto* watch = GameObject::Create("PedalSetWatch")->AddComponent<PedalSetWatch>();
        watch->manual = manual;
    });
    auto* watch = GameObject::Find("PedalSetWatch")->GetComponent<PedalSetWatch>();
    FullRouteDriver driver(rig.rt, *rig.input);
    const bool sat = driver.Run();
    ASSERT_TRUE(sat) << driver.failure;

    std::vector<int> items(FullRouteDriver::kLast - FullRouteDriver::kFirst);
    std::iota(items.begin(), items.end(), FullRouteDriver::kFirst + 1);
    EXPECT_EQ(driver.handOvers, items);
    // Each passed item switched off; the pull-over and the sequencer on.
    std::vector<bool> on =
        Only(GameController_KeMuSan::GetInstance()->examList.size(), FullRouteDriver::kLast);
    on[FullRouteDriver::kLast + 1] = true;
    EXPECT_EQ(Active(GameController_KeMuSan::GetInstance()->examList), on);
    auto* result = GameController_KeMuSan::GetInstance()->uI_Control->uiPanelExamStop.get();
    EXPECT_EQ(result->text_scoreNumb->text(), "100");
    EXPECT_EQ(result->text_score->text(), "");
    // The result names the pull-over: its text slot, 14.
    EXPECT_EQ(result->text_yaoqiu->text(), std::string(BuiltInTexts::keSan[14].yaoqiu));
    EXPECT_EQ(rig.Info().AllExamIndex, FullRouteDriver::kLast);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_GT(watch->frames, 0);
    EXPECT_EQ(watch->wrong, 0);
    UI_Panel_Control* hud = GameController_KeMuSan::GetInstance()->uI_Control->uiPanelControl.get();
    EXPECT_FALSE(manual ? hud->uI_Power_Auto->started() : hud->uI_Power_Manual->started());
    EXPECT_TRUE(rig.log.errors().empty()) << rig.log.errors().front();
}

}  // namespace

TEST(FullRouteExam, AManualCarPassesEveryItemInOrderAndEndsWithTheFullScoreOfThePullOver) {
    SitTheRoute(true);
}

TEST(FullRouteExam, AnAutomaticCarPassesEveryItemInOrderAndEndsWithTheFullScoreOfThePullOver) {
    SitTheRoute(false);
}
