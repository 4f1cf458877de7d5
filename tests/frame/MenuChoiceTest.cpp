// The learner's choices in the menu, made through the real buttons: item grids, modes, the
// tutorial buttons, the light-use quiz, and the hidden settings groups.

#include "frame/MenuTestKit.h"
#include "game/frame/UI_Panel_CarSetting.h"

namespace menutest {
namespace {

// Each test begins in the menu with the cover lifted and the Subject 2 grid open, as the third
// field of the launch string is 2. Tests about Subject 3 change the tab first.
struct MenuChoice : MenuFixture {
    MenuChoice() {
        Start();
        Launch("a|b|2|d|e|f");
        rt->Step();
    }
    std::string ItemPanel(const char* part) const {
        return std::string(kItems) + "/Bg/ScreenScale/" + part;
    }
    bool TeacherPressable() {
        return Find(ItemPanel("Btn_teacher"))->GetComponent<Button>()->interactable();
    }
    // The title is a picture, so the name of its sprite stands for the words the learner sees.
    std::string TitleWords() {
        return Find(std::string(kItems) + "/Bg/ImgBg_H/Img_title")
            ->GetComponent<Image>()
            ->sprite()
            ->name();
    }
    // Turns the screen to portrait and waits for the switch to complete.
    void Portrait() {
        // A request made while a switch is running is refused, so the first one must have finished
        // before portrait is asked for.
        rt->RunFrames(10);  // the switch the menu's start asked for
        SetScreen(1080, 1920);
        Detector().RotationScreen(true);
        rt->RunFrames(10);
        // The ASSERT macros return from the function they stand in, which is why this helper is
        // void. A failure here ends the helper, not the calling test.
        ASSERT_TRUE(Detector().isPortrait);
        ASSERT_FALSE(Detector().isRotation);
    }
};

TEST_F(MenuChoice, SubjectTwoButtonsOpenTheirItems) {
    struct Case {
        int button, numb, pos;
        const char* title;
        bool teacher;
    };
    // The buttons are not in item order: button 0 opens item 2, for example. The last one, the
    // all-five run, stores number 5 but starts at position 0, and it has no teacher lesson.
    const Case cases[] = {{0, 2, 2, "曲线行驶", true},           {1, 1, 1, "直角转弯", true},
                          {2, 4, 4, "倒车入库", true},           {3, 3, 3, "侧方停车", true},
                          {4, 0, 0, "坡道定点停车和起步", true}, {5, 5, 0, "五项连考", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(KeErButton(c.button));
        ASSERT_TRUE(Active(kItems));
        EXPECT_EQ(Store().keErNumb, c.numb);
        EXPECT_EQ(Store().keErPos, c.pos);
        EXPECT_EQ(TitleWords(), c.title);
        EXPECT_EQ(TeacherPressable(), c.teacher);
        // Closes the panel so that the next pass starts from the button grid again.
        Tap(std::string(kItems) + "/Bg/ImgBg_H/Btn_back");
        EXPECT_FALSE(Active(kItems));
    }
}

TEST_F(MenuChoice, SubjectThreeButtonsOpenTheirItemsAndTheFullRoute) {
    Tap(Tab(2));
    ASSERT_FALSE(Store().isKeEr);
    // Button 0 is left out because it opens the light quiz and no item panel.
    for (int button = 1; button <= 16; ++button) {
        SCOPED_TRACE(button);
        // A marker value: the full route must put the index back to 2, while the 15 single items
        // must leave the 9 alone.
        Store().AllExamIndex = 9;
        Tap(KeSanButton(button));
        ASSERT_TRUE(Active(kItems));
        const bool route = button == 16;
        // The full route is button 16 but stores 2 for both number and position, the item at which
        // the route begins.
        EXPECT_EQ(Store().keSanNumb, route ? 2 : button);
        EXPECT_EQ(Store().keSanPos, route ? 2 : button);
        EXPECT_EQ(Store().isAllExam, route);
        EXPECT_EQ(Store().AllExamIndex, route ? 2 : 9);
        EXPECT_EQ(TeacherPressable(), !route);
        Tap(std::string(kItems) + "/Bg/ImgBg_H/Btn_back");
    }
    // Another item after the full route clears the flag.
    Tap(KeSanButton(3));
    EXPECT_FALSE(Store().isAllExam);
    EXPECT_EQ(TitleWords(), "会车");
}

TEST_F(MenuChoice, ModesStoreTheSceneOfTheSubjectForTheOrientation) {
    struct Case {
        bool keEr, portrait;
        const char* mode;
        Mode stored;
        int scene;
    };
    // The scene depends on subject and orientation, not on the mode: Subject 2 is 3 in landscape
    // and 2 in portrait, Subject 3 is 5 and 4.
    const Case cases[] = {
        {false, false, "Btn_exam", Mode::Exam, 5},
        {true, false, "Btn_teacher", Mode::Teacher, 3},
        {true, false, "Btn_training", Mode::Training, 3},
        {false, true, "Btn_training", Mode::Training, 4},
        {true, true, "Btn_exam", Mode::Exam, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.keEr ? " Subject 2" : " Subject 3") +
                     (c.portrait ? " portrait" : " landscape"));
        // The pass before ended in the loading scene, so the menu is built again, and the launch
        // string picks the subject this time.
        Restart();
        Start();
        Launch(c.keEr ? "a|b|2|d|e|f" : "a|b|3|d|e|f");
        rt->Step();
        if (c.portrait) Portrait();
        // Choosing a mode must put the course side back to left; starting from false makes that
        // visible.
        Store().isLeftRoad = false;
        Tap(c.keEr ? KeErButton(1) : KeSanButton(1));
        Tap(ItemPanel(c.mode));
        EXPECT_EQ(Store().sceneID, c.scene);
        EXPECT_EQ(Store().modes, c.stored);
        EXPECT_TRUE(Store().isLeftRoad);
        EXPECT_EQ(rt->scenes().activeScene().name, "Loading");
    }
}

// The quiz has a scene of its own and is no driving mode. Exam is stored beforehand to show that
// the button leaves the mode as it was.
TEST_F(MenuChoice, TheLightQuizButtonOpensItsSceneAndKeepsTheModeAndSubject) {
    Tap(Tab(2));
    Store().modes = Mode::Exam;
    Tap(KeSanButton(0));
    EXPECT_EQ(Store().sceneID, 7);
    EXPECT_EQ(Store().modes, Mode::Exam);
    EXPECT_FALSE(Store().isKeEr);
    EXPECT_FALSE(Active(kItems));
    EXPECT_EQ(rt->scenes().activeScene().name, "Loading");
}

TEST_F(MenuChoice, TheTutorialButtonTakesTheManualCarWhateverWasChosen) {
    struct Case {
        int tab, scene;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 5}}) {
        SCOPED_TRACE(c.tab);
        Restart();
        Start();
        Launch("a|b|2|d|e|f");
        rt->Step();
        Tap(Tab(c.tab));
        // An automatic car and item 7 are stored first. The tutorial must overrule the car but
        // leave the Subject 3 item alone.
        Store().isC1 = false;
        Store().keSanNumb = 7;
        Store().keSanPos = 7;
        Tap(std::string(kSubjects) + "/Bg/ImgBg_H/Btn_teacher");
        EXPECT_EQ(Store().modes, Mode::Tutorial);
        EXPECT_EQ(Store().sceneID, c.scene);
        EXPECT_TRUE(Store().isC1);
        EXPECT_TRUE(Store().isLeftRoad);
        // The Subject 2 item becomes 1 from either tab, even when the tutorial opened is the one
        // for Subject 3.
        EXPECT_EQ(Store().keErNumb, 1);
        EXPECT_EQ(Store().keErPos, 1);
        EXPECT_EQ(Store().keSanNumb, 7);
        EXPECT_EQ(Store().keSanPos, 7);
        EXPECT_EQ(rt->scenes().activeScene().name, "Loading");
    }
}

TEST_F(MenuChoice, TheSeventhTapOnAHiddenZoneRevealsItsGroup) {
    Tap(std::string(kSubjects) + "/Bg/ImgBg_H/Btn_carSet");
    ASSERT_TRUE(Active(kSettings));
    const std::string zone = std::string(kSettings) + "/Bg/btn_textView";
    const std::string group = std::string(kSettings) + "/Bg/btnList/btn_text";
    // Six taps are one short of the seven needed, which fixes the exact count and not just that
    // many taps work.
    for (int i = 0; i < 6; ++i)
        Tap(zone);
    EXPECT_FALSE(Active(group));
    EXPECT_FALSE(Store().TextView);
    Tap(zone);
    EXPECT_TRUE(Active(group));
    EXPECT_FALSE(Active(zone));
    EXPECT_TRUE(Store().TextView);

    // Closed, the count starts again: six taps reveal nothing.
    Tap(group + "/btn_close");
    EXPECT_FALSE(Active(group));
    EXPECT_TRUE(Active(zone));
    EXPECT_FALSE(Store().TextView);
    for (int i = 0; i < 6; ++i)
        Tap(zone);
    EXPECT_FALSE(Active(group));
    Tap(zone);
    EXPECT_TRUE(Active(group));

    // The revealed state is saved when the learner goes back.
    Tap(std::string(kSettings) + "/Bg/ImgTitle_H/btn_back");
    EXPECT_FALSE(Active(kSettings));
    EXPECT_NE(data.Read().find("TextView=True"), std::string::npos);
}

TEST_F(MenuChoice, TheOrientationToggleIsOffWhileASwitchRunsAndASecondRequestIsRefused) {
    Store().RotationView = true;
    Tap(std::string(kSubjects) + "/Bg/ImgBg_H/Btn_carSet");
    auto* settings = Find(kSettings)->GetComponent<UI_Panel_CarSetting>();
    // Seven taps, the number a hidden zone needs, come before the toggle is looked up and checked.
    for (int i = 0; i < 7; ++i)
        Tap(std::string(kSettings) + "/Bg/btn_rotationView");
    Button* toggle =
        Find(std::string(kSettings) + "/Bg/btnList/btn_rotation/btn")->GetComponent<Button>();
    ASSERT_TRUE(toggle->interactable());

    // The press starts a switch that stays unfinished until frames run, so the checks below see
    // the state in between.
    toggle->Press();
    EXPECT_TRUE(Detector().isRotation);
    EXPECT_FALSE(toggle->interactable());
    EXPECT_TRUE(Store().bl_rotation);
    // Called directly, because the toggle cannot be pressed during the switch. The refusal leaves
    // the orientation at portrait, as the first request set it.
    settings->OnClickRotation();  // a second request meanwhile
    EXPECT_EQ(log.Count("切换屏幕中，请等待"), 1);
    EXPECT_FALSE(Store().bl_rotation);  // the toggle has changed all the same
    EXPECT_TRUE(Detector().isPortrait);

    // The screen takes its portrait size first; the frames after it let the switch finish, and
    // that makes the toggle pressable again.
    SetScreen(1080, 1920);
    rt->RunFrames(10);
    EXPECT_FALSE(Detector().isRotation);
    EXPECT_TRUE(toggle->interactable());
}

}  // namespace
}  // namespace menutest
