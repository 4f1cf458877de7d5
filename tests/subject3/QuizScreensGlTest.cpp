// What a learner sees of the step quiz, the gear-shifting item and the controls tutorial,
// drawn by the real GL backend over the running Subject 3 scene in landscape: K303's first
// question, K305's first stage checklist and the tutorial at its look-round step, each kept as
// a PNG to look at. Run under an X server (xvfb-run); skipped without one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/cockpit/UI_StepQuestion.h"
#include "game/subject3/Z_Tutorial_KeSan.h"
#include "tools/GlShot.h"
#include "tools/GlTestWindow.h"

using namespace drivescenetest;

namespace {

// Fixture that runs the real landscape scene in a GL window. Open loads one item afresh, the Run
// helpers pump window events and step the runtime frame by frame, and Shoot keeps the picture.
class QuizCockpitGl : public ::testing::Test {
  protected:
    void SetUp() override {
        // The event centre is a singleton that outlives each test, so it is emptied before a
        // runtime exists and again after it is gone.
        EventCenter::Instance().Clear();
        rt_ = std::make_unique<Runtime>();
        // A non-empty string is the reason no window could be opened; the test then skips before
        // any scene is registered.
        if (std::string why = OpenGlWindow(*rt_, 960, 540, true, window_); !why.empty())
            GTEST_SKIP() << why;
        content::RegisterScenes(rt_->scenes());
        Run(2);
    }
    void TearDown() override {
        // The runtime goes first, while the window it renders to still exists.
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
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frames and one met on the final frame still counts. It must therefore bear
    // repeated calls.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            Run(1);
        return done();
    }
    GameController_KeMuSan* Open(Mode mode, int numb) {
        GameInfo* info = GameInfo::Instance();
        // The choice of mode and item is written before the load, so the new scene finds it when
        // it starts.
        info->modes = mode;
        info->keSanNumb = info->keSanPos = numb;
        info->isAllExam = false;
        info->isC1 = true;
        rt_->scenes().LoadNow(kKeMuSanLandscape);
        RunUntil(
            [] {
                auto* c = GameController_KeMuSan::GetInstance();
                return c && c->uiPanel_wait && !c->uiPanel_wait->activeSelf();
            },
            200);
        return GameController_KeMuSan::GetInstance();
    }
    void Shoot(const std::string& name) {
        // Two more frames let the latest change reach the screen before it is read back.
        Run(2);
        const GlShot shot = ShootScreen(rt_->System<RenderSystem>(), "kesan-" + name + ".png");
        // A failed read leaves only this helper; the calling test goes on to its next screen.
        ASSERT_TRUE(shot.read);
        EXPECT_GE(shot.colours, 20u) << name << " looks blank";
        EXPECT_TRUE(shot.written) << shot.error;
    }

    // Declared ahead of the window and runtime, the data directory and log are destroyed after
    // them.
    TempDataDir data_;
    LogCapture log_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Runtime> rt_;
};

}  // namespace

TEST_F(QuizCockpitGl, TheK303QuestionTheK305ChecklistAndTheTutorialLookStep) {
    // The index counts from K301: 2 opens K303, and 4 below opens K305.
    GameController_KeMuSan* c = Open(Mode::Exam, 2);
    UI_StepQuestion* q = c->uI_Control->uiPanelKeSanExam->ui_Ques.get();
    ASSERT_TRUE(RunUntil([&] { return q->gameObject()->activeInHierarchy(); }, 300));
    Run(10);
    Shoot("k303-question");

    // Each Open loads the scene again, so the controller and every panel pointer are fetched anew.
    c = Open(Mode::Exam, 4);
    UI_ExamStep* steps = c->uI_Control->uiPanelControl_KeSan->uI_ExamStep.get();
    ASSERT_TRUE(RunUntil([&] { return steps->bl_used.size() == 5; }, 300));
    Run(10);  // the stage listens a moment after it shows
    UI_Power_Manual* pedals = c->uI_Control->uiPanelControl->uI_Power_Manual.get();
    pedals->keSan_go->slider->SetValue(1);
    Run(30);
    pedals->keSan_go->slider->SetValue(0);
    Run(30);
    Shoot("k305-checklist");

    c = Open(Mode::Tutorial, 0);
    auto* tutorial = c->tutorialKeSan->GetComponent<Z_Tutorial_KeSan>();
    UI_Panel_Control* hud = c->uI_Control->uiPanelControl.get();
    ASSERT_TRUE(
        RunUntil([&] { return tutorial->index == Z_Tutorial_KeSan::kClutchDownStep; }, 600));
    // Zero is the pressed end of the slider. Each action waits for its own step index, since the
    // tutorial advances one step at a time.
    hud->uI_Power_Manual->clutch->slider->SetValue(0);
    ASSERT_TRUE(RunUntil([&] { return tutorial->index == Z_Tutorial_KeSan::kGearStep; }, 10));
    hud->uI_Power_Manual->garsHand->OnClickBtn_gears(0);
    ASSERT_TRUE(RunUntil([&] { return tutorial->index == Z_Tutorial_KeSan::kSignalStep; }, 100));
    hud->uI_SteeringWheel->OnClickBtn_Light(-1);
    ASSERT_TRUE(RunUntil([&] { return tutorial->index == Z_Tutorial_KeSan::kHornStep; }, 10));
    hud->uI_SteeringWheel->OnClickBtn_Horn();
    ASSERT_TRUE(RunUntil([&] { return tutorial->index == Z_Tutorial_KeSan::kLookStep; }, 10));
    Run(30);
    Shoot("tutorial-step5");
    // The log spans all three screens, and front() is evaluated only when the check fails, so an
    // empty list is never read.
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
}
