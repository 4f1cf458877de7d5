#pragma once
// Lays out the S-curve in its frame, bending left first (mirrored, right first): a 3.5 m road
// between radii of 4.0 and 7.5 m, two 135-degree arcs whose centres lie 11.5 m apart, cut at
// both ends by radii at 45 degrees, with straights of 1.5 car lengths before and after. The
// yellow edge lines' sensors are 5-degree chords ("line_left" on the left of the road,
// "line_right" on the right).

#include "content/subject2/GroundKit.h"

namespace content {

class SCurveItem {
  public:
    static ItemBuild Build(GroundKit& kit, const CourseFrame& frame);
};

}  // namespace content
