/*
 * Turns drags into an angle between limitAngleMin and limitAngleMax and raises it as
 * CarWheelAngle. Press takes the centre and the starting direction, Drag adds up the turns, and
 * Update checks the result each frame against the one target isRunLeft selects.
 */
#include "game/cockpit/UI_Tutorial_Wheel.h"

#include "engine/core/GameObject.h"
#include "game/cockpit/WheelTurn.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

using namespace engine;

void UI_Tutorial_Wheel::Start() {
    if (Graphic* g = UI_Element.get()) {
        // The tutorial may have pointed the wheel at the driving wheel's picture already.
        if (!rectT) rectT = g->rectTransform();
        wheel_turn::Hook(
            g, this, [this](PointerEventData& e) { Press(e); },
            [this](PointerEventData& e) { Drag(e); }, [this](PointerEventData& e) { Release(e); });
    }
    TakeCentre();
}

void UI_Tutorial_Wheel::TakeCentre() {
    RectTransform* rect = rectT.get();
    if (!rect) return;
    Vector3 c[4];
    rect->GetWorldCorners(c);
    // The midpoint of two opposite corners is the centre whatever the rect's pivot or rotation.
    centerPoint = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

void UI_Tutorial_Wheel::Update() {
    if (isRunLeft) {
        // Exact comparison can succeed because Clamp in Drag returns the bound itself.
        if (angle == limitAngleMin) limitLeftAction.Invoke();
    } else if (angle == 0) {
        backAction.Invoke();
    }
    angle_old = angle;
}

void UI_Tutorial_Wheel::Press(PointerEventData& e) {
    beingHeld = true;
    // The tutorial may have pointed the wheel at another rect, or the layout moved it.
    TakeCentre();
    prevAngle = wheel_turn::Bearing(centerPoint, e.position);
    prevOffset = e.position - centerPoint;
}

void UI_Tutorial_Wheel::Drag(PointerEventData& e) {
    if (!beingHeld) return;
    const Vector2 offset = e.position - centerPoint;
    const float b = wheel_turn::Bearing(centerPoint, e.position);
    angle += wheel_turn::Turn(prevOffset, prevAngle, offset, b);
    // At -10 a turn of 30 to the right gives 20 and is cut to 0; the excess is not stored.
    angle = Mathf::Clamp(angle, limitAngleMin, limitAngleMax);
    if (RectTransform* rect = rectT.get()) rect->SetLocalEulerAngles({0, 0, -angle});
    EventTriggerExt::TriggerEvent(this, EventKeys::CarWheelAngle, angle);
    prevAngle = b;
    prevOffset = offset;
}

void UI_Tutorial_Wheel::Release(PointerEventData& e) {
    // Must run before the flag is cleared, as Drag ignores a wheel that is not held.
    Drag(e);
    beingHeld = false;
}
