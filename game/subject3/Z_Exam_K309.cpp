/*
 * Sets up the shared zone judge with the school item's texts.
 */
#include "game/subject3/Z_Exam_K309.h"

Z_Exam_K309::Z_Exam_K309()
    : ZoneJudge("K309", "前方通过学校区域", "行驶车辆速度超过30km/s,扣100分") {}
