#pragma once
// The hill start judge: up the ramp, stop with the front bumper on the pole line and the right
// wheels close to the road edge, hold the car with the hand brake, move off within 30 s
// without rolling back more than 30 cm, and reach the far foot. The stop is judged once, by the
// first brake-button event at a standstill or by the hand brake; two bumper zones, two side
// rays from the right wheels to the road edge, the roll-back distance and a 30-second
// countdown give its rules. It hands over to the right-angle turn in the all-five run.
//
// A stop made with the brake button while the hand brake is released costs its 10 points only
// if the car moves, the accelerator is pressed or the end area is reached before the hand brake
// is applied: the standard stop (brake, neutral, hand brake) costs nothing. On the slope a car
// in gear creeps uphill even with the clutch down, so moving off never needs the hand brake to
// hold it back; in neutral it rolls back.

#include <array>

#include "engine/core/Math.h"
#include "game/subject2/KeErExamFrame.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Z_Exam_BPQB : public KeErExamFrame {
  public:
    enum class StopArea { Out = 0, In30 = 1, In30_50 = 2 };

    static constexpr int kItem = 0;
    static constexpr std::array<Rule, 9> kRules{{
        {"不按规定线路顺序行驶，扣100分", 100},
        {"车辆停止后，汽车前保险杠未定于桩杆线上，且前后未超出50厘米扣10分", 10},
        {"车辆停止后，汽车前保险杠未定于桩杆线上，且前后超出50厘米扣100分", 100},
        {"车辆后溜距离大于30厘米扣100分", 100},
        {"车辆停止后，车身具体道路边缘线超出30厘米，未超出50厘米扣10分", 10},
        {"车辆停止后，车身具体道路边缘线超出50厘米扣100分", 100},
        {"车辆停止后超过30秒，扣100分", 100},
        {"停车后，未拉紧驻车制动器扣10分", 10},
        {"车轮压道路边缘线，扣100分", 100},
    }};
    static constexpr int kRouteRule = 0, kNearLineRule = 1, kOffLineRule = 2, kRollBackRule = 3,
                         kNearEdgeRule = 4, kOffEdgeRule = 5, kWaitRule = 6, kHandBrakeRule = 7,
                         kWheelLineRule = 8;
    // Metres: roll-back allowed, the side distances, how far a side ray looks, what a ray that
    // finds no road edge counts as.
    static constexpr float kRollBack = 0.3f;
    static constexpr float kEdgeClose = 0.3f, kEdgeNear = 0.5f;
    static constexpr float kRayLength = 10.0f;
    static constexpr float kFar = 1.0f;
    // Seconds the car may stand after the stop.
    static constexpr int kWaitLimit = 30;

    StopArea stopArea = StopArea::Out;
    StopArea stopLeftArea = StopArea::Out;
    engine::Ref<AreaCollider> Area_stopFront50cm, Area_stop30cm, Area_stopBack50cm, Area_stopOut;
    engine::Ref<AreaCollider> Area1, Area2, Area3;
    engine::Ref<engine::GameObject> Area_Left;
    // The right-hand wheel colliders; the side rays start from where they are at the stop.
    engine::Ref<engine::Transform> wheel_F_R, wheel_B_R;
    float dis_F = 0, dis_B = 0;
    bool bl_F = false, bl_B = false;
    engine::Ref<engine::GameObject> obj_hit_F, obj_hit_B;
    bool isCheck = false;  // the stop judgement is pending
    bool isStart = false;  // the per-frame checks run
    bool isOnes = false;   // the fail check has shown the result
    bool isNone = true;    // neither stop judged nor hand brake applied yet
    engine::RoutineHandle cor_start;
    bool isDownTime = false;
    float time = 0;
    engine::Vector3 pos_start, pos_car;
    float dis_length = 0;
    bool angleOnes = false;

    Z_Exam_BPQB();

    void Update() override;
    void Results() override;

    void Part1();
    void In30();
    void In30_50();
    void Out50();
    void OutArea();
    void Part2End();
    void CheckCarSpeed(bool value);
    void CheckHandleState(bool released);
    void StartRunning(bool value);

    void SlipAwayUpdate();
    void UpdateStop();
    void CarHeadStop();
    void RayWheel();
    void ReStartPlay();
    engine::Routine DownTime(int maxTime);

  protected:
    void GetArea() override;

  private:
    // One side ray: distance to the road edge, kFar when it finds none.
    float MeasureSide(engine::Transform* wheel, bool& hit, engine::Ref<engine::GameObject>& what);
    void CancelCountdown();
    // The brake-button stop with the hand brake released: booked once the car is left unheld.
    void BookUnheldStop();

    bool stopUnheld_ = false;
    bool sideMissingLogged_ = false;
};
