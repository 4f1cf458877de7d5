/*
 * Sets up the shared zone judge with the bus-stop item's texts.
 */
#include "game/subject3/Z_Exam_K310.h"

Z_Exam_K310::Z_Exam_K310()
    : ZoneJudge("K310", "前方通过公交车站", "转弯车辆速度超过30km/s,扣100分") {}
