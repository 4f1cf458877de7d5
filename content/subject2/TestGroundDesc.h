#pragma once
// What the Subject 2 test ground file (assets/courses/keer.json) says: the figures that do not
// depend on the car, and where the five items stand on the left course. The sizes that follow
// from the car's length, width and wheelbase are worked out by the builder; the right course
// mirrors the left one.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// The items in their exam order (GameInfo.keErPos): hill start, right-angle turn, S-curve,
// parallel parking, reverse parking into a garage.
inline constexpr int kTestGroundItemCount = 5;
inline constexpr std::array<std::string_view, kTestGroundItemCount> kTestGroundItemKeys{
    "bpqb", "zjzw", "qxzw", "cftc", "dcrk"};

// One piece of plain road: a straight of `length` metres, or a quarter turn of `radius` to the
// left or right.
struct RoadStep {
    enum class Kind { Straight, Left, Right };
    Kind kind = Kind::Straight;
    float value = 0;  // length, or radius
};

struct TestGroundDesc {
    std::string name = "KeEr";
    float lineWidth = 0.15f;    // every painted line
    float roadWidth = 3.5f;     // plain roads and the hill lane, between the lines' inner edges
    float cornerRadius = 8.0f;  // of the road that closes each circuit
    float mirrorX = 0;          // the right course is the left one reflected across x = mirrorX

    struct Hill {
        float grade = 0.10f;                  // rise over run of both slopes
        float up = 20, crest = 6, down = 20;  // horizontal lengths, m
        float approach = 14;                  // flat lane before the foot
        float runOut = 12;                    // flat lane after the far foot
    } hill;

    struct SCurve {
        float innerRadius = 4.0f, outerRadius = 7.5f;
        float centres = 11.5f;  // between the two arcs' centres
        float arc = 135;        // degrees of each arc
    } sCurve;

    // The hill's entry on the left course, then the road from each item's exit to the next
    // item's entry (roads[0] is unused: the circuit's closing road is worked out).
    engine::Vector3 start;
    float startHeading = 0;
    std::array<std::vector<RoadStep>, kTestGroundItemCount> roads;
};

}  // namespace content
