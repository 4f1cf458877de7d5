#pragma once
// Lays out the hill start with fixed-point stop in its frame: a 3.5 m lane over a ramp up, a
// crest and a ramp down, its yellow edge lines, the white line 30 cm inside the right one, the
// pole line 1.5 car lengths up the slope, the stop zones around it, the road-edge target of
// the side rays, and the exam's and the coaching's areas. The hill is the same on both courses:
// its edge stays on the right, where its judge looks.

#include "content/subject2/GroundKit.h"

namespace content {

class HillItem {
  public:
    // Layer of the road-edge target "Area_Left", which the side rays are masked to.
    static constexpr int kRoadEdgeLayer = 9;

    static ItemBuild Build(GroundKit& kit, const CourseFrame& frame);
    // Height of the road surface at `z` (the item's frame) for these figures.
    static float SurfaceAt(const TestGroundDesc::Hill& h, float z);
    // Distance along the lane from the entry to the pole line.
    static float PoleLine(const TestGroundDesc::Hill& h, float carLength);
};

}  // namespace content
