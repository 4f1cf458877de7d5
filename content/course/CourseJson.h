#pragma once
// Course descriptions as JSON (assets/courses/*.json), validated as they are read. An error
// names the file and the field: "k3.json: lanes[2].type: unknown lane type \"Middle\"".
//
//   { "name",
//     "lanes":      [ { "name", "type": "Left|Center|Right|Sidewalk|Crossing",
//                       "from": [x,y,z], "to": [x,y,z], "width"?, "height"? } ],
//     "lines":      [ { "name", "lineType": "DoubleYellow|OneToTwe|TweToThere|OutLine|
//                       StopLine|OneToTwe_Shi|TweToThere_Shi", "from", "to", "width"?,
//                       "height"?, "dash"?, "gap"?, "paintOnly"?, "noPaint"?, "twin"? } ],
//     "checkAreas": [ { "name", "left"?: [area], "right"?: [area] } ],
//                     area: { "center": [x,y,z], "yaw"?, "size"?: [x,y,z], "solid"?, "active"? }
//     "junctions":  [ { "name", "isCrossing"?, "up"?, "down"?, "left"?, "right"?: approach } ]
//                     approach: { "stopLine": [x,y,z], "heading"?, "width"?, "zoneLength"?,
//                                 "height"? }
//     "roads":      [ { "name", "from", "to", "forwardLanes"?, "backwardLanes"? (1..3),
//                       "laneWidth"?, "median"?, "dash"?, "gap"?, "edgeLines"?, "overlap"?,
//                       "fromEnd"?: end, "toEnd"?: end, "crosswalks"?: [ { "at", end... } ] } ]
//                     end: { "zebra"?, "zebraDepth"?, "stopGap"?, "solidBefore"?,
//                            "diamonds"?: [m, ...], "arrows"?: ["left|straight|right|
//                            straightLeft|straightRight|uturn|leftUturn|", ...] }
//     "surfaces":   [ { "from", "to", "width" } | { "corners": [[x,y,z] x 4] } ]
//     "markings":   [ { "kind": "zebra|arrow|diamond|text|outline|hatch", "at"?, "heading"?,
//                       "size"?: [across, along], "shape"? (arrow), "text"? (text),
//                       "points"? (outline), "color"?: "white|yellow" } ]
//     "props":      [ { "kind": "sign|shelter|building", "at", "heading"?, "size"?: [x,y,z],
//                       "text"? } ]
//     "poses":      [ { "index" (0..), "position", "heading"? } ]
//     "items":      [ { "item": "K302".."K316", "exam"?: [area], "teacher"?: [area] } ] }
// Fields marked ? are optional and default as in CourseDesc.h; any other field is an error.
// What a road lays out is told in RoadLayout.h, what the painter draws in CoursePainter.h;
// the Subject 2 test ground has a file of its own (content/subject2/TestGroundJson.h).

#include <string>
#include <string_view>

#include "content/course/CourseBuilder.h"

namespace content {

// Reads `text`; `file` names it in errors. On failure `out` is left as it was.
bool ParseCourse(std::string_view text, std::string_view file, CourseDesc& out, std::string& error);
// Reads the file at `path` (named by its file name in errors).
bool LoadCourse(const std::string& path, CourseDesc& out, std::string& error);

}  // namespace content
