/*
 * Turns finger movement round a wheel picture into an angle and raises it on the event bus. Three
 * paths write `angle`: Drag, the spring-back in Update and the timed turn; each redraws the
 * picture and raises CarWheelAngle itself. Update then derives the turn picture, the marker line
 * and the centre and lock signals from whatever `angle` holds in that frame. Press has to come
 * before Drag, because it sets the centre and the previous finger position that Drag measures
 * from.
 */
#include "game/cockpit/UI_SteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "game/cockpit/WheelTurn.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace {
// The two constants are reciprocals and must change together: one sets the wait between steps, the
// other the number of steps.
constexpr float kStepSeconds = 0.02f;
constexpr float kStepsPerSecond = 50.0f;

// The turn-count picture for an angle: 0 one and a half turns left .. 6 one and a half turns
// right, -1 in the gaps between the bands.
int TurnCountPicture(float a) {
    // The bands leave gaps 60 degrees wide: 130 gives 4, while 90 lies between the bands of 3 and
    // 4 and gives -1.
    if (a <= -480) return 0;
    if (a > -420 && a <= -300) return 1;
    if (a > -240 && a < -120) return 2;
    if (a > -60 && a < 60) return 3;
    if (a >= 120 && a < 240) return 4;
    if (a > 300 && a < 420) return 5;
    if (a >= 480) return 6;
    return -1;
}

// Gives null for a null parent, a missing child or a child without a Button, so callers test the
// result before using it.
Button* ChildButton(Transform* parent, std::string_view name) {
    Transform* t = parent ? parent->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<Button>() : nullptr;
}

// Steps of a timed turn: one per 0.02 s begun; none for no time (the target is raised at once).
// A duration that is a whole number of steps up to float rounding (0.3 s is 15.000001 steps)
// keeps that number.
int TurnSteps(float time) {
    float raw = time * kStepsPerSecond;
    // Written as a negated comparison so that NaN also ends here.
    if (!(raw > 0)) return 0;
    // Capped before the cast, since converting a float outside the range of int is undefined.
    raw = std::min(raw, 1e6f);
    // 0.3 s gives 15.000001 - 0.001, rounded up to 15; 0.31 s gives 15.5 and so 16 steps. A time
    // so short that the subtraction goes below zero still gets one step.
    return std::max(1, static_cast<int>(std::ceil(raw - 1e-3f)));
}
}  // namespace

void UI_SteeringWheel::Awake() {
    // Replaces any limit set before Awake; the line scale below is worked out from it.
    limitAngle = 540;
    if (Graphic* g = UI_Element.get()) rectT = g->rectTransform();
    RectTransform* rect = rectT.get();
    if (Button* horn = ChildButton(rect, "btn_horn")) {
        btn_horn = horn;
        horn->onClick().AddListener([this] { OnClickBtn_Horn(); }, this);
    }

    wheel_turn::Hook(
        UI_Element.get(), this, [this](PointerEventData& e) { Press(e); },
        [this](PointerEventData& e) { Drag(e); }, [this](PointerEventData& e) { Release(e); });

    // The child order of "list_img" must match the numbers TurnCountPicture returns, because
    // ShowNumber compares them with the list index.
    if (GameObject* numbers = numbObject.get()) {
        numberParent = numbers->transform()->Find("list_img");
        if (Transform* list = numberParent.get()) {
            for (int i = 0; i < list->childCount(); ++i) {
                GameObject* img = list->GetChild(i)->gameObject();
                img->SetName("img_" + std::to_string(i));
                numberImgList.emplace_back(img);
            }
        }
    }

    if (Transform* line = rect ? rect->Find("obj_line") : nullptr) {
        obj_line = line->gameObject();
        line->SetParent(transform(), false);
        if (auto* lineRect = dynamic_cast<RectTransform*>(line)) {
            lineRect->SetAnchoredPosition({32.5f, -12.8f});
            lineRect->SetSizeDelta({10, 30});
        }
        if (GameObject* numbers = numbObject.get())
            line->SetSiblingIndex(numbers->transform()->GetSiblingIndex());
        if (auto* image = line->gameObject()->GetComponent<Image>()) image->SetColor({1, 0, 0, 1});
    }
    // Full lock tilts the line by 60 degrees, so a wheel angle of 270 tilts it by 30.
    lineAngleScale = 60.0f / limitAngle;

    Transform* buttons = btnParent.get();
    btn_left = ChildButton(buttons, "btn_light_left");
    btn_off = ChildButton(buttons, "btn_light_off");
    btn_right = ChildButton(buttons, "btn_light_right");
    if (Button* b = btn_left.get())
        b->onClick().AddListener([this] { OnClickBtn_Light(-1); }, this);
    if (Button* b = btn_off.get()) b->onClick().AddListener([this] { OnClickBtn_Light(0); }, this);
    if (Button* b = btn_right.get())
        b->onClick().AddListener([this] { OnClickBtn_Light(1); }, this);
    // Highlights "off" through ViewBtn and not through the click handler, so that no TurnLight
    // event is raised at creation.
    ViewBtn(0);
}

void UI_SteeringWheel::Start() {
    if (RectTransform* rect = rectT.get()) {
        Vector3 p = rect->position();
        centerPoint = {p.x, p.y};
    }
}

// The spring-back runs first, so the picture and the signals below work from this frame's final
// angle. With isAutoReleased on, CarWheelAngle is raised every frame, even when the angle has not
// changed; otherwise only drags and timed turns raise it.
void UI_SteeringWheel::Update() {
    if (isAutoReleased) {
        // A script turning the wheel covers it with the blocker; springing back would undo its
        // turns between their steps.
        const bool scripted = obj_collision && obj_collision->activeSelf();
        if (!beingHeld && !scripted && !Mathf::Approximately(angle, 0)) {
            float step = releasedSpeed * Time::deltaTime();
            // The last step lands on 0 and does not swing past it: at 700 degrees per second a
            // 0.02 s frame moves 14 degrees, so an angle of 10 becomes 0 and not -4.
            if (step > std::fabs(angle))
                angle = 0;
            else
                angle -= angle > 0 ? step : -step;
        }
        ShowAngle();
        EventTriggerExt::TriggerEvent(this, EventKeys::CarWheelAngle, angle);
    }
    if (isViewNumber) ShowNumber();
    CheckActions();
}

void UI_SteeringWheel::ShowAngle() {
    // Positive z rotation is counter-clockwise while `angle` counts clockwise, hence the minus
    // sign.
    if (RectTransform* rect = rectT.get()) rect->SetLocalEulerAngles({0, 0, -angle});
}

void UI_SteeringWheel::ShowNumber() {
    // In a gap the index is -1, which matches no picture, so the loop hides them all.
    viewNumberIndex = TurnCountPicture(angle);
    for (size_t i = 0; i < numberImgList.size(); ++i) {
        if (GameObject* img = numberImgList[i].get())
            img->SetActive(static_cast<int>(i) == viewNumberIndex);
    }
    if (GameObject* line = obj_line.get())
        line->transform()->SetLocalEulerAngles({0, 0, lineAngleScale * -angle});
}

// Compares with the angle of the previous frame, so a wheel resting at a lock signals once and not
// on every frame. Zero counts as the right-hand side: going from -5 to 0 invokes action_front,
// going from 5 to 0 does not. A sign change takes precedence, so a jump from -10 to 540 within one
// frame invokes only action_front.
void UI_SteeringWheel::CheckActions() {
    if (angle != angle_old) {
        bool signChanged = (angle_old < 0 && angle >= 0) || (angle_old >= 0 && angle < 0);
        if (signChanged)
            action_front.Invoke();
        else if (angle == -limitAngle)
            action_left.Invoke();
        else if (angle == limitAngle)
            action_right.Invoke();
    }
    angle_old = angle;
}

void UI_SteeringWheel::OnClickBtn_Light(int index) {
    if (Transform* stalk = tran_lightUI.get()) {
        if (index == 1)
            stalk->SetEulerAngles({0, 0, -10});
        else if (index == -1)
            stalk->SetEulerAngles({0, 0, 10});
        else if (index == 0)
            stalk->SetEulerAngles({0, 0, 0});
    }
    // Raised for whatever index comes in; outside -1..1 the stalk keeps its tilt and ViewBtn
    // leaves no button highlighted.
    EventTriggerExt::TriggerEvent(this, EventKeys::TurnLight, index);
    ViewBtn(index);
}

void UI_SteeringWheel::ViewBtn(int index) {
    Button* buttons[3] = {btn_left.get(), btn_off.get(), btn_right.get()};
    for (Button* b : buttons) {
        // The highlight is the alpha of the button's image: all three go transparent first, then
        // the chosen one turns opaque.
        if (auto* image = b ? b->GetComponent<Image>() : nullptr) image->SetColor({1, 1, 1, 0});
    }
    if (index < -1 || index > 1) return;
    // Shifts -1..1 to the array positions 0..2, so the array must stay in the order left, off,
    // right.
    Button* chosen = buttons[index + 1];
    if (auto* image = chosen ? chosen->GetComponent<Image>() : nullptr)
        image->SetColor({1, 1, 1, 1});
}

void UI_SteeringWheel::OnClickBtn_Horn() {
    EventTriggerExt::TriggerEvent(this, EventKeys::CarHorns);
}

void UI_SteeringWheel::SetViewNumber(bool isView) {
    isViewNumber = isView;
    if (GameObject* numbers = numbObject.get()) numbers->SetActive(isView);
    if (GameObject* line = obj_line.get()) line->SetActive(isView);
}

float UI_SteeringWheel::Bearing(Vector2 p) const {
    return wheel_turn::Bearing(centerPoint, p);
}

int UI_SteeringWheel::FindWheelFinger() const {
    RectTransform* rect = rectT.get();
    if (!rect) return -1;
    // The wheel's width on screen, whatever the canvas scale and the wheel's own turn.
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 3 are the two ends of the bottom edge, so their distance is the width even
    // when the wheel is turned.
    float width = Vector2(corners[3].x - corners[0].x, corners[3].y - corners[0].y).magnitude();
    // Reaches a tenth past the rim: a width of 400 gives a radius of 220.
    float radius = width * 0.5f * 1.1f;
    Vector3 p = rect->position();
    Vector2 centre{p.x, p.y};
    int finger = -1;
    for (const Touch& t : Input::touches()) {
        // The loop does not stop at a match, so with several touches on the wheel the last one in
        // the list wins.
        if (Vector2::Distance(t.rawPosition, centre) < radius) finger = t.fingerId;
    }
    return finger;
}

void UI_SteeringWheel::Press(PointerEventData& e) {
    beingHeld = true;
    // The layout may have moved the wheel since the last press.
    if (RectTransform* rect = rectT.get()) {
        Vector3 p = rect->position();
        centerPoint = {p.x, p.y};
    }
    // Taken after the centre is refreshed; the first Drag then measures from the point of contact
    // and the wheel does not jump to the finger.
    prevAngle = Bearing(e.position);
    prevOffset = e.position - centerPoint;
    GameInfo* info = GameInfo::Instance();
    info->isWheelDown = true;
    info->wheelTochFingerId = FindWheelFinger();
}

void UI_SteeringWheel::Drag(PointerEventData& e) {
    if (!beingHeld) return;
    Vector2 offset = e.position - centerPoint;
    float b = Bearing(e.position);
    angle += wheel_turn::Turn(prevOffset, prevAngle, offset, b);
    // Movement past a lock is dropped and not stored: 530 plus 30 gives 540, and turning back by
    // 20 gives 520 at once.
    angle = Mathf::Clamp(angle, -limitAngle, limitAngle);
    ShowAngle();
    EventTriggerExt::TriggerEvent(this, EventKeys::CarWheelAngle, angle);
    prevAngle = b;
    prevOffset = offset;
}

void UI_SteeringWheel::Release(PointerEventData& e) {
    // Applies the movement up to the release point; it must run while beingHeld is still true, or
    // Drag would ignore it.
    Drag(e);
    beingHeld = false;
    GameInfo* info = GameInfo::Instance();
    info->isWheelDown = false;
    info->wheelTochFingerId = -1;
}

Routine UI_SteeringWheel::MoveAngleIE(float targetAngle, float time) {
    // Passes a Ref and not `this`, so the routine can notice after each wait that the wheel is
    // gone.
    return MoveAngleRoutine(Ref<UI_SteeringWheel>(this), targetAngle, time);
}

Routine UI_SteeringWheel::MoveAngleRoutine(Ref<UI_SteeringWheel> wheel, float targetAngle,
                                           float time) {
    UI_SteeringWheel* w = wheel.get();
    if (!w) co_return;
    const int n = TurnSteps(time);
    // From 0 to 90 in 0.3 s this is 15 steps of 6 degrees.
    const float step = n > 0 ? (targetAngle - w->angle) / static_cast<float>(n) : 0.0f;
    for (int i = 0; i < n; ++i) {
        w = wheel.get();
        if (!w) co_return;
        // Adds to the current angle and not to a precomputed path, so a change made by other code
        // between steps carries over until the target is forced.
        float next = w->angle + step;
        // Rounding must not carry a step past the target.
        if (i == n - 1 || (step > 0 && next > targetAngle) || (step < 0 && next < targetAngle))
            next = targetAngle;
        w->angle = next;
        w->ShowAngle();
        EventTriggerExt::TriggerEvent(w, EventKeys::CarWheelAngle, w->angle);
        co_await WaitForSeconds(kStepSeconds);
    }
    w = wheel.get();
    if (!w) co_return;
    // Also the whole of a turn without steps. After a stepped turn it raises the target once more,
    // one wait after the last step.
    w->angle = targetAngle;
    w->ShowAngle();
    EventTriggerExt::TriggerEvent(w, EventKeys::CarWheelAngle, w->angle);
}
