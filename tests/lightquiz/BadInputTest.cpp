// Bad input: a car type out of range, missing pictures, children, pointers or clips are
// named once and skipped, never dereferenced; indices outside the items are never right and
// start no hint.

#include <gtest/gtest.h>

#include <string>

#include "LightQuizTestKit.h"
#include "game/lightquiz/AudioControl_LS.h"
#include "game/lightquiz/UI_LS_CarChange.h"

namespace lightquiztest {
namespace {

// -1 and 5 lie directly outside the car types, 12 further off. The check has to come before any
// change, since a car change also resets the lights; the headlights are set to 2 first so that a
// reset would show.
TEST_F(QuizFixture, ACarTypeOutOfRangeIsRefusedWithOneError) {
    SwipeHeadlight(2);
    for (int bad : {-1, 5, 12}) {
        log.Clear();
        ui().SetCar(bad);
        EXPECT_EQ(log.errors().size(), 1u) << bad;
        EXPECT_EQ(log.CountContaining("car type " + std::to_string(bad)), 1);
    }
    EXPECT_EQ(game().carType, 0);
    EXPECT_EQ(game().light_0_w_n_index, 2);  // nothing was reset either
}

// Only the badge slot of car 3 is emptied. The error must not end the change early: the type is
// still stored and the rotary switch that belongs to this car still appears.
TEST_F(QuizFixture, AMissingBadgeIsNamedAndTheRestOfTheCarChangeHappens) {
    levers().sprLogo[3] = nullptr;
    log.Clear();
    ui().SetCar(3);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.CountContaining("no badge for car type 3"), 1);
    EXPECT_EQ(game().carType, 3);
    EXPECT_TRUE(rotary().gameObject()->activeSelf());
}

// The items end at 17, so 0 and 18 are the nearest wrong values on either side.
TEST_F(QuizFixture, IndicesOutsideTheItemsStartNoHint) {
    for (int bad : {0, 18, -3}) {
        tutorial().gameObject()->SetActive(true);
        tutorial().SetTiShi(bad);
        // A few frames pass before the check, so that a hint appearing later than the call itself
        // would be caught too.
        rt.RunFrames(5);
        // The index is logged even when it is refused, which shows that the call arrived and was
        // turned down inside.
        EXPECT_TRUE(log.Contains("IDDDK:" + std::to_string(bad)));
        for (const auto& p : tutorial().btnList_0_1_2)
            EXPECT_FALSE(p->activeInHierarchy()) << bad;
        EXPECT_FALSE(tutorial().panelend_tishi->activeSelf()) << bad;
    }
}

// Panels whose trees lack every part they look up: each part is named, and working the
// panel does nothing with the parts it lacks.
TEST(LightQuizBareTrees, MissingPartsAreNamedAndSkipped) {
    // Created before the runtime, so it also catches what is logged while the objects are built.
    LogCapture log;
    Runtime rt;
    rt.System<InputSystem>().UseScriptedSource();
    UiSystem::Get();
    GameControl_LS* game = nullptr;
    UI_Control_LS* ui = nullptr;
    {
        // The components refer to one another, so the references are filled in inside this batch,
        // and the block closes it before the first Step.
        ConstructionBatch batch;
        GameObject* root = GameObject::Create("LightQuiz");
        game = root->AddComponent<GameControl_LS>();
        ui = root->AddComponent<UI_Control_LS>();
        game->uiControl = ui;
        game->audioControl_LS = root->AddComponent<AudioControl_LS>();
        ui->gameControl = game;
        auto* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        // Makes an object with a RectTransform and no children, so that lookups below it find
        // nothing. Without a parent argument it hangs directly under the canvas.
        auto bare = [&](const char* name, Transform* parent = nullptr) {
            return GameObject::CreateWith<RectTransform>(name,
                                                         parent ? parent : canvas->transform());
        };
        GameObject* board = bare("Dashboard");
        ui->uI_levers = bare("Stalk", board->transform())->AddComponent<UI_LS_Levers>();
        ui->uI_RightUp = bare("RightUp")->AddComponent<UI_LS_RightUp>();
        ui->uI_RotateLeft = bare("Rotate")->AddComponent<UI_LS_RotateLeft>();
        ui->uI_LS_Question = bare("Question")->AddComponent<UI_LS_Question>();
        ui->uI_TutorialsLight = bare("Tutorial")->AddComponent<UI_LS_Tutorial>();
        ui->uI_LS_TitleUp = bare("TitleUp")->AddComponent<UI_LS_TitleUp>();
        ui->uI_LS_CarChange = bare("CarChange")->AddComponent<UI_LS_CarChange>();
    }
    rt.Step();
    // At least one line is asked for rather than exactly one, because the search is for a piece of
    // text and can match several messages: BtnList, for example, is also part of BtnList_0_1_2.
    for (const char* part : {"Img_0_1_2",
                             "Img_Left",
                             "Img_3_4",
                             "hazard button",
                             "turn indicator",
                             "badge",
                             "stalk has 0 positions",
                             "switch has 0 positions",
                             "btnStart",
                             "Bg/textQues",
                             "Bg/btnReTry",
                             "sound source",
                             "voice clip of item 17",
                             "wrong-answer sound",
                             "EndPanel",
                             "EndPanelTishi/Btn",
                             "BtnList_0_1_2",
                             "btn_Teacher",
                             "btn_Back",
                             "ImgExam",
                             "BtnList",
                             "Img_Up/Btn_back",
                             "click sound",
                             "ticker sound"})
        EXPECT_GE(log.CountContaining(part), 1) << part;

    // Every operation runs over the missing parts.
    ui->ReSetAllLight();
    // 4 is a valid car type, so the call passes the range check and goes on to the parts that are
    // missing.
    ui->SetCar(4);
    ui->PlayExam(0);
    // The two calls cover both values of the flag and both directions.
    ui->uI_levers->OnEndDrag(true, 1);
    ui->uI_levers->OnEndDrag(false, -1);
    ui->uI_levers->DoubleFlash();
    for (int i = 0; i < 5; ++i)
        ui->uI_RightUp->OnClickBtn_RightUp(i);
    ui->uI_RightUp->DownRightBtn(true);
    ui->uI_RightUp->UpRightBtn();
    // One call for each knob position, from off to dipped beam with fog.
    for (int i = 0; i < 4; ++i)
        ui->uI_RotateLeft->OnClickBtn_Rotate(i);
    ui->uI_LS_Question->OnClickBtn_Start();
    ui->uI_LS_Question->OnClickBtn_btnTiShi();
    ui->uI_LS_Question->OnClickBtn_btnDown();
    rt.RunFor(8);  // a whole question with no clip, text or buttons
    ui->uI_LS_TitleUp->OnClickBtn_Tutorial();
    // In the test below, ten steps are enough to open the end panel; twelve go beyond that, so
    // stepping on after the end is covered as well.
    for (int k = 0; k < 12; ++k)
        ui->uI_TutorialsLight->Step(0);
    ui->uI_TutorialsLight->OnClickBtn_End();
    ui->uI_LS_TitleUp->OnClickBtn_LightRules();
    ui->uI_LS_CarChange->OnClickBtn_Change(1);
    // The type was 4 since SetCar above, so 1 shows that the last operation still took effect and
    // the state survived everything before it.
    EXPECT_EQ(game->carType, 1);
}

// The pointer list is cut to four entries while the tutorial is open, so later steps ask for
// pointers that are gone. They must still advance: ten steps bring the counter to 11 and open the
// end panel, where stopping at a missing pointer would leave the player stuck.
TEST_F(QuizFixture, AShortPointerListIsNamedAndTheTutorialStillEnds) {
    Tap("TitleUp/btn_Teacher");
    tutorial().btnList_0_1_2.resize(4);
    for (int k = 0; k < 10; ++k)
        tutorial().Step(0);
    EXPECT_TRUE(tutorial().panelend->activeSelf());
    EXPECT_EQ(GameInfo::Instance()->lightTutorialsStep, 11);
}

}  // namespace
}  // namespace lightquiztest
