#pragma once
// Shared set-up of the Subject 3 step-quiz, gear-shifting and tutorial tests: the real Subject 3
// scene started in a mode for an item and car type, the panels and widgets the items work, a
// pick as a tap on a real question button, and runs of game time until something holds.

#include <functional>
#include <string>

#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/cockpit/UI_StepQuestion.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/MouseFollowRotation.h"

namespace kesanquiztest {

using namespace drivescenetest;

// Runs a routine that a control builds, as a calling script does.
struct RoutineHost : Component {};

struct KeSanItemRig : DriveSceneRig {
    static constexpr float kStep = 0.02f;
    static constexpr int kRouteStart = 2;

    // The scene in `mode` for item `numb` (K-number − 301) with the car type given, running
    // once the driver is ready.
    // `before` runs on the built scene before its first frame.
    void StartItem(Mode mode, int numb, bool isC1, bool allExam = false,
                   const std::function<void()>& before = {}) {
        GameInfo& info = Info();
        SaveSettings(isC1);
        info.modes = mode;
        info.keSanNumb = numb;
        info.keSanPos = numb;
        info.isAllExam = allExam;
        // As the menu does when it records the full route.
        if (allExam) info.AllExamIndex = kRouteStart;
        info.isC1 = isC1;
        Build(kKeMuSanLandscape);
        if (before) before();
        rt.Step();
        RunUntilStarted();
    }

    GameController_KeMuSan* C() { return GameController_KeMuSan::GetInstance(); }
    UI_Controller* Ui() { return C()->uI_Control.get(); }
    CarController* Car() { return C()->carControl.get(); }
    UI_Panel_KeSanExam* Exam() { return Ui()->uiPanelKeSanExam.get(); }
    UI_Panel_KeSanTeacher* Teaching() { return Ui()->uiPanelKeSanTeacher.get(); }
    UI_StepQuestion* Ques() { return Exam()->ui_Ques.get(); }
    UI_Panel_ExamStop* Result() { return Ui()->uiPanelExamStop.get(); }
    UI_Panel_Control* Hud() { return Ui()->uiPanelControl.get(); }
    UI_Power_Manual* Manual() { return Hud()->uI_Power_Manual.get(); }
    UI_ExamStep* Checklist() { return Ui()->uiPanelControl_KeSan->uI_ExamStep.get(); }
    CarCamera* Cameras() { return Car()->carCamera.get(); }

    bool ResultShown() { return Result()->gameObject()->activeInHierarchy(); }
    std::string Score() { return Result()->text_scoreNumb->text(); }
    std::string Deductions() { return Result()->text_score->text(); }
    bool QuestionShown() {
        return Ques()->gameObject()->activeInHierarchy() && !Ques()->answering();
    }

    // Steps until `done` holds, at most `seconds` of frames; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            rt.Step();
        }
        return done();
    }
    void StartCoroutineOn(Routine r) {
        if (!host) host = GameObject::Create("TestRoutines")->AddComponent<RoutineHost>();
        host->StartCoroutine(std::move(r));
    }
    Ref<RoutineHost> host;

    void Wait(double seconds) { rt.RunFrames(static_cast<int>(seconds / kStep + 0.5)); }

    // The button of the shown question that holds the right option (or a wrong one).
    Button* Option(bool right) {
        UI_StepQuestion* q = Ques();
        for (size_t i = 0; i < q->btnList.size(); ++i)
            if (q->btnList[i]->gameObject()->activeInHierarchy() && q->answerList()[i] == right)
                return q->btnList[i].get();
        return nullptr;
    }
    // Waits for the next question and taps an option; false when none came.
    bool Answer(bool right, double wait = 60) {
        if (!RunUntil([&] { return QuestionShown(); }, wait)) return false;
        Button* b = Option(right);
        if (!b) return false;
        Tap(0, Centre(b));
        return true;
    }
};

}  // namespace kesanquiztest
