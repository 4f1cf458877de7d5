#pragma once
// The four stages of item K305, gear shifting, that its exam and its demonstration show: up to
// third, up to fourth, down to third, down to second, each with its checklist lines, its title
// and the gear it ends in; and the exam's fault texts. Shown as they stand.

#include <array>
#include <string>
#include <vector>

#include "game/vehicle/CarGears.h"

namespace k305 {

inline constexpr int kStages = 4;
// Stages 0 and 1 shift up, 2 and 3 down.
inline constexpr int kFirstDownStage = 2;
inline constexpr size_t kUpLines = 5, kDownLines = 4;

struct Stage {
    std::vector<std::string> lines;
    std::string title;
    CarGears target;
    // The H gate of the target gear ("1".."5", "R", "N" are 0..6).
    int gate;
    // The fault when the stage is unfinished at its area.
    std::string unfinished;
};

inline const std::array<Stage, kStages>& Stages() {
    static const std::array<Stage, kStages> stages = {{
        {{"踩油门", "松油门", "踩离合", "加至3档", "松离合"},
         "请按要求加至3档\n（转速2000转左右加档，3档速度20km/h-40km/h 左右）",
         CarGears::Three,
         2,
         "未在规定距离完成加至3档操作,扣100分"},
        {{"踩油门", "松油门", "踩离合", "加至4档", "松离合"},
         "请按要求加至4档\n（转速2000转左右加档，4档速度40km/h-60km/h 左右）",
         CarGears::Four,
         3,
         "未在规定距离完成加至4档操作,扣100分"},
        {{"轻踩刹车", "踩离合", "降至3档", "松离合"},
         "请按要求减至3档\n（3档速度20km/h-40km/h 左右）",
         CarGears::Three,
         2,
         "未在规定距离完成减至3档操作,扣100分"},
        {{"轻踩刹车", "踩离合", "降至2档", "松离合"},
         "请按要求减至2档\n（3档速度20km/h左右）",
         CarGears::Twe,
         1,
         "未在规定距离完成减至2档操作,扣100分"},
    }};
    return stages;
}

inline bool IsUpShift(int stage) {
    return stage < kFirstDownStage;
}

// The exam's other fault texts.
inline constexpr const char* kNoGasBeforeUp = "未在升档前加油门提升车速,扣100分";
inline constexpr const char* kNoClutchBeforeUp = "未在切换档位前踩下离合,扣100分";
inline constexpr const char* kWrongUp = "未按要求加档,扣100分";
inline constexpr const char* kWrongDown = "未按要求减档,扣100分";
inline constexpr const char* kClutchNotReleased = "未在规定距离完成切换档位后松开离合扣100分";
inline constexpr const char* kNoClutchBeforeDown = "未在切换档位前踩下离合扣100分";
inline constexpr const char* kNoBrakeBeforeDown = "未在降档前踩下刹车降低车速扣100分";

}  // namespace k305
