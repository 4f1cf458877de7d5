#pragma once
// A check area of the course: a trigger volume (or a solid collider) on the same object. When
// one of the car's tagged colliders enters or leaves it, it invokes the handlers that item
// scripts, scene controllers and the lane set-up attached to it. It knows nothing of items.
//
// Tags tested (exact, case-sensitive): "car" body, "carFront" bumper, "wheel_F_L",
// "wheel_F_R", "wheel_B_L", "wheel_B_R". Any other tag only reaches `actionKeSan`.
//
// An area may be made of several boxes: on its object, and on children that pass their
// contacts up (AreaColliderPart). Such an area counts each collider of the car: it reports
// enter on the first of its boxes that the collider overlaps and exit when the collider has
// left the last one, as one box would.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

class AreaCollider final : public engine::Component {
  public:
    AreaCollider() { SkipFrameCalls(); }

    // Number of the area; the Subject 2 scene controller numbers its training areas.
    int index = 0;
    engine::Signal<> actionEnter_Car;
    engine::Signal<> actionEnter_CarFront;
    engine::Signal<> actionEnter_Wheel_B_L;
    engine::Signal<> actionEnter_Wheel_B_R;
    engine::Signal<> actionEnter_Wheel_F_L;
    engine::Signal<> actionEnter_Wheel_F_R;
    // (index, isLeft): isLeft when the parent's name, lower-cased, contains "left".
    engine::Signal<int, bool> actionEnter_Car_numb;
    engine::Signal<> actionExit_Car;
    // Any collider entered: its tag and this area.
    engine::Signal<const std::string&, AreaCollider*> actionKeSan;
    // A right wheel entered or left the trigger volume: (isFront, isIn).
    engine::Signal<bool, bool> actionKeSan_WheelRight;

    // Whether the parent's name contains "left", ignoring case. False without a parent.
    bool IsLeft() const;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDestroy() override;

  private:
    // Counts a contact of `other` with one more (`delta` 1) or one fewer (-1) of the area's
    // boxes; true when the area as a whole was entered or left by it.
    bool CountContact(const engine::Collider* other, int delta);

    // The per-tag enter steps shared by both kinds of contact; the right-wheel reports only
    // for a trigger volume.
    void EnterByTag(const std::string& tag, bool isTrigger);
    void ExitByTag(const std::string& tag, bool isTrigger);

    bool multiBox_ = false;
    // (collider's sequence number, boxes it overlaps) while above 0; multi-box areas only.
    std::vector<std::pair<uint64_t, int>> inside_;
};
