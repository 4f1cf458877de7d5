#pragma once
// The coached right-angle turn: signal left and line the wiper's top up with the floor line
// on the approach, lock fully left once the bonnet's front-left corner covers the line at the
// corner, and straighten as that corner comes parallel to the far edge line.

#include <array>
#include <string_view>

#include "game/subject2/KeErTeacherFrame.h"

class Z_Teacher_KeEr_ZJZW : public KeErTeacherFrame {
  public:
    static constexpr std::array<std::string_view, 3> kPrompts{
        "请开启左转向灯，调整方向，使雨刮器最高点与路边黄线对齐",
        "观察前方，当引擎盖左前角盖住黄线后，迅速向左打满方向",
        "观察前方，当引擎盖左前角与路边白线即将平行时，回正方向",
    };
    static constexpr int kAreas = 3, kFloorLines = 3;

    Z_Teacher_KeEr_ZJZW();

    void ComeInArea1();
    void ComeInArea2();
    void ComeInArea3();

  protected:
    void BindAreas() override;
    void Part0() override;
};
