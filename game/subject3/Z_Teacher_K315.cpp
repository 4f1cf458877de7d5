#include "game/subject3/Z_Teacher_K315.h"

// A right lock from the road's heading 180 until the heading reaches 271.
Z_Teacher_K315::Z_Teacher_K315()
    : JunctionTurnDemo("K315", "前方路口右转弯",
                       {"30码内", "右灯3秒", "轻踩刹车", "左(回)看", "右(回)看", "右道转弯"},
                       {"30码内", "转入车道"}, {1, 230, 271}) {}
