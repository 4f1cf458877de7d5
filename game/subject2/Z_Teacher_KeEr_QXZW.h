#pragma once
// The coached S-curve: enter with the steering-wheel centre on the floor line, keep the
// bonnet's front-left corner on the first bend's line, straighten where the bends meet, then
// keep the wiper's top on the second bend's line.

#include <array>
#include <string_view>

#include "game/subject2/KeErTeacherFrame.h"

class Z_Teacher_KeEr_QXZW : public KeErTeacherFrame {
  public:
    static constexpr std::array<std::string_view, 4> kPrompts{
        "调整车身，使方向盘中心对准道路中央进入曲线行驶",
        "当引擎盖左前角盖住黄线时，迅速向左打一圈行驶中微调方向，始终保持左前角盖在黄线",
        "当引擎盖左前角接触黄线时，迅速回正方向",
        "当雨刮器最高点与黄线重合后，迅速向右打一圈，行驶中微调方向，始终保持最高点沿着黄线行驶",
    };
    static constexpr int kAreas = 4, kFloorLines = 3;

    Z_Teacher_KeEr_QXZW();

    void ComeInArea1();
    void ComeInArea2();
    void ComeInArea3();
    void ComeInArea4();

  protected:
    void BindAreas() override;
    void Part0() override;
};
