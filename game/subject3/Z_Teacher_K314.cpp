/*
 * Supplies K314's title, drive-off value and two waits to ZoneDemo.
 */
#include "game/subject3/Z_Teacher_K314.h"

Z_Teacher_K314::Z_Teacher_K314() : ZoneDemo("K314", "前方通过人行横道", 0.8f, {2, 7}) {}
