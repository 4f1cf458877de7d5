// The in-drive overlays and panels drawn by the real GL backend over the running Subject 3 and
// Subject 2 scenes, in landscape and in portrait: the exam overlay mid-countdown with the
// question, the teaching overlay with its step list, the settings, seat and mirror panels and
// the tutorials' steps, each kept as a PNG for a person to look at. Run under an X server
// (xvfb-run); skipped without one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Check.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_Panel_Chair.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Glasses.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Panel_Setting.h"
#include "game/cockpit/UI_Panel_Tutorial.h"
#include "game/cockpit/UI_StepQuestion.h"
#include "game/cockpit/UI_Tutorial_Step.h"
#include "tools/GlShot.h"
#include "tools/GlTestWindow.h"

using namespace drivescenetest;

namespace {

// Runs whole drive scenes in a real GL window and keeps pictures of the overlays and panels laid
// over them. Each test has Open load a scene and hand back its UI controller, switches panels on
// or drives their routines directly, and lets Shoot read the screen. Time passes only through Run,
// one frame at a time, so a wait is a number of frames at 0.02 s each. The bool parameter picks
// the window shape and the scene variant together, and every test body runs once per orientation.
class CockpitGl : public ::testing::TestWithParam<bool> {
  protected:
    bool portrait() const { return GetParam(); }

    void SetUp() override {
        EventCenter::Instance().Clear();
        rt_ = std::make_unique<Runtime>();
        // Without a window the skip leaves SetUp here and the test body does not run. TearDown
        // still follows, so it has to cope with an empty window_.
        if (std::string why =
                OpenGlWindow(*rt_, portrait() ? 540 : 960, portrait() ? 1170 : 540, true, window_);
            !why.empty())
            GTEST_SKIP() << why;
        content::RegisterScenes(rt_->scenes());
        Run(2);
        ScreenOrientationDetector::Instance()->RotationScreen(portrait());
        // Waits at most 20 frames for the rotation to finish, so that scenes load into a settled
        // orientation.
        for (int i = 0; i < 20 && ScreenOrientationDetector::Instance()->isRotation; ++i)
            Run(1);
    }
    void TearDown() override {
        // The runtime goes while the window it draws into still exists. The members are declared
        // in the order that gives the same result.
        rt_.reset();
        window_.reset();
        EventCenter::Instance().Clear();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            window_->PumpEvents();
            rt_->Step();
        }
    }
    // Opens a drive scene in `mode` and runs it until its items could start.
    UI_Controller* Open(bool keEr, Mode mode) {
        GameInfo* info = GameInfo::Instance();
        // The choices are written before the load, so a scene that reads them while starting finds
        // this drive's values.
        info->modes = mode;
        info->keSanNumb = 1;
        info->keSanPos = 1;
        info->isC1 = true;
        rt_->scenes().LoadNow(keEr ? (portrait() ? kKeMuErPortrait : kKeMuErLandscape)
                                   : (portrait() ? kKeMuSanPortrait : kKeMuSanLandscape));
        // Subject 2 leaves after one frame; Subject 3 runs until its waiting panel exists and has
        // been hidden. After 200 frames, 4 s of drive, the loop gives up and the test goes on with
        // what is there.
        for (int i = 0; i < 200; ++i) {
            Run(1);
            auto* c = GameController_KeMuSan::GetInstance();
            if (keEr || (c && c->uiPanel_wait && !c->uiPanel_wait->activeSelf())) break;
        }
        Run(5);
        return keEr ? GameController_KeMuEr::GetInstance()->uI_Control.get()
                    : GameController_KeMuSan::GetInstance()->uI_Control.get();
    }
    // Keeps the screen as a PNG and checks it is a picture of many colours.
    void Shoot(const std::string& name) {
        // Two frames let changes made just before the call reach the screen.
        Run(2);
        const GlShot shot = ShootScreen(
            rt_->System<RenderSystem>(),
            std::string("cockpit-") + (portrait() ? "portrait-" : "landscape-") + name + ".png");
        // A failed ASSERT in a helper returns from the helper only, so the calling test goes on to
        // its next picture.
        ASSERT_TRUE(shot.read);
        EXPECT_GE(shot.colours, 20u) << name << " looks blank";
        EXPECT_TRUE(shot.written) << shot.error;
        // Portrait is 540 by 1170 and landscape 960 by 540, so a picture taken in the wrong shape
        // fails here.
        EXPECT_EQ(shot.height > shot.width, portrait()) << name;
    }

    TempDataDir data_;
    LogCapture log_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Runtime> rt_;
};

TEST_P(CockpitGl, TheExamAndTeachingOverlaysDrawOverTheDrive) {
    UI_Controller* ui = Open(false, Mode::Exam);
    ASSERT_NE(ui, nullptr);
    UI_Panel_KeSanExam* exam = ui->uiPanelKeSanExam.get();
    ASSERT_NE(exam, nullptr);
    exam->StartCoroutine(exam->PlayViewIE("请按考试要求完成上车前的准备"));
    exam->StartCoroutine(exam->DownTimeIE());
    ui->uiPanelControl->gameObject()->SetActive(false);  // as the quiz items do
    exam->ui_Ques->gameObject()->SetActive(true);
    exam->ui_Ques->SetQuesMsg({"系安全带", "调整座椅", "检查挡位是否在空挡", "踩离合点火"}, 0);
    exam->ui_Ques->btnJump->gameObject()->SetActive(true);
    Run(50);  // 1 s into the countdown: "2"
    // The pick is marked at once but reported a second later, so the picture two frames on shows
    // the mark with the question still up. The options are dealt at random and no seed is set
    // here, so button 1 may carry the right or a wrong one.
    exam->ui_Ques->OnClickBtn_Choose(1);
    Shoot("exam-countdown");

    UI_Panel_KeSanTeacher* teacher = ui->uiPanelKeSanTeacher.get();
    // The exam overlay goes off first so that the two do not share the picture.
    exam->gameObject()->SetActive(false);
    teacher->gameObject()->SetActive(true);
    teacher->StartCoroutine(teacher->PlayViewIE("跟着教练一步一步完成上车准备"));
    teacher->ui_Order->gameObject()->SetActive(true);
    teacher->ui_Order->SetRectMsg({"绕车一圈检查安全", "调整座椅", "调整后视镜", "系安全带",
                                   "检查挡位是否在空挡", "踩离合点火"});
    teacher->ui_Order->OnClickBtn_Choose(1);
    teacher->ui_Check->gameObject()->SetActive(true);
    // A 2 s check takes 100 steps; the 50 frames below, plus two in Shoot, catch the bar about
    // half full.
    teacher->StartCoroutine(teacher->ui_Check->PlayIE("检查仪表盘", "检查中...", "检查完成", 2));
    Run(50);
    Shoot("teaching");
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
}

TEST_P(CockpitGl, TheSettingsSeatAndMirrorPanelsDrawOverThePausedDrive) {
    UI_Controller* ui = Open(false, Mode::Training);
    ASSERT_NE(ui, nullptr);
    ui->uiPanelSetting->gameObject()->SetActive(true);
    Shoot("settings");
    ui->uiPanelSetting->gameObject()->SetActive(false);
    ui->uiPanelChair->gameObject()->SetActive(true);
    Shoot("seat");
    ui->uiPanelChair->gameObject()->SetActive(false);
    ui->uiPanelGlasses->gameObject()->SetActive(true);
    Shoot("mirror");
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
}

TEST_P(CockpitGl, TheTutorialsShowTheirStepsAndPointAtTheControls) {
    UI_Controller* ui = Open(false, Mode::Tutorial);
    ASSERT_NE(ui, nullptr);
    UI_Tutorial_Step* steps = ui->uiTutorialStep.get();
    ASSERT_NE(steps, nullptr);
    steps->ViewStepUI(5);
    steps->ViewHand(5);
    Run(20);
    Shoot("tutorial-step5");
    steps->ViewStepUI(3);
    steps->ViewHand(3);
    Run(20);
    Shoot("tutorial-step3");

    // The second scene loads in the same runtime. ui is fetched again here, while steps still
    // belongs to the Subject 3 controller and is not used past this point.
    ui = Open(true, Mode::Tutorial);
    ASSERT_NE(ui, nullptr);
    UI_Panel_Tutorial* tutorial = ui->uiPanelTutorial.get();
    ASSERT_NE(tutorial, nullptr);
    tutorial->SetViewTrans(6);
    tutorial->imghandPos->gameObject()->SetActive(true);
    // Taking the clutch's own position keeps the hand on the pedal in both layouts.
    tutorial->imghandPos->SetPosition(
        ui->uiPanelControl->uI_Power_Manual->clutch->transform()->position());
    tutorial->imghand_Anim->CrossFade("D_to_T", 0.01f);
    Run(30);
    Shoot("tutorial-keer");
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Orientations, CockpitGl, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
