/*
 * Only passes ZoneDemo its texts and numbers; the base class plays the demonstration.
 */
#include "game/subject3/Z_Teacher_K309.h"

Z_Teacher_K309::Z_Teacher_K309() : ZoneDemo("K309", "前方通过学校区域", 1.0f, {6, 7}) {}
