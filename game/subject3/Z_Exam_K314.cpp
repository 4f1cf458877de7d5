/*
 * Sets up the shared zone judge with the crossing item's texts.
 */
#include "game/subject3/Z_Exam_K314.h"

Z_Exam_K314::Z_Exam_K314()
    : ZoneJudge("K314", "前方通过人行横道", "行驶车辆速度超过30km/s,扣100分") {}
