#pragma once
// The S-curve judge: a wheel on either edge line fails the item and a stop of more than 2 s
// after the start area costs 5 points. It hands over to parallel parking in the all-five run.

#include <array>

#include "game/subject2/KeErCheckedExam.h"

class Z_Exam_QXZW : public KeErCheckedExam {
  public:
    static constexpr int kItem = 2;
    static constexpr std::array<Rule, 2> kRules{{
        {"车轮压道路边缘线，扣100分", 100},
        {"中途停车超过2秒，扣5分", 5},
    }};
    static constexpr int kLineRule = 0, kStopRule = 1;
    static constexpr float kStopTime = 2.0f;

    engine::Ref<AreaCollider> Area1, Area2, Area3;

    Z_Exam_QXZW();

    void OutArea();
    void Part1();
    void Part2End();

  protected:
    void GetArea() override;
};
