// The Subject 2 all-five run driven whole by the scripted learner through the real cockpit on
// the built ground, on each course side: every item hands over to the next in order along the
// joining roads, and reverse parking, the last, shows the result; a fail on the way ends the
// run there with that item's own result.

#include <algorithm>
#include <string>
#include <vector>

#include "content/subject2/TestGround.h"
#include "content/subject2/TestGroundJson.h"
#include "engine/core/Assets.h"
#include "game/subject2/Z_Exam_QXZW.h"
#include "subject2/KeErParking.h"

using namespace keertest;

namespace {

// The road hands the car to the item's drive this far before the item, near where the item's
// own start pose stands, so that the drive can steer onto its line.
constexpr float kLead = 6.0f;
// Metres of road over which the car eases over to the item's line.
constexpr float kEase = 8.0f;

struct AllFiveRun {
    KeErExamRig rig;
    content::TestGroundDesc desc;
    std::vector<int> handOvers;  // the item active after each item ended

    explicit AllFiveRun(bool left) {
        std::string error;
        EXPECT_TRUE(
            content::LoadTestGround(engine::Assets::Require(content::kTestGroundFile), desc, error))
            << error;
        rig.Open(0, left, true, content::kDefaultCarModel, true);
    }
    int Active() const {
        int on = -1;
        for (int k = 0; k < 5; ++k)
            if (rig.ExamObject(k)->activeSelf()) on = on == -1 ? k : -2;
        return on;
    }
    // After item k ended: which item is on now.
    void Ended(int k) {
        EXPECT_TRUE(rig.Judge(k)->ended()) << k;
        handOvers.push_back(Active());
    }
    // Along the road from item k - 1's exit into item k, ending on the line x of the item.
    void Road(int k, float x = 0) {
        KeErDriver d(rig);
        const content::CourseFrame& exit = rig.Item(k - 1).exit;
        // From the car, or from the exit when the item ended past it.
        const float z = std::min(LocalOf(exit, d.Rear()).y, 0.0f);
        Path path;
        Path::Pen pen{exit, path, 0, z, 0};
        pen.Put();
        if (z < 0) pen.Straight(-z);
        for (const content::RoadStep& s : desc.roads[static_cast<size_t>(k)]) {
            if (s.kind == content::RoadStep::Kind::Straight) pen.Straight(s.value);
            if (s.kind == content::RoadStep::Kind::Left) pen.Turn(s.value, -90);
            if (s.kind == content::RoadStep::Kind::Right) pen.Turn(s.value, 90);
        }
        pen.Straight(kLead);
        // Eased over onto the line x the item's drive takes.
        const content::CourseFrame& next = rig.Item(k).frame;
        for (Vector3& p : path.pts) {
            const float t = std::clamp((LocalOf(next, p).y + kLead + kEase) / kEase, 0.0f, 1.0f);
            p = p + next.Right() * (x * t * t * (3 - 2 * t));
        }
        d.Go(CarGears::Twe);
        d.Follow(path, 1, [&] { return LocalOf(next, d.Rear()).y >= -kLead; });
        // Handed over standing, wheel straight, as at the item's own start.
        d.StopWithBrake();
        d.Wheel(0, 0.3f);
        d.BrakeUp();
    }
    // All five in order; `curve` drives the S-curve.
    void Drive(const TurnDrive& curve) {
        HillRun(rig).Run({});
        Ended(0);
        Road(1, RightAnglePlan::For(CarOf(rig.Info().carNumb)).xa);
        DriveTurn(rig, 1, {2});
        Ended(1);
        Road(2);
        DriveTurn(rig, 2, curve);
        Ended(2);
        if (Time::timeScale() == 0) return;
        Road(3);
        BayRun(rig).Run({});
        Ended(3);
        Road(4);
        GarageRun(rig).Run({});
        Ended(4);
    }
};

}  // namespace

TEST(KeErAllFive, EachSideRunsThroughTheItemsInOrderToTheReverseParkingResult) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        AllFiveRun run(left);
        run.Drive({2});
        // Each item's end switches the next one on; the last shows the result.
        EXPECT_EQ(run.handOvers, (std::vector<int>{1, 2, 3, 4, 4}));
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(run.rig.Judge(k)->demeritStrList.empty()) << k;
        EXPECT_EQ(run.rig.Judge(4)->score, 100);
        EXPECT_TRUE(run.rig.Panel()->gameObject()->activeSelf());
        EXPECT_TRUE(run.rig.Panel()->bg_win->activeSelf());
        EXPECT_EQ(run.rig.Panel()->text_scoreNumb->text(), "100");
        EXPECT_EQ(Time::timeScale(), 0);
    }
}

TEST(KeErAllFive, AFailInTheSCurveEndsTheRunWithItsOwnResult) {
    AllFiveRun run(true);
    // Wheels over the curve's outer line.
    run.Drive({2, 1.3f});
    EXPECT_EQ(run.handOvers, (std::vector<int>{1, 2, 2}));
    KeErExamFrame* curve = run.rig.Judge(2);
    EXPECT_EQ(curve->demeritStrList,
              (std::vector<std::string>{curve->rules[Z_Exam_QXZW::kLineRule]}));
    EXPECT_EQ(curve->score, 0);
    EXPECT_FALSE(run.rig.Judge(3)->ended());
    EXPECT_TRUE(run.rig.Panel()->gameObject()->activeSelf());
    EXPECT_TRUE(run.rig.Panel()->bg_lost->activeSelf());
    EXPECT_EQ(run.rig.Panel()->text_scoreNumb->text(), "0");
    EXPECT_EQ(Time::timeScale(), 0);
}
