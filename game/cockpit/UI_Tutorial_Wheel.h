#pragma once
// The one-way steering wheel of the Subject 2 controls tutorial: dragged like the driving
// wheel, but only to the left (from 0 down to -520 degrees), with no spring-back and no horn;
// it stays where the finger leaves it. The tutorial points `rectT` at the driving wheel's
// picture, so that picture turns with it, and waits for full left (`limitLeftAction`) or for
// the centre (`backAction`): each is invoked every frame the wheel stands exactly there.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class UI_Controller;

class UI_Tutorial_Wheel : public engine::Component {
  public:
    UI_Tutorial_Wheel() = default;

    // Copied from the tutorial panel; not used.
    engine::Ref<UI_Controller> uiCotrol;
    // Which target the frame check waits for: full left (true) or the centre.
    bool isRunLeft = false;
    engine::Ref<engine::Graphic> UI_Element;
    float limitAngleMin = -520;
    float limitAngleMax = 0;
    float releasedSpeed = 700;
    float angle = 0;
    bool beingHeld = false;
    engine::Ref<engine::RectTransform> rectT;
    engine::Signal<> limitLeftAction, backAction;

    void Start() override;
    void Update() override;

    void SetRectT(engine::RectTransform* rect) { rectT = rect; }
    float GetAngle() const { return angle; }
    // How far to the left the wheel stands, 0..1; 0 when the wheel has no left limit.
    float GetClampedValue() const { return limitAngleMin != 0 ? angle / limitAngleMin : 0.0f; }

    void Press(engine::PointerEventData& e);
    void Drag(engine::PointerEventData& e);
    void Release(engine::PointerEventData& e);

  private:
    // Centre of the wheel rect's four screen corners.
    void TakeCentre();

    float angle_old = 0;
    float prevAngle = 0;
    engine::Vector2 prevOffset;
    engine::Vector2 centerPoint;
};
