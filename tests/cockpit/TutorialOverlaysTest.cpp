// The controls tutorials' overlays in the running drive scenes: the Subject 2 overlay's hint
// pages, hand and one-way wheel, and the Subject 3 step panels with their pointing hands, in
// both orientations.

#include <cmath>
#include <string>
#include <vector>

#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_Tutorial.h"
#include "game/cockpit/UI_Tutorial_Step.h"
#include "game/cockpit/UI_Tutorial_Wheel.h"
#include "game/frame/EventName.h"

using namespace drivescenetest;

namespace {

// Opens a drive scene in tutorial mode, then calls its overlays directly and checks which pages,
// panels and hands show, where they stand and what the wheel reports. TutorialRig::Open builds the
// scene, waits until it has started, takes the UI from the controller of the running subject and
// attaches a Heard, which records the wheel angles and back events sent through the EventCenter.
// Tests must call Open, or OpenWheel which calls it, before they touch ui or heard.
struct Heard : Component {
    std::vector<float> angles;
    int back = 0;
    void Listen() {
        EventCenter::Instance().AddListener(EventKeys::CarWheelAngle, this, &Heard::OnAngle);
        EventCenter::Instance().AddListener(EventKeys::BackScene, this, &Heard::OnBack);
    }
    void OnAngle(float a) { angles.push_back(a); }
    void OnBack() { ++back; }
};

struct TutorialRig : DriveSceneRig {
    explicit TutorialRig(Vector2 screen = {1920, 1080}) : DriveSceneRig(screen) {}
    UI_Controller* ui = nullptr;
    Heard* heard = nullptr;

    // The mode and both start positions go in before Build, so they are in place when the scene
    // starts. The listener is attached last, so nothing sent during start-up is recorded.
    void Open(int scene) {
        Info().modes = Mode::Tutorial;
        Info().keSanPos = 0;
        Info().keErPos = 0;
        Build(scene);
        // The overlays on their own: the Subject 2 tutorial that drives them stays off.
        if (GameController_KeMuEr* keEr = GameController_KeMuEr::GetInstance())
            keEr->tutorialPanel = nullptr;
        rt.Step();
        RunUntilStarted();
        ui = Info().isKeEr ? GameController_KeMuEr::GetInstance()->uI_Control.get()
                           : GameController_KeMuSan::GetInstance()->uI_Control.get();
        GameObject* g = GameObject::Create("Heard");
        DontDestroyOnLoad(g);  // kept when the back button leaves the scene
        heard = g->AddComponent<Heard>();
        heard->Listen();
    }
    static Vector3 Pos(const Component* c) { return c->transform()->position(); }
    // A missing object counts as inactive, so a hand that was not found fails an EXPECT_TRUE
    // instead of crashing the test.
    static bool Active(GameObject* g) { return g && g->activeSelf(); }
};

struct TutorialOverlays : ::testing::Test, TutorialRig {
    UI_Tutorial_Wheel* wheel = nullptr;
    Vector2 centre;

    // The centre is read only after the wheel has been switched on and one frame has run. Angles
    // sent until then are dropped, so a test sees only those its own touches cause.
    void OpenWheel() {
        Open(kKeMuErLandscape);
        wheel = ui->uiPanelTutorial->wheel.get();
        wheel->gameObject()->SetActive(true);
        rt.Step();
        Vector3 p = wheel->rectT->position();
        centre = {p.x, p.y};
        heard->angles.clear();
    }
    // A point 150 units from the wheel's centre, with 0 degrees at the top and positive angles
    // clockwise: Around(90) lies straight to the right. That is why x takes the sine and y the
    // cosine.
    Vector2 Around(float degrees) const {
        const float a = degrees * Mathf::Deg2Rad;
        return {centre.x + 150 * std::sin(a), centre.y + 150 * std::cos(a)};
    }
};

}  // namespace

TEST_F(TutorialOverlays, TheTutorialWheelTurnsOnlyLeftAndCallsAtItsTargetsEveryFrame) {
    OpenWheel();
    int atLeft = 0, atCentre = 0;
    wheel->limitLeftAction.Add([&] { ++atLeft; });
    wheel->backAction.Add([&] { ++atCentre; });

    input->TouchDown(1, Around(0));
    rt.Step();
    // Six clockwise moves, from 15 to 90 degrees. The wheel must neither turn nor report anything
    // but 0, while the centre call keeps coming once a frame.
    for (int deg = 15; deg <= 90; deg += 15) {
        input->TouchMove(1, Around(static_cast<float>(deg)));
        rt.Step();
    }
    EXPECT_EQ(wheel->angle, 0);
    ASSERT_FALSE(heard->angles.empty());
    for (float a : heard->angles)
        EXPECT_EQ(a, 0);
    EXPECT_GE(atCentre, 6);  // standing at the centre while waiting for it

    // Anticlockwise past the limit: the frame the clamp lands on -520 already calls.
    wheel->isRunLeft = true;
    int frameOfLimit = -1;
    // Each move goes 20 degrees further anticlockwise from where the finger stopped. 40 moves make
    // 800 degrees, ample for the 520 of the limit, and the loop ends in the first frame that reads
    // -520.
    for (int k = 1; k <= 40 && frameOfLimit < 0; ++k) {
        input->TouchMove(1, Around(90.0f - 20.0f * static_cast<float>(k)));
        rt.Step();
        if (wheel->angle == -520) frameOfLimit = k;
    }
    ASSERT_GT(frameOfLimit, 0);
    EXPECT_EQ(atLeft, 1);
    EXPECT_EQ(heard->angles.back(), -520);
    // The sprite turns opposite in sign to the angle: -520 becomes a z rotation of 520, which
    // reads back as 160 within one turn.
    EXPECT_FLOAT_EQ(wheel->rectT->localEulerAngles().z, 520 - 360);
    rt.RunFrames(3);
    // One call in the frame that reached the limit and one in each of the three frames after it.
    EXPECT_EQ(atLeft, 4);
    input->TouchUp(1);
    rt.RunFrames(2);
    EXPECT_EQ(wheel->angle, -520);  // no spring-back
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), 1);
    // With the limit at 0 there is no travel to take a share of, so the result must be 0 although
    // the angle still stands at -520.
    wheel->limitAngleMin = 0;
    EXPECT_EQ(wheel->GetClampedValue(), 0);
}

TEST_F(TutorialOverlays, TheSubject2OverlayShowsOnePageAtATimeAndGoesBack) {
    Open(kKeMuErLandscape);
    UI_Panel_Tutorial* t = ui->uiPanelTutorial.get();
    ASSERT_TRUE(t->gameObject()->activeSelf());
    ASSERT_EQ(t->transforms.size(), 12u);
    auto shown = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < t->transforms.size(); ++i)
            if (t->transforms[i]->gameObject()->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    };
    EXPECT_TRUE(shown().empty());
    t->SetViewTrans(2);
    EXPECT_EQ(shown(), std::vector<int>{2});
    // The twelve pages are numbered 0 to 11, so 12 is one past the end and leaves no page showing.
    t->SetViewTrans(12);
    EXPECT_TRUE(shown().empty());
    ASSERT_TRUE(t->imghand_Anim);
    for (const char* state : {"default", "L_to_R", "R_to_L", "D_to_T"})
        EXPECT_TRUE(t->imghand_Anim->HasState(state)) << state;
    EXPECT_TRUE(t->handBtn && t->hand_UiBtn);
    // Left to the end because the back button leaves the scene and t may not outlive it; heard
    // does.
    Tap(0, Centre(t->backBtn.get()));
    EXPECT_EQ(heard->back, 1);
}

TEST_F(TutorialOverlays, StepPanelsShowOneStepAndItsHands) {
    Open(kKeMuSanLandscape);
    UI_Tutorial_Step* steps = ui->uiTutorialStep.get();
    ASSERT_TRUE(steps->gameObject()->activeSelf());
    ASSERT_EQ(steps->objStep.size(), 11u);
    // Looks the hand up afresh and returns null where the step has no child of that name.
    auto hand = [&](int step, const char* name) {
        Transform* h = steps->objStep[static_cast<size_t>(step)]->transform()->Find(name);
        return h ? h->gameObject() : nullptr;
    };
    steps->ViewStepUI(5);
    for (size_t i = 0; i < steps->objStep.size(); ++i)
        EXPECT_EQ(steps->objStep[i]->activeSelf(), i == 5) << i;
    steps->ViewHand(5);
    EXPECT_TRUE(Active(hand(5, "Imghand_left")));
    EXPECT_TRUE(Active(hand(5, "Imghand_right")));
    // Showing a step again hides the hands that ViewHand had switched on.
    steps->ViewStepUI(5);
    EXPECT_FALSE(Active(hand(5, "Imghand_left")));
    steps->ViewStepUI(0);
    steps->ViewHand(0);
    // Steps 0 and 10 have no "Imghand" child and 42 is no step at all; all three ViewHand calls
    // must simply get through.
    steps->ViewHand(10);
    steps->ViewHand(42);
    EXPECT_EQ(steps->objStep[0]->transform()->Find("Imghand"), nullptr);
    EXPECT_EQ(steps->objStep[10]->transform()->Find("Imghand"), nullptr);
    steps->ViewStepUI(3);
    steps->ViewHand(3);
    EXPECT_TRUE(Active(hand(3, "Imghand")));
    steps->CloseHand(3);
    EXPECT_FALSE(Active(hand(3, "Imghand")));
    steps->Reset();
    // Reset switches the hands back on but hides the panels. The hand counts as active here
    // because activeSelf ignores a hidden parent.
    EXPECT_TRUE(Active(hand(5, "Imghand_left")));
    for (const Ref<GameObject>& s : steps->objStep)
        EXPECT_FALSE(s->activeSelf());
    steps->ViewStepUI(20);
    EXPECT_EQ(log.CountContaining("no step panel 20"), 1);
}

TEST_F(TutorialOverlays, AStepsHandStandsOnTheControlItTeaches) {
    Open(kKeMuSanLandscape);
    UI_Tutorial_Step* steps = ui->uiTutorialStep.get();
    UI_SteeringWheel* w = ui->uiPanelControl->uI_SteeringWheel.get();
    struct Case {
        int step;
        const char* hand;
        const Component* control;
    };
    const Case cases[] = {
        {3, "Imghand", w->btn_left.get()},
        {8, "Imghand", w->UI_Element.get()},
        {5, "Imghand_right", ui->uiPanelControl_KeSan->btn_LookAt_R.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        steps->ViewStepUI(c.step);
        steps->ViewHand(c.step);
        // Positions are compared only after a further frame has run with the hand showing.
        rt.Step();
        Transform* h = steps->objStep[static_cast<size_t>(c.step)]->transform()->Find(c.hand);
        EXPECT_LT(Vector3::Distance(h->position(), Pos(c.control)), 0.5f);
    }
}

// One runtime per test: the portrait scenes need a screen of their own.
TEST(TutorialOverlaysPortrait, TheHudMovesTheStepsOntoItsBandAndTheWheelOntoItsWheel) {
    for (int scene : {kKeMuSanPortrait, kKeMuErPortrait}) {
        SCOPED_TRACE(scene);
        // Built inside the loop, so the first scene's runtime is gone before the second one
        // starts.
        TutorialRig r({1080, 2340});
        r.TurnPortrait(true);
        r.Open(scene);
        UI_Panel_Control* hud = r.ui->uiPanelControl.get();
        if (scene == kKeMuSanPortrait) {
            EXPECT_LT(Vector3::Distance(r.ui->uiTutorialStep->trans_Group->position(),
                                        hud->ImageBg->position()),
                      0.5f);
            UI_Tutorial_Step* steps = r.ui->uiTutorialStep.get();
            steps->ViewStepUI(6);
            steps->ViewHand(6);
            r.rt.Step();
            Transform* h = steps->objStep[6]->transform()->Find("Imghand");
            EXPECT_LT(Vector3::Distance(h->position(),
                                        TutorialRig::Pos(hud->uI_Power_Manual->handle.get())),
                      0.5f);
        } else {
            EXPECT_LT(Vector3::Distance(r.ui->uiPanelTutorial->wheel->transform()->position(),
                                        TutorialRig::Pos(hud->uI_SteeringWheel.get())),
                      0.5f);
        }
        // The streamed front() is evaluated only when the check fails, so it is not called on an
        // empty list.
        EXPECT_TRUE(r.log.errors().empty()) << r.log.errors().front();
    }
}
