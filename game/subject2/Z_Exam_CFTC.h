#pragma once
// The parallel parking judge: drive past the bay, reverse into it within 90 s, stop with the
// body inside the bay's lines (judged by the brake button at a standstill and by the hand
// brake), and leave with the course side's signal. Touching a bay line costs 10 points, a stop
// of more than 5 s after the start area 5, reversing before the bay or driving on past it
// fails. It hands over to reverse parking in the all-five run.
//
// The parking judgement is armed only once the car has rolled backwards after its first
// reverse past `Area2`, so the stop before reversing is not taken for the parked car.

#include <array>

#include "game/subject2/KeErCheckedExam.h"
#include "game/vehicle/CarGears.h"

class Z_Exam_CFTC : public KeErCheckedExam {
  public:
    static constexpr int kItem = 3;
    static constexpr std::array<Rule, 6> kRules{{
        {"项目完成超过90秒，扣100分", 100},
        {"车辆入库停止后，车身出线，扣100分", 100},
        {"行驶中车身触碰库位边线，扣10分", 10},
        {"出库时不使用或错误使用转向灯，扣10分", 10},
        {"中途停车超过2秒，扣5分", 5},
        {"不按规定线路顺序行驶，扣100分", 100},
    }};
    static constexpr int kTimeRule = 0, kOutLineRule = 1, kTouchRule = 2, kSignalRule = 3,
                         kStopRule = 4, kRouteRule = 5;
    // The stop limit is 5 s, although the stop rule's text says 2.
    static constexpr float kStopTime = 5.0f;
    static constexpr float kTimeLimit = 90.0f;

    engine::Ref<AreaCollider> line_cube;
    bool isOutCube = false;
    engine::Ref<AreaCollider> Area1, Area2, Area3, Area4, Area5, Area6;

    Z_Exam_CFTC();

    void Update() override;

    void InOutArea();
    void InOutAreaCube();
    void ExitOutAreaCube();
    void Part1();
    void Part2();
    void Part3();
    void Part4Light();
    void Part5();
    void ShiftGears(CarGears g);
    void ShiftGears_CheckTime(CarGears g);
    void HandleState(bool released);
    void BrakePedal(bool press);
    void CheckStopCarOutLine();

  protected:
    void GetArea() override;

  private:
    // Reverse engaged after Area2: the parking triggers wait for the car to roll backwards.
    bool armOnRollBack_ = false;
};
