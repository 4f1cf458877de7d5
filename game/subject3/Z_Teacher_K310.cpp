/*
 * Has no steps of its own and leaves the playing to ZoneDemo.
 */
#include "game/subject3/Z_Teacher_K310.h"

Z_Teacher_K310::Z_Teacher_K310() : ZoneDemo("K310", "前方通过公交车站", 1.0f, {3, 6}) {}
