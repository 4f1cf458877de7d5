/*
 * Runs the lesson as a state machine in which `numb` is the current step and Enter sets it. Steps
 * advance on pointer input and the clutch travel, both watched in Update, on clicks of a borrowed
 * control, or on the overlay wheel's events. The first four area handlers hold the car and leave
 * the step alone; the steps that follow release it. Awake must have found the controller before
 * Start can reach the overlay and the camera.
 */
#include "game/subject2/Z_KeEr_Tutorials.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UiAnimator.h"
#include "game/cockpit/UI_Button.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Tutorial.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/cockpit/UI_SteeringWheel.h"
#include "game/cockpit/UI_Tutorial_Wheel.h"
#include "game/course/AreaCollider.h"
#include "game/frame/GameController_KeMuEr.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/FirstCameraRotation.h"
#include "game/vehicle/MouseFollowRotation.h"

using namespace engine;

namespace {

constexpr int kPointer = 0;

UI_Controller* Ui(GameController_KeMuEr* c) {
    return c ? c->uI_Control.get() : nullptr;
}

RectTransform* RectOf(Component* c) {
    return c ? dynamic_cast<RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

void Z_KeEr_Tutorials::Awake() {
    gameControl = GameController_KeMuEr::GetInstance();
    source = GetComponent<AudioSource>();
    // The two arrays pair up by index and with the child names, so entry 0 is Area1 with
    // Area1_Part7. A missing child or component is logged and leaves just that area unhooked.
    Ref<AreaCollider>* areas[] = {&Area1, &Area2, &Area3, &Area4, &Area5};
    void (Z_KeEr_Tutorials::*handlers[])() = {
        &Z_KeEr_Tutorials::Area1_Part7, &Z_KeEr_Tutorials::Area2_Part8,
        &Z_KeEr_Tutorials::Area3_Part9, &Z_KeEr_Tutorials::Area4_Part10,
        &Z_KeEr_Tutorials::Area5_Stop};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Area" + std::to_string(i + 1);
        Transform* t = transform()->Find(name);
        *areas[i] = t ? t->gameObject()->GetComponent<AreaCollider>() : nullptr;
        if (AreaCollider* a = areas[i]->get())
            a->actionEnter_Car.Add(this, handlers[i]);
        else
            Log::Error("{0}: no {1}", gameObject()->name(), name);
    }
}

void Z_KeEr_Tutorials::Start() {
    UI_Controller* ui = Ui(gameControl.get());
    uiPanel = ui ? ui->uiPanelTutorial.get() : nullptr;
    if (!uiPanel) Log::Error("{0}: no tutorial overlay", gameObject()->name());
    if (UI_Tutorial_Wheel* w = uiPanel ? uiPanel->wheel.get() : nullptr) {
        w->gameObject()->SetActive(false);
        // Both wheel events are hooked up once, here; each handler removes itself when it first
        // runs.
        w->limitLeftAction.Add(this, &Z_KeEr_Tutorials::wheelLeftPart9);
        w->backAction.Add(this, &Z_KeEr_Tutorials::wheelBackPart11);
    }
    if (CarController* car = Car()) {
        if (CarCamera* cam = car->carCamera.get()) {
            cam->SetCameraType(CarCameraType::Fllow);
            // Dragging stays off during step 0; Step1 enables the orbit again.
            if (MouseFollowRotation* orbit = cam->followRotation.get()) orbit->SetEnabled(false);
        }
    }
    Enter(0);
    Hand(false, nullptr);
}

// The running clip is stopped before the lookup, so a step without a clip is silent instead of
// keeping the last step's voice. With 12 clips, 0 to 11 are valid; other numbers end at the
// warning.
void Z_KeEr_Tutorials::PlayMuisc(int n) {
    AudioSource* s = source.get();
    if (!s) return;
    if (s->isPlaying()) s->Stop();
    const AudioClipPtr clip =
        n >= 0 && static_cast<size_t>(n) < clips.size() ? clips[static_cast<size_t>(n)] : nullptr;
    if (!clip) {
        Log::Warning("{0}: no voice clip for step {1}", gameObject()->name(), n);
        return;
    }
    s->SetClip(clip);
    s->Play();
}

void Z_KeEr_Tutorials::Enter(int step) {
    numb = step;
    PlayMuisc(step);
    if (UI_Panel_Tutorial* p = uiPanel.get()) p->SetViewTrans(step);
}

// Steps 2 to 5 are absent because OnBorrowedClick advances them, and 8 and 10 because the overlay
// wheel does. One case runs per frame, so the release that ends step 0 cannot also end step 1.
void Z_KeEr_Tutorials::Update() {
    if (leaving_) return;
    CarController* car = Car();
    CarCamera* cam = car ? car->carCamera.get() : nullptr;
    FirstCameraRotation* first = cam ? cam->firstRotation.get() : nullptr;
    MouseFollowRotation* orbit = cam ? cam->followRotation.get() : nullptr;
    const bool down = Input::GetMouseButtonDown(kPointer), up = Input::GetMouseButtonUp(kPointer);
    switch (numb) {
        case 0:
            if (up) Step1();
            break;
        case 1:
            if (down && orbit) orbit->isOpen = true;
            // A plain tap does not finish the step: the pointer must move while held, and only
            // then does the release count.
            if (Input::GetMouseButton(kPointer) &&
                (Input::GetAxis("Mouse X") != 0 || Input::GetAxis("Mouse Y") != 0))
                isMove = true;
            if (up && isMove) {
                if (orbit) orbit->isOpen = false;
                Step2();
            }
            break;
        case 6:
            // One touch sets isClutch; the slider then travels by itself, one MoveValue per frame,
            // until it reads exactly 1. The test follows the move, so the step changes in the
            // frame that reaches the end.
            if (isClutch) {
                UI_Panel_Control* hud =
                    Ui(gameControl.get()) ? Ui(gameControl.get())->uiPanelControl.get() : nullptr;
                UI_Power_Manual* manual = hud ? hud->uI_Power_Manual.get() : nullptr;
                UI_Slider* clutch = manual ? manual->clutch.get() : nullptr;
                if (clutch) clutch->MoveValue(true);
                if (clutch && clutch->slider && clutch->slider->value() == 1) {
                    Step7();
                    isClutch = false;
                }
            }
            break;
        case 7:
            if (down && first) {
                first->isOpen = true;
                first->SetModel(FirstCameraRotModel::Left);
            }
            if (up && first && first->index == -1) {
                first->isOpen = false;
                Step8();
            }
            break;
        case 9:
            if (down && first) first->isOpen = true;
            // The index has to be back at 0. Nothing here asks whether the car has reached Area3
            // yet, and Step10 copes with both orders.
            if (up && first && first->index == 0) {
                first->isOpen = false;
                Step10();
            }
            break;
        case 11:
            // The press must be made in step 11 itself; otherwise letting go of the pointer that
            // turned the wheel back would end the lesson at once.
            if (down) isStop = true;
            if (up && isStop) BackScene();
            break;
        default:
            break;
    }
}

void Z_KeEr_Tutorials::Step1() {
    Enter(1);
    Hand(true, "L_to_R");
    if (RectTransform* h = uiPanel ? uiPanel->imghandPos.get() : nullptr)
        h->SetAnchoredPosition({0, 0});
    CarController* car = Car();
    CarCamera* cam = car ? car->carCamera.get() : nullptr;
    if (MouseFollowRotation* orbit = cam ? cam->followRotation.get() : nullptr)
        orbit->SetEnabled(true);
}

void Z_KeEr_Tutorials::Step2() {
    Enter(2);
    UI_Panel_Control* hud =
        Ui(gameControl.get()) ? Ui(gameControl.get())->uiPanelControl.get() : nullptr;
    Button* camera = hud ? hud->btn_camera.get() : nullptr;
    HandAt(RectOf(camera));
    Hand(true, "default");
    Borrow(camera);
}

void Z_KeEr_Tutorials::Step3() {
    Enter(3);
    UI_Panel_Control* hud =
        Ui(gameControl.get()) ? Ui(gameControl.get())->uiPanelControl.get() : nullptr;
    UI_SteeringWheel* wheel = hud ? hud->uI_SteeringWheel.get() : nullptr;
    Button* left = wheel ? wheel->btn_left.get() : nullptr;
    HandAt(RectOf(left));
    Hand(true, "default");
    Borrow(left);
}

void Z_KeEr_Tutorials::Step4() {
    Enter(4);
    Hand(true, "default");
    UI_Panel_Control* hud =
        Ui(gameControl.get()) ? Ui(gameControl.get())->uiPanelControl.get() : nullptr;
    UI_Power_Manual* manual = hud ? hud->uI_Power_Manual.get() : nullptr;
    UI_Handle* lever = manual ? manual->handle.get() : nullptr;
    Button* btn = lever ? lever->btn.get() : nullptr;
    if (RectTransform* r = RectOf(btn))
        Log::Info("({0}, {1}, 0)", r->sizeDelta().x, r->sizeDelta().y);
    HandAtCorner(RectOf(lever));
    Borrow(btn);
}

void Z_KeEr_Tutorials::Step5() {
    Enter(5);
    UI_Panel_Control* hud =
        Ui(gameControl.get()) ? Ui(gameControl.get())->uiPanelControl.get() : nullptr;
    UI_Power_Manual* manual = hud ? hud->uI_Power_Manual.get() : nullptr;
    UI_Gears_Hand* gears = manual ? manual->garsHand.get() : nullptr;
    Button* first = gears && !gears->btnList.empty() ? gears->btnList[0].get() : nullptr;
    HandAt(RectOf(first));
    Hand(true, "default");
    Borrow(first);
}

void Z_KeEr_Tutorials::Step6() {
    Enter(6);
    UI_Panel_Control* hud =
        Ui(gameControl.get()) ? Ui(gameControl.get())->uiPanelControl.get() : nullptr;
    UI_Power_Manual* manual = hud ? hud->uI_Power_Manual.get() : nullptr;
    HandAt(RectOf(manual ? manual->clutch.get() : nullptr));
    Hand(true, "D_to_T");
    // Must come before the scaling below, since ClearHand puts the scale back to 1; it also ends
    // the loan of the first gear button.
    ClearHand();
    if (Button* b = uiPanel ? uiPanel->handBtn.get() : nullptr)
        b->transform()->SetLocalScale({1, kClutchHandHeight, 1});
    if (UI_Button* hold = uiPanel ? uiPanel->hand_UiBtn.get() : nullptr)
        hold->ActionEnter.Add(this, &Z_KeEr_Tutorials::Part6_Action);
}

// Removes itself on the first call; Update does the rest of the clutch travel.
void Z_KeEr_Tutorials::Part6_Action() {
    Log::Info("次数");
    isClutch = true;
    if (UI_Button* hold = uiPanel ? uiPanel->hand_UiBtn.get() : nullptr)
        hold->ActionEnter.Remove(this, &Z_KeEr_Tutorials::Part6_Action);
}

void Z_KeEr_Tutorials::Step7() {
    Enter(7);
    Hand(true, "L_to_R");
    if (RectTransform* h = uiPanel ? uiPanel->imghandPos.get() : nullptr)
        h->SetAnchoredPosition({0, 0});
    ClearHand();
}

// Switches the areas as Area1_Part7 does, for a car that has not reached Area1 yet, and releases
// one already held there. The next hold comes from Area2.
void Z_KeEr_Tutorials::Step8() {
    Enter(8);
    Log::Info("Part8");
    Hand(false, "default");
    ClearHand();
    if (Area1) Area1->gameObject()->SetActive(false);
    if (Area2) Area2->gameObject()->SetActive(true);
    HoldCar(false);
    // bl_flash keeps a second routine from flashing the same line.
    if (obj_line && !bl_flash) {
        bl_flash = true;
        cor_flash = StartCoroutine(FlashLine());
    }
}

// Unhooks itself first, so turning full left again in a later step cannot put the lesson back to
// step 9.
void Z_KeEr_Tutorials::wheelLeftPart9() {
    if (UI_Tutorial_Wheel* w = uiPanel ? uiPanel->wheel.get() : nullptr) {
        w->limitLeftAction.Remove(this, &Z_KeEr_Tutorials::wheelLeftPart9);
        w->gameObject()->SetActive(false);
    }
    Step9();
}

void Z_KeEr_Tutorials::Step9() {
    Enter(9);
    Hand(true, "R_to_L");
    if (RectTransform* h = uiPanel ? uiPanel->imghandPos.get() : nullptr)
        h->SetAnchoredPosition({0, 0});
    HoldCar(false);
}

void Z_KeEr_Tutorials::Step10() {
    Enter(10);
    Hand(false, nullptr);
    HoldCar(false);
    // Repeats the switch of Area3_Part9: if the learner looked back before reaching Area3, that
    // area must not hold the car after this step.
    if (Area3) Area3->gameObject()->SetActive(false);
    if (Area4) Area4->gameObject()->SetActive(true);
}

void Z_KeEr_Tutorials::wheelBackPart11() {
    if (UI_Tutorial_Wheel* w = uiPanel ? uiPanel->wheel.get() : nullptr)
        w->backAction.Remove(this, &Z_KeEr_Tutorials::wheelBackPart11);
    Step11();
}

void Z_KeEr_Tutorials::Step11() {
    Enter(11);
    Hand(false, nullptr);
    HoldCar(false);
}

void Z_KeEr_Tutorials::Area1_Part7() {
    HoldCar(true);
    if (Area1) Area1->gameObject()->SetActive(false);
    if (Area2) Area2->gameObject()->SetActive(true);
}

void Z_KeEr_Tutorials::Area2_Part8() {
    HoldCar(true);
    if (Area2) Area2->gameObject()->SetActive(false);
    if (Area3) Area3->gameObject()->SetActive(true);
    ShowWheelOver(true);
}

void Z_KeEr_Tutorials::Area3_Part9() {
    HoldCar(true);
    if (Area3) Area3->gameObject()->SetActive(false);
    if (Area4) Area4->gameObject()->SetActive(true);
    Hand(true, nullptr);
}

void Z_KeEr_Tutorials::Area4_Part10() {
    HoldCar(true);
    ShowWheelOver(false);
}

void Z_KeEr_Tutorials::Area5_Stop() {
    HoldCar(false);
    BackScene();
}

// Shared by both wheel lessons: runLeft true waits for full left, false for the centre. The hand
// is placed first, so it can still point at the wheel when the overlay is missing. The overlay
// takes the driving wheel's scale and rectT to match it.
void Z_KeEr_Tutorials::ShowWheelOver(bool runLeft) {
    UI_Panel_Control* hud =
        Ui(gameControl.get()) ? Ui(gameControl.get())->uiPanelControl.get() : nullptr;
    UI_SteeringWheel* wheel = hud ? hud->uI_SteeringWheel.get() : nullptr;
    Hand(true, runLeft ? "R_to_L" : "L_to_R");
    HandAtCorner(RectOf(wheel));
    UI_Tutorial_Wheel* over = uiPanel ? uiPanel->wheel.get() : nullptr;
    if (!over || !wheel) return;
    over->gameObject()->SetActive(true);
    wheel->SetAutoReleased(false);
    over->transform()->SetLocalScale(wheel->transform()->localScale());
    over->rectT = wheel->rectT;
    over->isRunLeft = runLeft;
}

// All four borrowed controls share this listener, so numb tells which one was clicked. The step
// started here ends the loan.
void Z_KeEr_Tutorials::OnBorrowedClick() {
    switch (numb) {
        case 2:
            Step3();
            break;
        case 3:
            Step4();
            break;
        case 4:
            Step5();
            break;
        case 5:
            Step6();
            break;
        default:
            break;
    }
}

// Fires the control's whole click event, so both its own action and OnBorrowedClick run, as if the
// control itself had been tapped.
void Z_KeEr_Tutorials::OnHandClick() {
    if (Button* b = borrowed_.get()) b->onClick().Invoke();
}

// Ending the old loan first keeps the hand from serving two controls. A null control is logged and
// leaves the hand without a loan.
void Z_KeEr_Tutorials::Borrow(Button* control) {
    EndLoan();
    if (!control) {
        Log::Error("{0}: no control to lend for step {1}", gameObject()->name(), numb);
        return;
    }
    borrowed_ = control;
    control->onClick().AddListener(this, &Z_KeEr_Tutorials::OnBorrowedClick);
    if (Button* hand = uiPanel ? uiPanel->handBtn.get() : nullptr)
        hand->onClick().AddListener(this, &Z_KeEr_Tutorials::OnHandClick);
}

// Both sides are unhooked. A listener left on the control would advance a later step: a tap on the
// camera button during step 3 would run Step4.
void Z_KeEr_Tutorials::EndLoan() {
    if (Button* b = borrowed_.get())
        b->onClick().RemoveListener(this, &Z_KeEr_Tutorials::OnBorrowedClick);
    borrowed_ = nullptr;
    if (Button* hand = uiPanel ? uiPanel->handBtn.get() : nullptr)
        hand->onClick().RemoveListener(this, &Z_KeEr_Tutorials::OnHandClick);
}

void Z_KeEr_Tutorials::ClearHand() {
    EndLoan();
    if (Button* b = uiPanel ? uiPanel->handBtn.get() : nullptr)
        b->transform()->SetLocalScale({1, 1, 1});
}

// A state is played only on a shown hand, so Step8's "default" has no effect; a null state keeps
// the current animation.
void Z_KeEr_Tutorials::Hand(bool shown, const char* state) {
    RectTransform* h = uiPanel ? uiPanel->imghandPos.get() : nullptr;
    if (!h) return;
    h->gameObject()->SetActive(shown);
    if (state && shown)
        if (UiAnimator* a = uiPanel->imghand_Anim.get()) a->CrossFade(state, kHandFade);
}

void Z_KeEr_Tutorials::HandAt(RectTransform* rect) {
    RectTransform* h = uiPanel ? uiPanel->imghandPos.get() : nullptr;
    if (h && rect) h->SetPosition(rect->position());
}

void Z_KeEr_Tutorials::HandAtCorner(RectTransform* rect) {
    RectTransform* h = uiPanel ? uiPanel->imghandPos.get() : nullptr;
    UI_Controller* ui = Ui(gameControl.get());
    if (!h || !rect || !ui) return;
    const float scale = ui->transform()->localScale().x;
    const Vector2 half = rect->sizeDelta() * (0.5f * scale);
    h->SetPosition(rect->position() + Vector3{half.x, half.y, 0});
}

// Sets the torque to 5000 or 0 outright, so repeated holds do not add up and one release undoes
// them.
void Z_KeEr_Tutorials::HoldCar(bool hold) {
    if (CarController* car = Car()) car->SetBrakeTorque(hold ? kHoldTorque : 0);
}

// leaving_ stops Update at its first line, so no further input can change the step.
void Z_KeEr_Tutorials::BackScene() {
    leaving_ = true;
    if (GameController_KeMuEr* c = gameControl.get()) c->BackScene();
}

// One cycle takes 0.6 s, half shown and half hidden, in real time and so independent of the time
// scale. bl_flash is tested after the hidden half, so clearing it leaves the line hidden.
Routine Z_KeEr_Tutorials::FlashLine() {
    while (bl_flash) {
        if (obj_line) obj_line->SetActive(true);
        co_await WaitForSecondsRealtime(kFlashPhase);
        if (obj_line) obj_line->SetActive(false);
        co_await WaitForSecondsRealtime(kFlashPhase);
    }
}

CarController* Z_KeEr_Tutorials::Car() const {
    GameController_KeMuEr* c = gameControl.get();
    return c ? c->carControl.get() : nullptr;
}
