#pragma once
// The right-angle turn judge: a wheel on either edge line fails the item, the turn signal of
// the course side must be on as the car reaches the corner, and a stop of more than 2 s after
// the start area costs 5 points. It hands over to the S-curve in the all-five run.

#include <array>

#include "game/subject2/KeErCheckedExam.h"

class Z_Exam_ZJZW : public KeErCheckedExam {
  public:
    static constexpr int kItem = 1;
    static constexpr std::array<Rule, 3> kRules{{
        {"车轮压道路边缘线，扣100分", 100},
        {"转弯时不使用或错误使用转向灯，扣10分", 10},
        {"中途停车超过2秒，扣5分", 5},
    }};
    static constexpr int kLineRule = 0, kSignalRule = 1, kStopRule = 2;
    static constexpr float kStopTime = 2.0f;

    engine::Ref<AreaCollider> Area1, Area2, Area3, Area4;

    Z_Exam_ZJZW();

    void OutArea();
    void Part1();
    void Part2Light();
    void Part3End();

  protected:
    void GetArea() override;
};
