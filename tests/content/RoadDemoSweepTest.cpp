// Every road-item demonstration, in each car model and both car types, on the real course
// from its authored start pose: each heading threshold of its turns is approached from the
// right side of the compass wrap (not passed at once, and passed within a step's turn of its
// value, not by jumping across 0/360), and the demonstration ends with the car in the lane it
// should end in, off the painted lines.

#include <cmath>
#include <string>
#include <tuple>

#include "content/vehicle/CarTemplates.h"
#include "subject3/RoadItemKit.h"

using namespace roaditemtest;

namespace {

// The most a turning car's heading moves in one physics step, degrees.
constexpr float kStepTurn = 3;

struct DemoRow {
    int item;
    CarLineType endLane;
};

// The road items' demonstrations and the lane each ends in.
constexpr DemoRow kDemos[] = {
    // (The left turn's threshold is passed by wrapping through north, by design.)
    {304, CarLineType::Center}, {306, CarLineType::Left},   {308, CarLineType::Center},
    {309, CarLineType::Center}, {310, CarLineType::Center}, {311, CarLineType::Center},
    {312, CarLineType::Center}, {313, CarLineType::Center}, {314, CarLineType::Center},
    {315, CarLineType::Center}, {316, CarLineType::Right},
};

float AngleBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

class RoadDemoSweep : public ::testing::TestWithParam<DemoRow> {};

}  // namespace

TEST_P(RoadDemoSweep, MeetsEachThresholdFromTheRightSideAndEndsInItsLane) {
    const DemoRow row = GetParam();
    for (int model = 0; model < content::kCarModelCount; ++model)
        for (bool isC1 : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "model " << model << (isC1 ? " manual" : " automatic"));
            RoadItemRig rig(row.item, Mode::Teacher, isC1, model);
            const DemoRecord r = RecordDemonstration(rig);
            ASSERT_TRUE(r.ended);
            EXPECT_EQ(r.waits.size(), static_cast<size_t>(r.waitsBegun))
                << "a threshold was passed the moment its wait began";
            for (const HeadingRecord& w : r.waits) {
                SCOPED_TRACE(testing::Message()
                             << (w.threshold.above ? ">" : "<") << w.threshold.value);
                EXPECT_FALSE(w.threshold.PassedBy(w.begin)) << "began at " << w.begin;
                EXPECT_LE(AngleBetween(w.passed, w.threshold.value), kStepTurn)
                    << "passed at " << w.passed;
            }
            EXPECT_EQ(r.lane, row.endLane);
            EXPECT_FALSE(r.crimping);
            EXPECT_EQ(rig.log.errors().size(), 0u);
        }
}

INSTANTIATE_TEST_SUITE_P(RoadItems, RoadDemoSweep, ::testing::ValuesIn(kDemos),
                         [](const auto& info) { return ItemName(info.param.item); });
