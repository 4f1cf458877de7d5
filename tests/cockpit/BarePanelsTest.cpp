// The in-drive overlays and panels put on objects without the trees they search: each missing
// part is logged once with its path, and the panel still takes every call it offers.

#include <functional>
#include <string>
#include <vector>

#include "cockpit/CockpitTestKit.h"
#include "game/cockpit/UI_Check.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_Panel_Chair.h"
#include "game/cockpit/UI_Panel_Glasses.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Panel_Setting.h"
#include "game/cockpit/UI_Panel_Tutorial.h"
#include "game/cockpit/UI_StepQuestion.h"
#include "game/cockpit/UI_Tutorial_Step.h"
#include "game/cockpit/UI_Tutorial_Wheel.h"

using namespace cockpittest;

namespace {

// Lends a component to routines that the panels only return: StartCoroutine on the caller drives
// Run, which holds the routine by value while awaiting it.
struct Caller : Component {
    Routine Run(Routine r) { co_await std::move(r); }
};

// The new object has only a RectTransform and the panel, with no children, so each lookup of a
// child by path comes back empty.
template <typename T>
T* Bare(const char* name) {
    return GameObject::CreateWith<RectTransform>(name)->AddComponent<T>();
}

}  // namespace

// Each case builds one bare panel, makes its calls and counts the error lines. The second half
// then runs the routines and closing calls of the exam, teacher and check overlays, again without
// children.
TEST_F(CockpitFixture, PanelsWithoutTheirTreesLogEachMissingPartOnceAndRunOn) {
    Info().modes = Mode::Exam;
    // `use` creates the panel as well as calling it, so whatever creation logs falls within the
    // same case.
    struct Case {
        const char* what;
        std::vector<std::string> missing;  // one error line each
        std::function<void()> use;
    };
    const Case cases[] = {
        {"pause",
         {"UI_Panel_KeSanPause: no child btn_Pause", "UI_Panel_KeSanPause: no child Image"},
         [] { Bare<UI_Panel_KeSanPause>("Pause"); }},
        {"settings",
         {"UI_Panel_Setting: no child Image/Img0", "UI_Panel_Setting: no child Image/Img1/group",
          "UI_Panel_Setting: no child Image/Img2/Img_steering",
          "UI_Panel_Setting: no child Image/Img2/Img_gears",
          "UI_Panel_Setting: no child Image/btnList"},
         [] {
             // The options object is a default one, so the setters have values to apply but no
             // widgets to show them on.
             auto* p = Bare<UI_Panel_Setting>("Settings");
             p->SetBtn_default(std::make_shared<UI_Panel_Setting::Options>());
             p->SetSteering(0.5f);
             p->SetGears(0.5f);
             // Starts at -1, which is no valid index, so choices outside the list are tried as
             // well.
             for (int i = -1; i <= 6; ++i)
                 p->OnClickBtn_Option(i);
         }},
        {"seat",
         {"UI_Panel_Chair: no child Img/BtnList", "UI_Panel_Chair: no child btn_close",
          "UI_Panel_Chair: no child Img/Img_x/list", "UI_Panel_Chair: no child Img/Img_y/list"},
         [] { Bare<UI_Panel_Chair>("Seat")->Set_Message(1, -1); }},
        {"mirrors",
         {"UI_Panel_Glasses: no child btn_close", "UI_Panel_Glasses: no child Img_left",
          "UI_Panel_Glasses: no child Img_right"},
         [] { Bare<UI_Panel_Glasses>("Mirrors"); }},
        {"tutorial",
         {"UI_Panel_Tutorial: no child ImgHandPos", "UI_Panel_Tutorial: no child Wheel",
          "UI_Panel_Tutorial: no child imgList", "UI_Panel_Tutorial: no child Btn_Back"},
         [] { Bare<UI_Panel_Tutorial>("Tutorial")->SetViewTrans(2); }},
        {"tutorial steps",
         {"UI_Tutorial_Step: no child BtnList", "UI_Tutorial_Step: no child ImgMask"},
         [] {
             auto* p = Bare<UI_Tutorial_Step>("Steps");
             p->ViewStepUI(3);
             p->ViewHand(5);
             p->CloseHand(5);
             p->Reset();
         }},
        {"question",
         {"UI_StepQuestion: no option buttons", "UI_StepQuestion: no child BtnJump"},
         [] {
             auto* q = Bare<UI_StepQuestion>("Question");
             // Two answers are supplied although there are no buttons to carry them; choosing and
             // jumping must still return.
             q->SetQuesMsg({"A", "B"}, 0);
             q->OnClickBtn_Choose(0);
             q->OnClickBtn_Jump();
         }},
        {"step list",
         {"UI_Order: no scroll view"},
         [] {
             auto* o = Bare<UI_Order>("Order");
             o->SetRectMsg({"a", "b"});
             o->OnClickBtn_Choose(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Panels from earlier cases stay in the runtime, so the log is emptied to count only what
        // is written from here on.
        log.Clear();
        c.use();
        // Several frames run before counting, so a panel that repeated its complaint in every
        // frame would push the count above 1.
        Frames(3);
        for (const std::string& line : c.missing)
            EXPECT_EQ(log.Count(line), 1) << line;
    }

    // The overlays set up in the scene run their routines and ends without any part.
    auto* exam = Bare<UI_Panel_KeSanExam>("Exam");
    // These overlays are created after the loop's last Clear, so their messages add to the log of
    // the final case.
    auto* teacher = Bare<UI_Panel_KeSanTeacher>("Teacher");
    auto* check = Bare<UI_Check>("Check");
    auto* caller = GameObject::Create("Caller")->AddComponent<Caller>();
    // All four routines hang on one caller and overlap. The closing calls below come before any
    // further frame has run, so views are closed while their routines are still pending.
    caller->StartCoroutine(caller->Run(exam->PlayViewIE("a")));
    caller->StartCoroutine(caller->Run(exam->DownTimeIE()));
    caller->StartCoroutine(caller->Run(teacher->PlayViewIE("b")));
    caller->StartCoroutine(caller->Run(check->PlayIE("t", "p", "o", 0.1f)));
    exam->CloseView();
    teacher->CloseView();
    // Judging calls made on an exam overlay that has neither a car nor a scene controller to work
    // with.
    exam->OnGearsFail();
    exam->OnRoadLine(true, RoadLineType::OneToTwe);
    exam->EndFalse();
    // Enough frames for the pending routines to go on after the closing calls.
    Frames(200);
    // Exactly one line for each absent partner, however many of the calls and frames above needed
    // it.
    EXPECT_EQ(log.CountContaining("UI_Panel_KeSanExam: no car to judge"), 1);
    EXPECT_EQ(log.CountContaining("UI_Panel_KeSanExam: no scene controller"), 1);
}
