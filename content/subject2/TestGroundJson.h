#pragma once
// Reads the Subject 2 test ground file, validated as it is read; an error names the file and
// the field ("keer.json: items[2].road[0]: expected one of straight, left, right").
//
//   { "name"?,
//     "lineWidth"?, "roadWidth"?, "cornerRadius"?, "mirrorX"?,
//     "hill"?:   { "grade"?, "up"?, "crest"?, "down"?, "approach"?, "runOut"? },
//     "sCurve"?: { "innerRadius"?, "outerRadius"?, "centres"?, "arc"? },
//     "items":  [ { "item": "bpqb", "position": [x,y,z], "heading"? },
//                 { "item": "zjzw", "road": [ step, ... ] }, ... "qxzw", "cftc", "dcrk" ] }
//   step: { "straight": metres } | { "left": radius } | { "right": radius }
//
// Lengths in metres and angles in degrees, as in TestGroundDesc.h, whose values are the
// defaults of the optional fields. The five items come in their exam order; only the first
// has a place, each later one a road from the one before it.

#include <string>
#include <string_view>

#include "content/subject2/TestGroundDesc.h"

namespace content {

// Reads `text`; `file` names it in errors. On failure `out` is left as it was.
bool ParseTestGround(std::string_view text, std::string_view file, TestGroundDesc& out,
                     std::string& error);
// Reads the file at `path` (named by its file name in errors).
bool LoadTestGround(const std::string& path, TestGroundDesc& out, std::string& error);

}  // namespace content
