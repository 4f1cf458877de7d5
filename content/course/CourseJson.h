#pragma once
// Course descriptions as JSON (assets/courses/*.json), validated as they are read. An error
// names the file and the field: "k3.json: lanes[2].type: unknown lane type \"Middle\"".
//
//   { "name": "KeSan",
//     "lanes":      [ { "name", "type": "Left|Center|Right|Sidewalk|Crossing",
//                       "from": [x,y,z], "to": [x,y,z], "width"?, "height"? } ],
//     "lines":      [ { "name", "lineType": "DoubleYellow|OneToTwe|TweToThere|OutLine|
//                       StopLine|OneToTwe_Shi|TweToThere_Shi", "from", "to", "width"?,
//                       "height"? } ],
//     "checkAreas": [ { "name", "left"?: [area], "right"?: [area] } ],
//                     area: { "center": [x,y,z], "yaw"?, "size"?: [x,y,z], "solid"? }
//     "junctions":  [ { "name", "isCrossing"?, "up"?, "down"?, "left"?, "right"?: approach } ]
//                     approach: { "stopLine": [x,y,z], "heading"?, "width"?, "zoneLength"?,
//                                 "height"? } }
// Fields marked ? are optional and default as in CourseBuilder.h; any other field is an error.

#include <string>
#include <string_view>

#include "content/course/CourseBuilder.h"

namespace content {

// Reads `text`; `file` names it in errors. On failure `out` is left as it was.
bool ParseCourse(std::string_view text, std::string_view file, CourseDesc& out, std::string& error);
// Reads the file at `path` (named by its file name in errors).
bool LoadCourse(const std::string& path, CourseDesc& out, std::string& error);

}  // namespace content
