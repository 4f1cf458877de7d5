#pragma once
// The coached reverse parking, twice: in past the garage with the left mirror's edge on the
// line, stop by the dashed line, reverse with full right lock into the garage, straighten and
// stop parallel inside; out forwards with full left lock to the far side, stop, reverse with
// full left lock into the garage again, stop, and out forwards with full right lock. Steps
// wait for a wheel or the body entering an area, or for the hand brake.

#include <array>
#include <string_view>

#include "game/subject2/KeErTeacherFrame.h"

class Z_Teacher_KeEr_DCRK : public KeErTeacherFrame {
  public:
    static constexpr std::array<std::string_view, 14> kPrompts{
        "观察左后视镜，调整方向使其下沿中间点对齐库边黄线，匀速驶入考试区域",
        "控制好车速，当地面黄虚线与肩膀平齐时，立即停车",
        "挂倒挡，观察左后视镜，当其下沿盖住地面黄虚线时，立即向右打满方向",
        "观察右后视镜，当右后轮与库前角的距离偏小时，向左调整方向",
        "观察左后视镜，当看到库左后角时，回正方向调整车身与库边线平行",
        "观察左后视镜，当其下沿盖住地面黄线时，立即停车",
        "挂1挡，观察前方，当车头接触黄线后，立即向左打满方向",
        "观察前方，当车身摆正时，回正方向，当地面黄虚线与肩膀平齐时，立即停车",
        "挂倒挡，观察左后视镜，当其下沿盖住地面黄虚线时，立即向左打满方向",
        "观察左后视镜，当左后轮与库前角的距离偏小时，向右调整方向",
        "观察右后视镜，当看到库右后角时，回正方向，调整车身与库边平行",
        "观察左后视镜，当其下沿盖住地面黄线时，立即停车",
        "挂1挡，观察前方，当车头接触黄线后，立即向右打满方向",
        "观察前方，当车身摆正时，回正方向，匀速驶出考试区域",
    };
    static constexpr int kAreas = 11, kFloorLines = 7, kScreenMarks = 4;

    Z_Teacher_KeEr_DCRK();

    void Part1();
    void Part2(bool isDown);
    void Part3();
    void Part4();
    void Part5();
    void Part6(bool isDown);
    void Part7();
    void ComeInArea6();
    void Part8(bool isDown);
    void Part9();
    void Part10();
    void Part11();
    void Part12(bool isDown);
    void Part13();
    void Part14();

  protected:
    void BindAreas() override;
    void Part0() override;

  private:
    bool wait2_ = false, wait6_ = false, wait8_ = false, wait12_ = false;
};
