#pragma once
// The light-use quiz's built-in texts: the spoken introduction and the 17 instructions and
// night situations (index 0 the introduction), the correct answer shown with each verdict,
// and the fixed parts of the countdown and verdict lines. The voice clips speak the
// questions exactly as written here.

#include <array>
#include <string_view>

namespace LightQuizTexts {

inline constexpr int kCount = 18;
inline constexpr int kFirstItem = 1;
inline constexpr int kLastItem = 17;

inline constexpr std::array<std::string_view, kCount> kQuestions{
    "下面将进行模拟夜间行驶场景灯光使用的考试，请按语音指令在5秒内做出相应的灯光操作。",
    "请开启前照灯。",
    "夜间在有路灯，照明良好的道路上行驶",
    "夜间通过没有交通信号灯控制的路口",
    "在路边临时停车",
    "夜间同方向近距离跟车行驶",
    "夜间在窄路与非机动车会车",
    "夜间在道路上发生故障，妨碍交通又难以移动",
    "夜间与机动车会车",
    "雾天行驶",
    "夜间在窄桥与非机动车会车",
    "夜间在没有路灯，照明不良的道路上行驶",
    "夜间通过交通信号灯控制的路口",
    "夜间通过急弯，坡路，拱桥或人行横道",
    "夜间路口左转弯",
    "夜间路口右转弯",
    "夜间超越前方车辆",
    "模拟夜间考试完毕，请关闭所有灯光",
};

inline constexpr std::array<std::string_view, kCount> kAnswers{
    "",
    "开启近光灯",
    "开启近光灯",
    "远近交替（部分城市三次）",
    "示宽+警示灯",
    "开启近光灯",
    "开启近光灯",
    "示宽+警示灯",
    "开启近光灯",
    "近光灯+雾灯+警示灯",
    "开启近光灯",
    "远光灯",
    "开启近光灯",
    "远近交替（部分城市三次）",
    "左转向灯",
    "右转向灯",
    "远近交替（部分城市三次）",
    "关闭所有灯光",
};

// "{0}" the item's text, "{1}" the seconds left.
inline constexpr std::string_view kCountdown = "{0}\n请在规定的时间内完成操作:{1}S";
inline constexpr std::string_view kRightPrefix = " <color=#ffcc00> ";
inline constexpr std::string_view kWrongPrefix = " <color=#FFCC00>";
inline constexpr std::string_view kYourAnswer = "</color>\n您的操作: ";
inline constexpr std::string_view kRightVerdict = "<color=#00FF00>正确</color>";
inline constexpr std::string_view kWrongVerdict = "<color=#ff0000>错误 </color>";
inline constexpr std::string_view kCorrectSteps = "\n正确步骤:";

// The hint's closing panel, and its text after the last item's hint.
inline constexpr std::string_view kHintDone = "完成指导开始训练！";
inline constexpr std::string_view kAllLightsOff = "正确步骤：关闭所有灯光！";
// An exam button's text: this and its number as two digits.
inline constexpr std::string_view kExamName = "模拟考试";

}  // namespace LightQuizTexts
