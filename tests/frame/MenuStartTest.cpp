// The menu's start: what it shows with and without a settings file, coming back from a drive,
// and when the host's launch string arrives (or does not parse).

#include "frame/MenuTestKit.h"
#include "game/frame/UI_Panel_CarChange.h"
#include "game/frame/UI_Panel_CarSetting.h"
#include "game/frame/UI_Panel_SceneChange.h"

namespace menutest {
namespace {

using MenuStart = MenuFixture;

// Subject 2 asks for the first grid and any other number for the second. Tests check both grids
// where it matters that the other one is hidden.
bool GridShown(int subject) {
    return Active(std::string(kSubjects) +
                  (subject == 2 ? "/Bg/ScreenScale/btnList_ke2" : "/Bg/ScreenScale/btnList_ke3"));
}

// Gear shifting is an exercise for the manual car, so this button shows which car type the menu
// has taken over.
bool GearShiftPressable() {
    return Find(KeSanButton(UI_Panel_SceneChange::kGearShiftButton))
        ->GetComponent<Button>()
        ->interactable();
}

bool GearShiftNoteShown() {
    return Find(KeSanButton(UI_Panel_SceneChange::kGearShiftButton) + "/Text")->activeSelf();
}

// First start without a file: one log line, the default values in the store and the panels, and
// the Subject 2 grid ready behind the cover.
TEST_F(MenuStart, WithoutASettingsFileTheDefaultsShowAndTheCoverWaitsForTheHost) {
    Start();
    EXPECT_EQ(log.Count("配置文件异常"), 1);
    EXPECT_TRUE(GridShown(2));
    EXPECT_FALSE(GridShown(3));
    EXPECT_TRUE(Store().isKeEr);
    EXPECT_TRUE(Store().isC1);
    EXPECT_EQ(Store().carNumb, 1);
    auto* settings = Find(kSettings)->GetComponent<UI_Panel_CarSetting>();
    EXPECT_TRUE(settings->bl_motor && settings->bl_throttle && settings->bl_hand &&
                settings->bl_text);
    EXPECT_FALSE(settings->bl_rotation || settings->bl_viewText || settings->bl_viewRotation);
    EXPECT_FALSE(Detector().isPortrait);
    EXPECT_FALSE(Store().bl_rotation);
    EXPECT_TRUE((*Store().btnList)[4]);
    EXPECT_FALSE((*Store().btnList)[5]);
    EXPECT_FLOAT_EQ(Store().left_x, -5.4f);
    EXPECT_TRUE(GearShiftPressable());
    EXPECT_FALSE(data.HasConfig());  // the defaults are not written until the learner saves

    // The cover stays until the launch string comes.
    rt->RunFrames(20);
    EXPECT_TRUE(Active(kWait));
    Launch("a|b|3|d|e|f");
    rt->Step();
    EXPECT_FALSE(Active(kWait));
    EXPECT_TRUE(GridShown(3));
    EXPECT_FALSE(Store().isKeEr);
}

TEST_F(MenuStart, ASavedAutomaticCarLeavesGearShiftingOutWithItsNote) {
    // Written before Start, because the menu reads the file as it starts. It names the automatic
    // car and model 2, which the store, the car panel and the grid must all show.
    data.Write(ConfigText(false, 2, false));
    Start();
    EXPECT_EQ(log.Count("配置文件异常"), 0);
    EXPECT_FALSE(Store().isC1);
    EXPECT_EQ(Store().carNumb, 2);
    EXPECT_FALSE(GearShiftPressable());
    EXPECT_TRUE(GearShiftNoteShown());
    auto* cars = Find(kCars)->GetComponent<UI_Panel_CarChange>();
    EXPECT_FALSE(cars->isC1);
    EXPECT_EQ(cars->carIndex, 2);
    EXPECT_TRUE(cars->carList[2]->activeSelf());
    EXPECT_FALSE(cars->carList[1]->activeSelf());

    // Choosing the manual car and confirming makes it pressable again, and saves.
    Press(std::string(kSubjects) + "/Bg/ImgBg_H/Btn_carChange");
    // Gives the newly opened car panel one frame before its buttons are pressed.
    rt->Step();
    Press(std::string(kCars) + "/Bg_H/Btn_c1");
    // The choice reaches the store at once, but the grid is brought up to date and the file
    // written when the learner confirms.
    EXPECT_TRUE(Store().isC1);
    EXPECT_FALSE(GearShiftPressable());  // not before confirming
    Press(std::string(kCars) + "/Bg_H/Btn_start");
    EXPECT_TRUE(GearShiftPressable());
    EXPECT_FALSE(GearShiftNoteShown());
    EXPECT_FALSE(Active(kCars));
    EXPECT_NE(data.Read().find("isC1=True"), std::string::npos);
}

TEST_F(MenuStart, BackFromSubjectThreeShowsItsGridWithoutTheCover) {
    // These two values are what a drive leaves behind on the way back. With isBackMain set, no
    // launch string is needed to lift the cover.
    Store().isBackMain = true;
    Store().isKeEr = false;
    Start();
    EXPECT_FALSE(Active(kWait));
    EXPECT_TRUE(GridShown(3));
    EXPECT_FALSE(GridShown(2));
    EXPECT_FALSE(Store().isKeEr);
}

TEST_F(MenuStart, LaunchStringsChooseTheSubjectOrAreRefusedWithOneLine) {
    struct Case {
        const char* text;
        bool accepted;
        bool keEr;
    };
    // A string needs exactly six fields. A third field of exactly 2 means Subject 2, while an
    // empty one, 3, or 2 with a space before it all give Subject 3. Five or seven fields are
    // refused.
    const Case cases[] = {
        {"a|b|2|d|e|f", true, true},  {"a|b||d|e|f", true, false}, {"a|b| 2|d|e|f", true, false},
        {"a|b|3|d|e|f", true, false}, {"a|b|2|d|e", false, false}, {"a|b|2|d|e|f|g", false, false},
        {"", false, false},           {"||||||||", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart();
        Start();
        // Drops the lines of the start, so the count below belongs to this launch string.
        log.Clear();
        Launch(c.text);
        rt->Step();
        EXPECT_EQ(log.Count("Parameter is incorrect"), c.accepted ? 0 : 1);
        EXPECT_EQ(Active(kWait), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Store().isKeEr, c.keEr);
            EXPECT_EQ(GridShown(2), c.keEr);
            EXPECT_EQ(GridShown(3), !c.keEr);
        } else {
            // A refused string changes nothing: the default grid stays, still under the cover.
            EXPECT_TRUE(GridShown(2));
        }
    }
}

TEST_F(MenuStart, ALaunchStringSentBeforeTheMenuExistsArrivesWhenItDoes) {
    // With no menu to receive it, the message is kept and handed over during Start, so the cover
    // is gone without a second launch.
    Launch("a|b|3|d|e|f");
    EXPECT_EQ(log.CountContaining("the message waits"), 1);
    Start();
    EXPECT_FALSE(Active(kWait));
    EXPECT_TRUE(GridShown(3));
}

// The fallback to model 1 applies to the store and the picture. The file is compared as a whole,
// so the start must not write the corrected number back.
TEST_F(MenuStart, ACarNumberNamingNoModelShowsModelOneAndLeavesTheFile) {
    const std::string text = ConfigText(true, 7, false);
    data.Write(text);
    Start();
    EXPECT_EQ(log.Count("Car model 7 does not exist: model 1 is shown"), 1);
    EXPECT_EQ(Store().carNumb, 1);
    EXPECT_TRUE(Find(kCars)->GetComponent<UI_Panel_CarChange>()->carList[1]->activeSelf());
    EXPECT_EQ(data.Read(), text);
}

TEST_F(MenuStart, ThePreviewShowsThePreviewCameraAtNineSixtyByFiveForty) {
    Start();
    auto* cars = Find(kCars)->GetComponent<UI_Panel_CarChange>();
    GameObject* cameraObject = GameObject::Find("PreviewStage/camera_jiesuan");
    ASSERT_NE(cameraObject, nullptr);
    const auto& target = cameraObject->GetComponent<Camera>()->targetTexture();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), 960);
    EXPECT_EQ(target->height(), 540);
    EXPECT_EQ(target->depth(), 24);
    // The landscape and portrait pictures share the camera's one texture, so a turn of the screen
    // needs no second camera.
    EXPECT_EQ(cars->rawImg_car_H->texture(), target);
    EXPECT_EQ(cars->rawImg_car_V->texture(), target);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MenuStart, AMissingPartIsNamedOnceAndThePanelRunsOn) {
    {
        // The child is renamed while the batch is still open, so the panel finds it missing when
        // it starts. The closing brace ends the batch before the frames run.
        ConstructionBatch batch;
        content::BuildMainMenu();
        Find(std::string(kSubjects) + "/Bg/typeList")->SetName("Tabs");
    }
    rt->RunFrames(3);
    EXPECT_EQ(log.Count("UI_Panel_SceneChange: no child typeList"), 1);
    // A single error in all: the missing part must not set off others in the frames that follow.
    EXPECT_EQ(log.errors().size(), 1u);
    Launch("a|b|2|d|e|f");
    rt->Step();
    // The panel still has to work without its tabs: button 0 stores item 2 and opens the item
    // panel as usual.
    Press(KeErButton(0));
    EXPECT_EQ(Store().keErNumb, 2);
    EXPECT_TRUE(Active(kItems));
}

}  // namespace
}  // namespace menutest
