// The result, briefing and end panels as the drive scenes build them: the pass and fail looks,
// the texts each variant chooses, the column's sizes, the buttons through real taps.

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "frame/DriveSceneKit.h"
#include "game/cockpit/TextColumn.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_Load.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/frame/EventName.h"
#include "game/vehicle/CarCamera.h"

using namespace drivescenetest;

namespace {

// Notes the bus keys the panels' buttons raise.
struct PanelSpy : Component {
    // The list is never emptied, so an expectation late in a test also names the events from
    // before a reload, in the order they were raised.
    std::vector<std::string> heard;
    // Again after every reload: the leaving scene's car empties the bus.
    void Listen() {
        // Taking each handler off before adding it makes a repeated call harmless. A later Open
        // calls this twice, once through Refetch and once directly, and a doubled registration
        // could note one tap as two events.
        EventCenter& bus = EventCenter::Instance();
        bus.RemoveListener(EventKeys::ReStart, this, &PanelSpy::OnReStart);
        bus.RemoveListener(EventKeys::BackScene, this, &PanelSpy::OnBack);
        bus.RemoveListener(EventKeys::ChooseLoad, this, &PanelSpy::OnChoose);
        bus.AddListener(EventKeys::ReStart, this, &PanelSpy::OnReStart);
        bus.AddListener(EventKeys::BackScene, this, &PanelSpy::OnBack);
        bus.AddListener(EventKeys::ChooseLoad, this, &PanelSpy::OnChoose);
    }
    void OnReStart() { heard.push_back("ReStart"); }
    void OnBack() { heard.push_back("BackScene"); }
    // The flag is kept as text, so the right-hand button reads "ChooseLoad:False" and the
    // left-hand one "ChooseLoad:True".
    void OnChoose(bool left) { heard.push_back(std::string("ChooseLoad:") + FormatBool(left)); }
};

struct PanelFixture : ::testing::Test, DriveSceneRig {
    UI_Controller* ui = nullptr;
    PanelSpy* spy = nullptr;

    // The mode is set before the scene loads, so the scene starts up under it. Refetch must follow
    // the load, because ui still points into the scene that was open before.
    void Open(int scene, Mode mode = Mode::Exam) {
        Info().modes = mode;
        Load(scene);
        Refetch();
        if (!spy) {
            // Kept across the reloads that restarts and course changes make.
            GameObject* g = GameObject::Create("Spy");
            DontDestroyOnLoad(g);
            spy = g->AddComponent<PanelSpy>();
        }
        spy->Listen();
    }
    // The registry of the scene open now (a button may have reloaded it).
    void Refetch() {
        rt.Step();  // the new canvas takes the screen's size
        RunUntilStarted();
        // The two subjects have separate controllers, and isKeEr has to agree with the scene just
        // loaded, since the instance is used without a null check.
        ui = Info().isKeEr ? GameController_KeMuEr::GetInstance()->uI_Control.get()
                           : GameController_KeMuSan::GetInstance()->uI_Control.get();
        // On the first Open there is no spy yet, so Open makes one afterwards and registers it
        // itself.
        if (spy) spy->Listen();
    }
    UI_Panel_ExamStop* Result() { return ui->uiPanelExamStop.get(); }
    UI_Panel_Load* Briefing() { return ui->uiPanelLoad.get(); }
    // The cast result is not checked, so this is meant for objects laid out with a RectTransform.
    // Another kind of transform would give a null pointer here.
    static float Height(const Component* c) {
        return dynamic_cast<RectTransform*>(c->transform())->rect().height;
    }
    static float Height(Transform* t) { return dynamic_cast<RectTransform*>(t)->rect().height; }
};

}  // namespace

TEST_F(PanelFixture, PassAtEightyPointsFailBelowInLookAndDeductions) {
    Open(kKeMuSanLandscape);
    UI_Panel_ExamStop* r = Result();
    struct Case {
        float score;
        const char* number;
        bool pass;
    };
    // The pass mark is tried from both sides: 80 passes and 79.5 already fails. The number is
    // shown without needless decimals, "80" but "79.5".
    for (const Case& k : {Case{80, "80", true}, Case{79.5f, "79.5", false}, Case{100, "100", true},
                          Case{0, "0", false}}) {
        SCOPED_TRACE(k.number);
        r->SetMessage_KeSan(k.score, 3);
        EXPECT_EQ(r->text_scoreNumb->text(), k.number);
        EXPECT_EQ(r->bg_win->activeSelf(), k.pass);
        EXPECT_EQ(r->bg_lost->activeSelf(), !k.pass);
        // One colour is shared by the titles, the car line and both score texts, so a single
        // graphic left in the other look fails the loop below.
        const Color c = k.pass ? Color{1, 0.91f, 0.27f, 1} : Color{0.269f, 0.76f, 1, 1};
        for (Graphic* g : std::initializer_list<Graphic*>{
                 r->text_title1.get(), r->text_title2.get(), r->text_title3.get(),
                 r->img_carLine.get(), r->text_scoreTitle.get(), r->text_scoreNumb.get()})
            EXPECT_EQ(g->color(), c);
        // A pass blanks the deductions, while a fail shows the rules of slot 3. The requirements
        // and the tips are shown for both outcomes.
        EXPECT_EQ(r->text_score->text(), k.pass ? "" : Info().keSan_rules[3]);
        EXPECT_EQ(r->text_yaoqiu->text(), Info().keSan_yaoqiu[3]);
        EXPECT_EQ(r->text_jiqiao->text(), Info().keSan_jiqiao[3]);
    }
    // This variant takes the deductions text from the caller and shows it even on a pass, where
    // SetMessage_KeSan would have left it empty. The look still follows the score.
    r->SetMessage_KeSan_Str(100, 3, "x");
    EXPECT_EQ(r->text_score->text(), "x");
    EXPECT_TRUE(r->bg_win->activeSelf());
    // Subject 3 results take the minimap's picture until the result camera replaces it.
    EXPECT_EQ(r->rawImg_car->texture(), ui->uiPanelControl->rawImg_minMap->texture());
}

TEST_F(PanelFixture, Subject2ResultsListTheDeductionsAndUseTheHillStartOutsideTheItems) {
    Open(kKeMuErLandscape);
    UI_Panel_ExamStop* r = Result();
    // Each deduction is followed by a line break, the last one included, so two entries give two
    // breaks. The second argument picks the texts: 7 brings up the str_xpqb sheet, and 2 below
    // brings up the str_qxxs one.
    r->SetMessage_KeEr(60, 7, {"未系安全带", "起步溜车"});
    EXPECT_EQ(r->text_score->text(), "未系安全带\n起步溜车\n");
    EXPECT_EQ(r->text_yaoqiu->text(), Info().str_xpqb_yaoqiu);
    EXPECT_FALSE(r->bg_win->activeSelf());
    // The panel is filled a second time without a reload, so the empty list must also wipe out the
    // two lines left by the first call.
    r->SetMessage_KeEr(100, 2, {});
    EXPECT_EQ(r->text_score->text(), "");
    EXPECT_EQ(r->text_jiqiao->text(), Info().str_qxxs_jiqiao);
    // An empty text keeps only its margin, and so does its box.
    EXPECT_EQ(Height(r->text_score.get()), text_column::kTextMargin);
    EXPECT_EQ(Height(r->text_score->transform()->parent()), text_column::kTextMargin);
}

TEST_F(PanelFixture, TheColumnSizesEachTextToItsLinesAndStacksTheSections) {
    Open(kKeMuSanLandscape);
    UI_Panel_ExamStop* r = Result();
    // The score has to be a failing one. A pass would leave text_score empty, and the check for a
    // height above zero would then fail on it.
    r->SetMessage_KeSan(0, 7);
    float sum = 0;
    for (const Ref<Text>& t : {r->text_score, r->text_yaoqiu, r->text_jiqiao}) {
        const float preferred = t->preferredHeight();
        EXPECT_GT(preferred, 0);
        EXPECT_EQ(Height(t.get()), preferred + text_column::kTextMargin);
        // The box around a text has exactly the text's own height, margin included, so the margin
        // is not added twice on the way up.
        EXPECT_EQ(Height(t->transform()->parent()), preferred + text_column::kTextMargin);
        sum += preferred + text_column::kTextMargin;
    }
    // string_score keeps the measured height as text, without the margin that the box gets.
    EXPECT_EQ(r->string_score, FormatFloat(r->text_score->preferredHeight()));
    // The content is as high as the three boxes plus one fixed amount for the titles. A text that
    // grows by 50 therefore makes the whole column 50 higher.
    EXPECT_EQ(r->rectContent->rect().height, sum + text_column::kTitlesHeight);
    // A position of zero means that filling the panel leaves the column unscrolled.
    EXPECT_EQ(r->rectContent->anchoredPosition().y, 0);
    // Each section starts below the one before, whatever its length.
    float lastBottom = 1e9f;
    for (Transform* child : r->rectContent->children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        const float top = rect->anchoredPosition().y;
        EXPECT_LT(top, lastBottom) << child->gameObject()->name();
        // Positions grow upwards, so a section whose top is at -100 with a height of 80 ends at
        // -180, and the next top must be lower than that. Sections that merely touch would fail
        // the strict comparison.
        lastBottom = top - rect->rect().height;
    }
}

TEST_F(PanelFixture, ResultButtonsRestartOrGoBack) {
    Open(kKeMuSanLandscape);
    Result()->gameObject()->SetActive(true);
    // One frame passes between showing the panel and tapping it, so the newly active buttons have
    // been through an update before the touch arrives.
    rt.Step();
    Tap(0, Centre(Result()->btn_restart.get()));
    EXPECT_EQ(spy->heard, (std::vector<std::string>{"ReStart"}));
    EXPECT_EQ(SceneIndex(), kKeMuSanLandscape);
    // The restart has loaded the scene anew and ui still points at the old registry, so it is
    // fetched again before Result is used.
    Refetch();
    Result()->gameObject()->SetActive(true);
    rt.Step();
    Tap(0, Centre(Result()->btn_back.get()));
    EXPECT_EQ(spy->heard, (std::vector<std::string>{"ReStart", "BackScene"}));
    // Going back does not open the target scene directly; the scene that is active right after the
    // tap is "Loading".
    EXPECT_EQ(rt.scenes().activeScene().name, "Loading");
}

TEST_F(PanelFixture, TheSubject3BriefingShowsTheChosenItemAndNoCourseChoice) {
    // The stored position counts from one and the text lists from zero, so item 15 is read from
    // slot 14.
    Info().keSanPos = 15;
    Open(kKeMuSanLandscape, Mode::Training);
    UI_Panel_Load* b = Briefing();
    b->gameObject()->SetActive(true);
    rt.Step();
    EXPECT_EQ(b->text_score->text(), Info().keSan_rules[14]);
    EXPECT_EQ(b->text_score1->text(), Info().keSan_score[14]);
    EXPECT_EQ(b->text_jiqiao->text(), Info().keSan_jiqiao[14]);
    EXPECT_FALSE(b->btn_left->interactable());
    EXPECT_FALSE(b->btn_right->interactable());
    EXPECT_FALSE(b->panel_score->activeSelf());
    // This text has a margin of 40, and string_score1 again records the height without it.
    EXPECT_EQ(Height(b->text_score1.get()), b->text_score1->preferredHeight() + 40);
    EXPECT_EQ(b->string_score1, FormatFloat(b->text_score1->preferredHeight()));
}

TEST_F(PanelFixture, ATutorialBeforeAnyItemBriefsNothingAndSaysWhichSlotItLacked) {
    Info().keSanPos = 0;
    Open(kKeMuSanLandscape, Mode::Tutorial);
    // The log is emptied after the scene has started, so the count below covers the briefing
    // alone.
    log.Clear();
    Briefing()->gameObject()->SetActive(true);
    rt.Step();
    EXPECT_EQ(Briefing()->text_score->text(), "");
    EXPECT_EQ(Briefing()->text_yaoqiu->text(), "");
    // Position 0 becomes slot -1. Several texts stay empty because of it, but the lack is reported
    // once for the whole briefing and not once per text.
    EXPECT_EQ(log.CountContaining("No item texts for Subject 3 slot -1"), 1);
    // A score of 0 would normally show the rules, so the empty text comes from slot 15 having none
    // and not from a pass. Slot 14 is the last one the briefing test above reads.
    Result()->SetMessage_KeSan(0, 15);
    EXPECT_EQ(Result()->text_score->text(), "");
}

TEST_F(PanelFixture, TheSubject2BriefingOffersTheCourseSidesAndItsSheet) {
    // The order matters: the loop ends in the training scene, where the right-hand button can be
    // pressed. The taps after the loop rely on that scene and would find the button disabled after
    // Teacher.
    for (Mode mode : {Mode::Teacher, Mode::Training}) {
        SCOPED_TRACE(mode == Mode::Teacher ? "teacher" : "training");
        Info().keErPos = 4;
        Open(kKeMuErLandscape, mode);
        UI_Panel_Load* b = Briefing();
        b->gameObject()->SetActive(true);
        rt.Step();
        EXPECT_EQ(b->text_score->text(), Info().str_dcrk);
        EXPECT_EQ(b->text_score1->text(), Info().str_dcrk1);
        EXPECT_TRUE(b->btn_left->interactable());
        // Teaching offers the left side alone, while training offers both.
        EXPECT_EQ(b->btn_right->interactable(), mode != Mode::Teacher);
    }
    UI_Panel_Load* b = Briefing();
    // The sheet was not opened in the loop, so this tap has to show it and the next one has to
    // hide it again before the briefing itself is closed.
    Tap(0, Centre(b->btn_score.get()));
    EXPECT_TRUE(b->panel_score->activeSelf());
    Tap(0, Centre(b->btn_Scoreclose.get()));
    EXPECT_FALSE(b->panel_score->activeSelf());
    // Time is stopped by hand so that the close button's effect can be seen: it has to set the
    // scale back to 1 as well as hide the briefing.
    Time::SetTimeScale(0);
    Tap(0, Centre(b->btn_close.get()));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // A course side reloads the scene on that side.
    b->gameObject()->SetActive(true);
    rt.Step();
    Tap(0, Centre(b->btn_right.get()));
    EXPECT_EQ(spy->heard, (std::vector<std::string>{"ChooseLoad:False"}));
    EXPECT_FALSE(Info().isLeftRoad);
    // The tap replaced the scene, so the panel, its buttons and the spy's registrations are
    // renewed before the other side is tried.
    Refetch();
    Briefing()->gameObject()->SetActive(true);
    rt.Step();
    Tap(0, Centre(Briefing()->btn_left.get()));
    EXPECT_EQ(spy->heard, (std::vector<std::string>{"ChooseLoad:False", "ChooseLoad:True"}));
    EXPECT_TRUE(Info().isLeftRoad);
}

TEST_F(PanelFixture, TheEndOfATeachingShowsTheCarsResultCameraAndItsButtons) {
    Open(kKeMuErLandscape, Mode::Teacher);
    UI_Panel_TeacherStop* end = ui->uiPanelTeacherStop.get();
    end->gameObject()->SetActive(true);
    rt.Step();
    CarCamera* rig = GameController_KeMuEr::GetInstance()->carControl->carCamera.get();
    // The same texture object is expected on both sides, so the panel shows whatever that camera
    // draws and not a copy of one frame.
    EXPECT_EQ(end->img_car->texture(), rig->camera_jiesuan->targetTexture());
    Tap(0, Centre(end->btn_Restart.get()));
    EXPECT_EQ(spy->heard, (std::vector<std::string>{"ReStart"}));
    Refetch();
    // The pointer taken before the restart belongs to the old scene, so it is looked up again
    // through the renewed ui.
    end = ui->uiPanelTeacherStop.get();
    end->gameObject()->SetActive(true);
    rt.Step();
    Tap(0, Centre(end->btn_back.get()));
    EXPECT_EQ(spy->heard, (std::vector<std::string>{"ReStart", "BackScene"}));
}
