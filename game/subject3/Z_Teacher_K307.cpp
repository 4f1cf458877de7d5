#include "game/subject3/Z_Teacher_K307.h"

// A left lock from the road's heading 90 until the heading wraps past north.
Z_Teacher_K307::Z_Teacher_K307()
    : JunctionTurnDemo("K307", "前方路口左转弯",
                       {"30码内", "左灯3秒", "轻踩刹车", "左(回)看", "右(回)看", "左道转弯"},
                       {"30码内", "转入车道"}, {-1, -180, 91}) {}
