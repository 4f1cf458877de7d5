#pragma once
// The steps of the two step items, pre-drive preparation (K302) and moving off (K303), and the
// captions their demonstrations speak; the exams ask for the same steps and show two of K302's
// captions. Shown and spoken as they stand.

#include <string>
#include <vector>

namespace kesan_steps {

inline const std::vector<std::string>& K302Steps() {
    static const std::vector<std::string> steps = {
        "核对身份准备考试", "绕车一圈检查安全",   "调整座椅",   "调整后视镜",
        "系安全带",         "检查挡位是否在空挡", "踩离合点火", "检查仪表盘",
    };
    return steps;
}

inline const std::vector<std::string>& K303Steps() {
    static const std::vector<std::string> steps = {
        "踩离合", "挂一档",       "打左转向灯", "按喇叭示意", "左右观察道路交通情况",
        "放手刹", "慢松离合起步",
    };
    return steps;
}

// K302's captions, index = clip; 3 and 4 are shown while the driver passes the rear and the
// front of the car.
inline const std::vector<std::string>& K302Prompts() {
    static const std::vector<std::string> prompts = {
        "考生首先须站在考试车驾驶门旁，向考试员报告：学员申请考试",
        "车上核对身份，准备完成后，开始考试",
        "观察后视镜，确认安全以后下车逆时针绕车一周，检查车身及四周的安全状况（荷式开门法："
        "开门时总是用距车门较远的那只手开门，从而减少视觉盲区） 。",
        "学员正经过车尾（找到尾部的感应器并且按压2秒，一直按到语音提示出来为止）",
        "学员正经过车头（找到车头部的感应器并且按压2秒，一直按到语音提示出来为止）",
        "调整座椅",
        "调整后视镜",
        "系安全带",
        "检查挡位是否在空挡，观察车辆是否启动，检查灯光是否处于近光位置",
        "如果车辆还未启动，踩离合点火",
        "检查仪表盘确认工作状态正常",
    };
    return prompts;
}
inline constexpr int kK302RearPrompt = 3;
inline constexpr int kK302FrontPrompt = 4;

// K303's captions, index = step = clip.
inline const std::vector<std::string>& K303Prompts() {
    static const std::vector<std::string> prompts = {
        "踩离合踩刹车",
        "挂一档",
        "打左转向灯",
        "按喇叭示意",
        "左右观察后视镜，确认道路交通情况",
        "放手刹",
        "确认安全后，缓慢抬离合，松脚刹起步",
    };
    return prompts;
}

// The one checklist line shown while K303's car moves off.
inline const std::vector<std::string>& K303DriveOffLine() {
    static const std::vector<std::string> line = {"进入车道"};
    return line;
}

}  // namespace kesan_steps
