#pragma once
// The left-turn and right-turn demonstrations: the approach (speed, signal, looks, a touch of
// the brake, lane) ticked on the way to the junction, and the turn itself when the car enters
// the demonstration's "Area1": the way-out checklist, one lock until the heading passes the
// item's threshold, the wheel straightened and the signal off. The area is switched on at the
// start and starts the turn once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/subject3/RoadDemoFrame.h"

class AreaCollider;

class JunctionTurnDemo : public RoadDemoFrame {
  public:
    struct Turn {
        int signal;         // -1 left, 1 right
        float lock;         // wheel angle of the turn
        float pastHeading;  // the turn ends once the heading is no longer below this
    };

    JunctionTurnDemo(std::string_view item, std::string title, std::vector<std::string> steps,
                     std::vector<std::string> exitSteps, Turn turn);

    engine::Ref<AreaCollider> Area1;

    void Start() override;
    // The car entered "Area1".
    void InArea();
    bool turning() const { return turning_; }

  protected:
    engine::Routine PlaySteps() override;
    engine::Routine PlayTurn();

  private:
    Turn turn_;
    bool turning_ = false;
};
