// A learner's walk through the real menu, headless: every subject, item and mode and both
// tutorial buttons lead through "Loading" to the scene the store names (or, while that scene
// is not built, back to the menu with the line naming it), and back to the menu.

#include "content/lightquiz/LightQuizScene.h"
#include "frame/MenuTestKit.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

namespace menutest {
namespace {

struct MenuWalk : MenuFixture {
    std::string Bar() const { return std::string(kSubjects) + "/Bg/ImgBg_H"; }
    std::string Mode(const char* button) const {
        return std::string(kItems) + "/Bg/ScreenScale/" + button;
    }

    // From the menu: through Loading to scene `sceneID`, then back to the menu.
    void GoAndComeBack(int sceneID) {
        ASSERT_EQ(rt->scenes().activeScene().name, "Loading");
        for (int i = 0; i < 400 && rt->scenes().activeScene().name == "Loading"; ++i)
            rt->Step();
        const std::string reached = rt->scenes().activeScene().name;
        if (!rt->scenes().HasScene(sceneID)) {
            EXPECT_EQ(reached, "Main");
            EXPECT_EQ(log.Count(Format("No scene has build index {0}: back to the menu", sceneID)),
                      1);
            log.Clear();
        } else {
            EXPECT_EQ(rt->scenes().activeScene().buildIndex, sceneID);
            if (sceneID == content::kLightScenePortrait ||
                sceneID == content::kLightSceneLandscape) {
                // The quiz leaves by its title bar's back tab, laid out in its first frame.
                rt->Step();
                Tap("Canvas/TitleUp/btn_Back");
            } else {
                EventTriggerExt::TriggerEvent(this, EventKeys::BackScene);
            }
            RunUntilScene("Main");
        }
        ASSERT_EQ(rt->scenes().activeScene().name, "Main");
        rt->RunFrames(10);  // the menu's start and its orientation switch
        EXPECT_FALSE(Active(kWait)) << "the cover waits for a launch string that never comes";
    }
};

TEST_F(MenuWalk, EveryItemAndModeLeadsToItsSceneAndBack) {
    Start();
    Launch("a|b|2|d|e|f");
    rt->RunFrames(10);
    struct ModeButton {
        const char* name;
        ::Mode mode;
    };
    const ModeButton modes[] = {{"Btn_teacher", ::Mode::Teacher},
                                {"Btn_exam", ::Mode::Exam},
                                {"Btn_training", ::Mode::Training}};
    const int keErItem[] = {2, 1, 4, 3, 0, 5};
    for (int tab : {1, 2}) {
        const int buttons = tab == 1 ? 6 : 17;
        for (int b = tab == 1 ? 0 : 1; b < buttons; ++b)
            for (const ModeButton& m : modes) {
                SCOPED_TRACE(Format("tab {0} button {1} {2}", tab, b, m.name));
                Tap(Tab(tab));
                Tap(tab == 1 ? KeErButton(b) : KeSanButton(b));
                ASSERT_TRUE(Active(kItems));
                Button* mode = Find(Mode(m.name))->GetComponent<Button>();
                if (!mode->interactable()) {
                    // All five and the full route have no demonstration.
                    EXPECT_TRUE(m.mode == ::Mode::Teacher && (b == 5 || b == 16));
                    Tap(std::string(kItems) + "/Bg/ImgBg_H/Btn_back");
                    continue;
                }
                Tap(Mode(m.name));
                GameInfo& s = Store();
                EXPECT_EQ(s.modes, m.mode);
                EXPECT_TRUE(s.isLeftRoad);
                if (tab == 1) {
                    EXPECT_TRUE(s.isKeEr);
                    EXPECT_EQ(s.keErNumb, keErItem[b]);
                    EXPECT_EQ(s.keErPos, b == 5 ? 0 : keErItem[b]);
                    EXPECT_EQ(s.sceneID, 3);
                } else {
                    EXPECT_FALSE(s.isKeEr);
                    EXPECT_EQ(s.keSanNumb, b == 16 ? 2 : b);
                    EXPECT_EQ(s.isAllExam, b == 16);
                    EXPECT_EQ(s.sceneID, 5);
                }
                GoAndComeBack(s.sceneID);
                // Back in the menu, the subject's grid is the one shown.
                EXPECT_TRUE(Active(std::string(kSubjects) + "/Bg/ScreenScale/btnList_ke" +
                                   (tab == 1 ? "2" : "3")));
            }
    }
}

TEST_F(MenuWalk, TheTutorialsAndTheLightQuizLeadToTheirScenesAndBack) {
    Start();
    Launch("a|b|3|d|e|f");
    rt->RunFrames(10);
    for (int tab : {1, 2}) {
        SCOPED_TRACE(tab);
        Tap(Tab(tab));
        Store().isC1 = false;
        Tap(Bar() + "/Btn_teacher");
        EXPECT_EQ(Store().modes, ::Mode::Tutorial);
        EXPECT_TRUE(Store().isC1);
        EXPECT_EQ(Store().sceneID, tab == 1 ? 3 : 5);
        GoAndComeBack(Store().sceneID);
    }
    Tap(Tab(2));
    Tap(KeSanButton(0));
    EXPECT_EQ(Store().sceneID, 7);
    GoAndComeBack(7);
}

}  // namespace
}  // namespace menutest
