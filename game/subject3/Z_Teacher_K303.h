#pragma once
// The demonstration of item K303, moving off: after the 3-2-1 countdown the driver acts out
// the six preparation steps with their spoken captions, and the last step drives the car off
// through the cockpit controls (left signal, first gear or D, clutch or brake slider released
// and the throttle opened over a second, a turn to the left into the next lane and back
// straight on its heading waits, signal off) while the checklist line "进入车道" shows
// whether the car is out of the kerb lane.
//
// Its lane listener stays registered after the end, until the scene wipes the bus.

#include "game/course/CarLineType.h"
#include "game/subject3/StepQueueTeacher.h"
#include "game/vehicle/AnimType.h"

class Z_Teacher_K303 : public StepQueueTeacher {
  public:
    // The drive-off: a pause after the caption, the controls 0.2 s apart, a second of pedal
    // and throttle, then the turn.
    static constexpr float kBeforeDriveOff = 3.0f;
    static constexpr float kControlGap = 0.2f;
    static constexpr float kPedalSeconds = 1.0f;
    static constexpr float kReleasedPedal = 1.0f;
    // The turn into the next lane: lock left until the heading drops to 65, then right until
    // it is back at 90 (east, the course's moving-off road), then straight.
    static constexpr float kLeftLock = -180, kRightLock = 155;
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kStraightSeconds = 0.01f;
    static constexpr float kTurnHeading = 65, kRoadHeading = 90;
    static constexpr float kAfterDriveOff = 3.0f;
    static constexpr float kAfterAction = 1.0f;

    // Bus "CarModeflyLine": ticked while the car is out of the kerb lane.
    void CarModeflyLineEvent(CarLineType type);

  protected:
    std::string_view ItemName() const override { return "Z_Teacher_K303"; }
    const std::vector<std::string>& Steps() const override;
    const std::vector<std::string>& Prompts() const override;
    engine::Routine Part(int index) override;
    void ItemView() override;
    engine::Routine PlaySart() override;
    bool EndHidesDriving() const override { return true; }

  private:
    engine::Routine Act(AnimType action, bool closeCaption);
    engine::Routine Part6();
};
