#pragma once
// The coached parallel parking: past the bay to the stop, the hand brake, reverse with full
// right lock as the rear wheel meets the bay's corner, straighten as the inner corner shows in
// the left mirror, full left lock as the rear-left wheel meets the dashed line, stop parallel
// (play holds while that prompt is spoken), then out with full left lock and the left signal.
// Steps wait for a wheel entering an area, for the hand brake, or for the steering wheel at
// full right lock and back through the centre.

#include <array>
#include <string_view>

#include "game/subject2/KeErTeacherFrame.h"

class Z_Teacher_KeEr_CFTC : public KeErTeacherFrame {
  public:
    static constexpr std::array<std::string_view, 8> kPrompts{
        "调整方向，使雨刮器最高点与库边黄线对齐",
        "观察右后视镜，当库前角出现在右后视镜中间位置时，立即停车",
        "挂倒挡，观察右后视镜，当右后轮与库前角对齐时，立即向右打满方向",
        "观察左后视镜，当刚看到车库内角时，立即回正方向",
        "观察左后视镜，当左后轮轧到黄虚线时，立即向左打满方向",
        "观察右后视镜，当车身与库边线平行时即可停车",
        "保持方向盘向左打满，挂1挡，打左转向灯，驶出车库",
        "当雨刮器最高点与库边黄线重合后，回正方向，然后立即向右打一圈，驶出库区",
    };
    static constexpr int kAreas = 5, kFloorLines = 5, kScreenMarks = 3;

    Z_Teacher_KeEr_CFTC();

    void Part1();
    void ComeArea2();
    void Part2(bool isDown);
    void Part3_RightMaxWheel();
    void Part4_FrontMaxWheel();
    void Part5();
    void ComeInArea4(bool isDown);
    void ComeInArea5();
    void ComeInArea6();

  protected:
    void BindAreas() override;
    void Part0() override;

  private:
    bool waitPart2_ = false, waitArea4_ = false, waitRight_ = false, waitFront_ = false;
};
