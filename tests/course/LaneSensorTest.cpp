// Lane areas and line strips: what they raise on the bus for the car's body, and when.

#include <algorithm>

#include "CourseTestKit.h"
#include "content/course/CourseBuilder.h"
#include "game/course/CarLineAreaCollider.h"
#include "game/course/CarPosMsg.h"

using namespace coursetest;

namespace {

struct LaneSensorTest : CourseTest {
    // A straight road along +Z: one lane area and the divider strip along its middle, and an
    // approach to a junction whose stop line is at z = 20.
    content::BuiltCourse Road() {
        content::CourseDesc d;
        d.lanes.push_back({"Lane", CarLineType::Center, {0, 0, -50}, {0, 0, 50}});
        d.lines.push_back({"Divider", RoadLineType::OneToTwe, {0, 0, -50}, {0, 0, 50}});
        content::JunctionDesc j;
        j.name = "Junction";
        j.up = content::ApproachDesc{{0, 0, 20}, 0, 10.5f, 30, 3};
        d.junctions.push_back(j);
        return content::BuildCourse(d);
    }

    // Drives the car along +Z at 25 m/s from z = -60 to z = 60.
    void DriveThrough(const TestCar& car) {
        for (int i = 1; i <= 240; ++i) {
            car.Move({0, 0, -60 + 0.5f * i});
            rt.Step();
        }
    }

    // The heard events without those raised on every physics step.
    static Lines WithoutPerStep(const Lines& heard) {
        Lines out;
        for (const std::string& h : heard) {
            if (h.starts_with("CarAtLoadArea") || h.starts_with("CarModeflyLine") ||
                h.starts_with("CarAtRoadLine(True"))
                continue;
            out.push_back(h);
        }
        return out;
    }
};

}  // namespace

TEST_F(LaneSensorTest, OnlyTheCarBodyRaisesLaneLineAndLightEvents) {
    Road();
    TestCar parts = TestCar::Build({0, 0, -60}, 0, /*withBody=*/false);
    DriveThrough(parts);
    EXPECT_TRUE(bus.Take().empty());
    Destroy(parts.root);

    TestCar car = TestCar::Build({0, 0, -60});
    DriveThrough(car);
    EXPECT_EQ(WithoutPerStep(bus.Take()), (Lines{
                                              "CarInLoadArea(Lane,Center)",
                                              "CarAtRoadLine_First(True,OneToTwe)",
                                              "CarInTrafficLight(True,up)",
                                              "CarExitTrafficLight(up)",
                                              "CarInTrafficLight(False,up)",
                                              "CarAtRoadLine(False,OneToTwe)",
                                              "CarAtRoadLine_First(False,OneToTwe)",
                                          }));
}

TEST_F(LaneSensorTest, LaneAreaReportsEnteringThenEveryStepAndLeavingToItsHandlerOnly) {
    content::BuiltCourse road = Road();
    CarLineAreaCollider* lane = road.lanes[0];
    lane->actionEnter_Car.Add([this](CarLineType t) { bus.Add(std::string("enter:") + Name(t)); });
    lane->actionExit_Car.Add([this] { bus.Add("exit"); });
    TestCar car = TestCar::Build({30, 0, 0});
    car.root->AddComponent<CarPosMsg>();
    rt.Step();

    car.Place({1, 0, -30});  // beside the divider
    rt.Step();
    EXPECT_EQ(bus.Take(), (Lines{"enter:Center", "CarInLoadArea(Lane,Center)"}));
    rt.Step();  // the first report makes the lane current
    EXPECT_EQ(bus.Take(), (Lines{"CarAtLoadArea(Lane,Center)", "CarModeflyLine(Center)"}));
    rt.Frame(40000);  // two physics steps in one frame: one report each
    EXPECT_EQ(bus.Take(), (Lines{"CarAtLoadArea(Lane,Center)", "CarAtLoadArea(Lane,Center)"}));

    car.Place({31, 0, -30});
    rt.Step();
    EXPECT_EQ(bus.Take(), (Lines{"exit"}));
}

TEST_F(LaneSensorTest, LineStripTracksContactAndReportsLeavingStepReportFirst) {
    Road();
    TestCar car = TestCar::Build({30, 0, 0});
    auto* pos = car.root->AddComponent<CarPosMsg>();
    rt.Step();

    car.Place({0, 0, -30});
    rt.Step();
    EXPECT_EQ(bus.Take(),
              (Lines{"CarInLoadArea(Lane,Center)", "CarAtRoadLine_First(True,OneToTwe)"}));
    EXPECT_FALSE(pos->isCrimping);  // contact is tracked from the step reports
    rt.Step();
    EXPECT_TRUE(pos->isCrimping);
    EXPECT_EQ(pos->lineType, RoadLineType::OneToTwe);
    Lines heard = bus.Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "CarAtRoadLine(True,OneToTwe)"), 1);

    car.Place({30, 0, -30});
    rt.Step();
    EXPECT_EQ(bus.Take(),
              (Lines{"CarAtRoadLine(False,OneToTwe)", "CarAtRoadLine_First(False,OneToTwe)"}));
    EXPECT_FALSE(pos->isCrimping);
    EXPECT_EQ(pos->lineType, RoadLineType::None);
}
