// The lane tracker on the car: which lane area it counts the car in, and where in it.

#include <algorithm>
#include <cmath>

#include "CourseTestKit.h"
#include "content/course/CourseBuilder.h"
#include "game/course/CarLineAreaCollider.h"
#include "game/course/CarPosMsg.h"

using namespace coursetest;

namespace {

struct CarPosMsgTest : CourseTest {
    content::BuiltCourse road;
    TestCar car;
    CarPosMsg* pos = nullptr;

    // A road along +Z: lane A (Center) centred on x = 0 and lane B (Right) on x = 3.5, each
    // 3.5 m wide, and a crossing over both at z = 30.
    void SetUp() override {
        CourseTest::SetUp();
        content::CourseDesc d;
        d.lanes.push_back({"A", CarLineType::Center, {0, 0, -50}, {0, 0, 50}});
        d.lanes.push_back({"B", CarLineType::Right, {3.5f, 0, -50}, {3.5f, 0, 50}});
        d.lanes.push_back({"Cross", CarLineType::Crossing, {-2, 0, 30}, {6, 0, 30}, 4});
        road = content::BuildCourse(d);
        car = TestCar::Build({30, 0, 0});
        pos = car.root->AddComponent<CarPosMsg>();
    }

    // Puts the car there and lets the sensors and the tracker settle.
    void DriveTo(float x, float z, float yaw = 0) {
        car.Place({x, 0, z}, yaw);
        rt.RunFrames(3);
    }
    Transform* Area(int i) const { return road.lanes[static_cast<size_t>(i)]->transform(); }
};

}  // namespace

TEST_F(CarPosMsgTest, StartsWithoutAreaReadingTheFirstValues) {
    rt.RunFrames(3);
    EXPECT_EQ(pos->currentArea.get(), nullptr);
    EXPECT_EQ(pos->carLineType, CarLineType::Left);
    EXPECT_EQ(pos->carLinePos, CarLinePos::Left);
    EXPECT_EQ(pos->carDirect, CarDirect::Positive);
    EXPECT_EQ(pos->lineType, RoadLineType::DoubleYellow);
    EXPECT_FALSE(pos->isCrimping);
    EXPECT_EQ(pos->distance, 0);
}

TEST_F(CarPosMsgTest, LateralPositionAndHeadingInTheLane) {
    struct Case {
        float x, yaw;
        CarLinePos side;
        CarDirect direct;
    };
    // Lane A's right axis points against the direction of travel (+Z), so its forward side
    // is the driver's right.
    const Case cases[] = {
        {0.15f, 0, CarLinePos::Center, CarDirect::Positive},
        {-0.15f, 0, CarLinePos::Center, CarDirect::Positive},
        {0.25f, 0, CarLinePos::Right, CarDirect::Positive},
        {-0.25f, 0, CarLinePos::Left, CarDirect::Positive},
        {0.25f, 180, CarLinePos::Right, CarDirect::Negative},
        {0.5f, 60, CarLinePos::Right, CarDirect::Positive},
        {0.5f, 120, CarLinePos::Right, CarDirect::Negative},
    };
    for (const Case& c : cases) {
        DriveTo(c.x, 10, c.yaw);
        ASSERT_EQ(pos->currentArea.get(), Area(0)) << c.x;
        EXPECT_EQ(pos->carLinePos, c.side) << c.x << " " << c.yaw;
        EXPECT_EQ(pos->carDirect, c.direct) << c.x << " " << c.yaw;
        EXPECT_NEAR(pos->length, std::fabs(c.x), 1e-4f) << c.x;
        EXPECT_NEAR(pos->distance, std::sqrt(c.x * c.x + 100), 1e-4f) << c.x;
        EXPECT_EQ(pos->angle<0, c.x> 0) << c.x;  // negative on the area's forward side
        EXPECT_LE(pos->returnAngle, 90);
    }
}

TEST_F(CarPosMsgTest, StraddlingTwoLanesTheNearerCentreLineWins) {
    struct Case {
        const char* name;
        float fromX;  // where the car was counted first
        float x;      // straddling position
        int expected;
    };
    const Case cases[] = {
        {"nearer lane takes over", 3.5f, 1.5f, 0},  // B 2.0 m away, A 1.5 m
        {"nearer lane stays", 0, 1.5f, 0},
        {"tie keeps A", 0, 1.75f, 0},
        {"tie keeps B", 3.5f, 1.75f, 1},
    };
    for (const Case& c : cases) {
        DriveTo(40, 10);  // off the road: the tracker keeps its last area
        DriveTo(c.fromX, 10);
        ASSERT_EQ(pos->currentArea.get(), Area(c.fromX == 0 ? 0 : 1)) << c.name;
        bus.Take();
        DriveTo(c.x, 10);
        EXPECT_EQ(pos->currentArea.get(), Area(c.expected)) << c.name;
        EXPECT_EQ(pos->carLineType, c.expected == 0 ? CarLineType::Center : CarLineType::Right)
            << c.name;
        EXPECT_NEAR(pos->length, std::fabs(c.x - (c.expected == 0 ? 0 : 3.5f)), 1e-4f) << c.name;
        // Every report of the other area raises the kind that is current.
        bus.Take();
        rt.Step();
        Lines heard = bus.Take();
        const std::string other =
            c.expected == 0 ? "CarAtLoadArea(B,Right)" : "CarAtLoadArea(A,Center)";
        const std::string current = c.expected == 0 ? "Center" : "Right";
        auto it = std::find(heard.begin(), heard.end(), other);
        ASSERT_NE(it, heard.end()) << c.name;
        ASSERT_NE(it + 1, heard.end()) << c.name;
        EXPECT_EQ(*(it + 1), "CarModeflyLine(" + current + ")") << c.name;
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "CarModeflyLine(" + current + ")"), 1);
    }
}

TEST_F(CarPosMsgTest, CrossingTakesOverAtItsFirstReport) {
    DriveTo(0, 10);
    car.Place({0, 0, 28});  // the car's front over the crossing, its body still in lane A
    rt.Step();              // enters
    EXPECT_EQ(pos->currentArea.get(), Area(0));
    bus.Take();
    rt.Step();
    EXPECT_EQ(pos->currentArea.get(), Area(2));
    EXPECT_EQ(pos->carLineType, CarLineType::Crossing);
    EXPECT_EQ(bus.Take(), (Lines{"CarAtLoadArea(A,Center)", "CarAtLoadArea(Cross,Crossing)",
                                 "CarModeflyLine(Crossing)"}));
}

TEST_F(CarPosMsgTest, SwitchedOffAndOnAgainItTracksAgain) {
    DriveTo(0, 10);
    pos->SetEnabled(false);
    EXPECT_EQ(SingletonBase<EventCenter>::Instance().ListenerCount(EventName::CarAtLoadArea), 1u);
    DriveTo(3.5f, 10);
    EXPECT_EQ(pos->currentArea.get(), Area(0));  // not listening meanwhile
    pos->SetEnabled(true);
    DriveTo(3.5f, 10);
    EXPECT_EQ(pos->currentArea.get(), Area(1));
    EXPECT_EQ(pos->carLinePos, CarLinePos::Center);
}
