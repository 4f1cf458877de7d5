#pragma once
// The reverse parking judge, parked twice: past the garage until both front wheels are over
// the east control line, back in and stop (first parking), out forward past the west control
// line, back in again and stop (second parking), and out to the end area. Reversing too early
// or out of order fails, the body over a garage or lane line fails, a body left in the zone
// before the mouth at a parking judgement fails, the item must end within 210 s, and a stop of
// more than 5 s costs 5 points. It is the last item of the all-five run and ends the same way
// alone or there.
//
// Parking judgements run on the hand brake and on the brake button at a standstill. The
// second judgement opens the end area. With the test aids on (environment DRIVESIM_TEST_AIDS
// set to 1, or the host's developer flag), Space puts the car parked after the first entry,
// so that the second half can be driven at once.

#include <array>

#include "game/subject2/KeErCheckedExam.h"
#include "game/vehicle/CarGears.h"

namespace engine {
class Transform;
}

class Z_Exam_DCRK : public KeErCheckedExam {
  public:
    static constexpr int kItem = 4;
    static constexpr std::array<Rule, 7> kRules{{
        {"车身出线，扣100分", 100},
        {"在倒车前，未将两个前轮触地点均驶出控制线，扣100分", 100},
        {"中途停车超过2秒，扣5分", 5},
        {"倒库不入，扣100分", 100},
        {"项目完成时间超过210秒，扣100分", 100},
        {"不按规定线路顺序行驶，扣100分", 100},
        {"车轮压道路边缘线，扣100分", 100},  // no check of this item books it
    }};
    static constexpr int kOutLineRule = 0, kControlLineRule = 1, kStopRule = 2, kNotInRule = 3,
                         kTimeRule = 4, kRouteRule = 5;
    static constexpr float kStopTime = 5.0f;
    static constexpr float kTimeLimit = 210.0f;
    static constexpr int kAreaCount = 10;
    // The aid's pose under the side's group.
    static constexpr const char* kAidPose = "SpacePos";

    std::array<engine::Ref<AreaCollider>, kAreaCount> areas;  // Area1 .. Area10
    bool isOutArea = false;

    Z_Exam_DCRK();

    void Awake() override;
    void Update() override;

    void CarOutLine();
    void Part1();
    void Part2();
    void Part3();
    void Part4();
    void Part5();
    void Part6_Enter();
    void Part6_Exit();
    void Part7();
    void Part8();
    void Part9();
    void Part10();
    void ShiftGears_NotByRoute(CarGears g);
    void ShiftGears_NoLine(CarGears g);
    void ShiftGears_OpenArea5(CarGears g);
    void ShiftGears_PlayMusic7(CarGears g);
    void HandleState_Area5(bool released);
    void HandleState_Area8(bool released);
    void BrakePedal_Area5(bool press);
    void BrakePedal_Area8(bool press);
    void CheckStopCarOutLine_Area5();
    void CheckStopCarOutLine_Area8();
    // The test shortcut of the Space key.
    void SkipToSecondHalf();

  protected:
    void GetArea() override;

  private:
    AreaCollider* A(int n) const { return areas[static_cast<size_t>(n - 1)].get(); }
    void ListenNoLine();

    bool noLineListening_ = false;
    bool testAids_ = false;
};
