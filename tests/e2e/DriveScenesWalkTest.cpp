// Every drive scene in every mode with each car type, headless: started up (the driver ready,
// the mode's objects on), then back through "Loading" to the menu, with nothing logged as an
// error and, once the menu runs, only the menu's bus listeners and objects left.

#include <map>
#include <string>

#include "frame/DriveSceneKit.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

using namespace drivescenetest;

namespace {

using Listeners = std::map<std::string, size_t>;

Listeners BusListeners() {
    Listeners out;
    for (std::string_view key : EventName::All)
        if (size_t n = EventCenter::Instance().ListenerCount(key)) out[std::string(key)] = n;
    return out;
}

void RunUntilMenu(DriveSceneRig& rig) {
    for (int i = 0; i < 600 && rig.rt.scenes().activeScene().name != "Main"; ++i)
        rig.rt.Step();
    rig.rt.RunFrames(10);  // the menu's start
}

// The menu reached from a fresh start, as the walk's reference.
struct Menu {
    Listeners listeners;
    size_t objects = 0;
};
const Menu& MenuAfterStart() {
    static const Menu menu = [] {
        DriveSceneRig rig;
        rig.Info().isBackMain = true;
        rig.rt.scenes().LoadNow(0);
        rig.rt.RunFrames(10);
        return Menu{BusListeners(), rig.rt.objectCount()};
    }();
    return menu;
}

class DriveScenesWalk : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(DriveScenesWalk, EveryModeAndCarTypeStartsAndGoesBackToTheMenuCleanly) {
    const int scene = GetParam();
    const Menu& reference = MenuAfterStart();
    for (Mode mode : {Mode::Teacher, Mode::Exam, Mode::Training, Mode::Tutorial, Mode::FreeDomTest})
        for (bool isC1 : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(mode)) +
                         (isC1 ? " manual" : " automatic"));
            DriveSceneRig rig;
            rig.TurnPortrait(scene % 2 == 0);
            rig.SaveSettings(isC1);
            rig.Info().modes = mode;
            rig.Info().keErPos = 1;
            rig.Info().keSanNumb = rig.Info().keSanPos = 9;
            rig.Load(scene);
            rig.RunUntilStarted();
            rig.rt.RunFor(1.0);
            EventTriggerExt::TriggerEvent(nullptr, EventKeys::BackScene);
            rig.rt.Step();
            EXPECT_EQ(rig.rt.scenes().activeScene().name, "Loading");
            RunUntilMenu(rig);
            ASSERT_EQ(rig.rt.scenes().activeScene().name, "Main");
            EXPECT_TRUE(rig.log.errors().empty())
                << (rig.log.errors().empty() ? "" : rig.log.errors().front());
            EXPECT_EQ(BusListeners(), reference.listeners);
            EXPECT_EQ(rig.rt.objectCount(), reference.objects);
        }
}

INSTANTIATE_TEST_SUITE_P(Scenes, DriveScenesWalk,
                         ::testing::Values(kKeMuErPortrait, kKeMuErLandscape, kKeMuSanPortrait,
                                           kKeMuSanLandscape));
