#pragma once
// The coached hill start: line the wiper's top up with the edge line on the approach, stop
// when the left mirror's lower edge has just passed the floor line by the pole line, then
// move off. The end area lies beyond the far foot of the hill.

#include <array>
#include <string_view>

#include "game/subject2/KeErTeacherFrame.h"

class Z_Teacher_KeEr_BPQB : public KeErTeacherFrame {
  public:
    static constexpr std::array<std::string_view, 3> kPrompts{
        "调整方向，使雨刮器最高点与路边黄线对齐",
        "观察左后视镜下沿，刚过地面中间黄实线时立即刹车、回空挡、拉手刹",
        "松手刹、挂1挡、慢抬离合至车辆抖动、松脚刹起步",
    };
    static constexpr int kAreas = 3, kFloorLines = 2;

    Z_Teacher_KeEr_BPQB();

    void ComeInArea1();
    void ComeInArea2();
    void ComeInArea3();

  protected:
    void BindAreas() override;
    void Part0() override;
};
