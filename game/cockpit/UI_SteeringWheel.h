#pragma once
// The touch steering wheel: turned by a finger dragged round its centre, up to one and a half
// turns each way. It reports its angle on the bus ("CarWheelAngle"), can spring back to the
// centre, shows the number of turns as a picture and a marker line, and carries the signal
// stalk, the horn and a timed turn for scripts that drive the car.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

class UI_Controller;

class UI_SteeringWheel : public engine::Component {
  public:
    UI_SteeringWheel() = default;

    engine::Ref<UI_Controller> ui_Cotrol;
    // Input blocker over the wheel; item scripts switch it. While it shows, the wheel does not
    // spring back.
    engine::Ref<engine::GameObject> obj_collision;
    bool isAutoReleased = false;
    bool isViewNumber = false;
    // The wheel picture; takes the pointer events.
    engine::Ref<engine::Graphic> UI_Element;
    float limitAngle = 540;
    // Spring-back speed in degrees per second.
    float releasedSpeed = 700;
    // Degrees, positive = clockwise = right.
    float angle = 0;
    bool beingHeld = false;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::GameObject> numbObject;
    engine::Ref<engine::GameObject> obj_line;
    // The stalk picture, tilted per signal.
    engine::Ref<engine::Transform> tran_lightUI;
    engine::Ref<engine::Transform> btnParent;
    engine::Ref<engine::Button> btn_left;
    engine::Ref<engine::Button> btn_off;
    engine::Ref<engine::Button> btn_right;
    // The angle changed sign.
    engine::Signal<> action_front;
    // The angle reached the left or the right lock.
    engine::Signal<> action_left;
    engine::Signal<> action_right;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The signal stalk: -1 left, 0 off, 1 right.
    void OnClickBtn_Light(int index);
    void ViewBtn(int index);
    void OnClickBtn_Horn();
    void SetViewNumber(bool isView);
    // A timed turn to `targetAngle` over `time` seconds, in steps of 0.02 s ending exactly on
    // the target; with no time (0 or less) the target is raised once, at once. The caller runs
    // it; it stops with its caller.
    engine::Routine MoveAngleIE(float targetAngle, float time);

    float GetAngle() const { return angle; }
    float GetClampedValue() const { return angle / limitAngle; }
    void SetAutoReleased(bool on) { isAutoReleased = on; }

    // Pointer hooks of the wheel picture.
    void Press(engine::PointerEventData& e);
    void Drag(engine::PointerEventData& e);
    void Release(engine::PointerEventData& e);

  private:
    static engine::Routine MoveAngleRoutine(engine::Ref<UI_SteeringWheel> wheel, float targetAngle,
                                            float time);
    // Unsigned angle in degrees between up and the direction from the centre to `p`.
    float Bearing(engine::Vector2 p) const;
    // The finger whose first contact lies on the wheel, -1 when none.
    int FindWheelFinger() const;
    void ShowAngle();
    void ShowNumber();
    void CheckActions();

    float angle_old = 0;
    float prevAngle = 0;
    // Offset of the finger from the centre at the previous pointer event.
    engine::Vector2 prevOffset;
    engine::Vector2 centerPoint;
    engine::Ref<engine::Button> btn_horn;
    engine::Ref<engine::Transform> numberParent;
    int viewNumberIndex = -1;
    std::vector<engine::Ref<engine::GameObject>> numberImgList;
    float lineAngleScale = 60.0f / 540.0f;
};
