#pragma once
// The animated driver on the car's "Car_Body": it mirrors the cockpit controls with the
// figure's hands, feet and head, and raises `isOK` once its set-up has placed the hands on the
// wheel. The Subject 3 scene controller waits on `isOK` before it starts the chosen item.
//
// The set-up keeps its timing whether or not a figure is there: 0.5 s of game time, then one
// physics step, then another. Steps that act on the hand followers and the rig do nothing while
// the car carries no figure. It knows nothing of items or of the scene controllers.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class AnimatorControl_KeSan : public engine::Component {
  public:
    // Game seconds the hands are given to settle on the wheel before they are placed.
    static constexpr float kSettleSeconds = 0.5f;

    // False from creation until the set-up routine has ended.
    bool isOK = false;

    void Awake() override;

    // The set-up: hands free, wait, hands to their bones, one physics step, rig on and hands
    // locked, one physics step, then `isOK`.
    engine::Routine SetMsgIE();

  private:
    // The figure's parts of the set-up, each a no-op while the part is absent.
    void ReleaseHandFollowers();
    void PlaceHandFollowers();
    void EngageHandRig();
};
