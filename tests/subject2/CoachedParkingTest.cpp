// The coached parallel and reverse parking driven by a scripted learner that acts only on the
// coach's prompts, at the moment each names (its car mark over its floor line, its wheel in
// its area, the steering wheel's lock and centre, the hand-brake waits), through the real
// cockpit, with the same item's exam judge switched on beside the coach. Where a prompt names
// a mirror view the learner acts at the moment the drive plans for it, and the course point
// then shows inside that step's outline on the mirror picture. The judge passes with 100 and
// its completion clip; driving on reaches the end panel.

#include <cmath>
#include <string>

#include "KeErCoachKit.h"
#include "KeErParking.h"
#include "engine/audio/AudioSource.h"
#include "game/subject2/Z_Teacher_KeEr_CFTC.h"
#include "game/subject2/Z_Teacher_KeEr_DCRK.h"

using namespace keertest;

namespace {

using C = KeErTeacherFrame::CarMark;

struct CoachedParker : ParkingLearner {
    KeErCoachRig& rig;
    int item;

    CoachedParker(KeErCoachRig& r, int k) : ParkingLearner(r, k), rig(r), item(k) {
        rig.DefaultMirrors();
    }
    bool Shows(std::string_view prompt) const { return rig.Hint() == prompt; }
    Vector2 WheelAt(const char* tag) const {
        return LocalOf(frame, d.Car()->transform()->Find(tag)->position());
    }
    // How far a point of the car stands from a floor line now.
    float Off(const char* line, Vector3 p) const {
        return DistanceTo(rig.FloorLine(item, line), p);
    }
    Vector3 MarkWorld(C m) const { return rig.CoachMarkAt(m); }
    Vector3 WheelWorld(const char* tag) const {
        return d.Car()->transform()->Find(tag)->position();
    }
    // The learner's own actions, the automatic car's in its terms: first gear is D, reverse R.
    void FirstGear(float pedal = kManoeuvre) {
        if (d.manual()) {
            d.Pedal(0);
            d.Gear(CarGears::One);
            d.HandBrake(false);
            d.BrakeUp();
        } else {
            d.Gear(CarGears::D);
            d.HandBrake(false);
        }
        Roll(pedal);
    }
    // Rolls until the heading has turned to `heading` (the item's sense), then stops to turn
    // the wheel at a standstill.
    void TurnTo(float heading, float pedal = kManoeuvre) {
        const bool down = std::remainder(heading - Heading(), 360.0f) < 0;
        RollUntil(
            [&] {
                const float left = std::remainder(heading - Heading(), 360.0f);
                return down ? left >= -kBrakeDegrees : left <= kBrakeDegrees;
            },
            pedal);
        QuickStop();
    }
    static constexpr float kBrakeDegrees = 0.5f;
    // A stop the prompt asks for, then the hand brake.
    void StopAndHandBrake() {
        if (d.manual()) {
            d.StopWithBrake();
            d.HandBrake(true);
            d.BrakeUp();
        } else {
            d.HandBrake(true);
            d.WaitStanding();
            d.Pedal(0);
        }
        d.Frames(3);
    }
    // Rolls until `done`, riding out the play held while a prompt is spoken.
    void RollUntil(const std::function<bool()>& done, float pedal = kManoeuvre) {
        Roll(pedal);
        for (int i = 0; i < 4 && !Ended(); ++i) {
            RunUntil(
                rig, [&] { return Ended() || done(); }, 60);
            if (Time::timeScale() > 0) return;
            while (Time::timeScale() == 0 && !Ended())
                rig.rt.Step();
        }
    }
    // Once the judge has ended: its result, then play resumed for the rest of the coaching.
    bool judged = false;
    void ResumeAfterTheJudge() {
        if (judged || !judge->ended()) return;
        judged = true;
        EXPECT_EQ(judge->score, 100);
        for (const std::string& t : judge->demeritStrList)
            ADD_FAILURE() << t;
        EXPECT_EQ(rig.ExamObject(item)->GetComponent<AudioSource>()->clip(), judge->stopClip);
        EXPECT_FALSE(rig.EndShown());
        Time::SetTimeScale(1);
        watchJudge = false;
    }
    // The step's course point inside its outline on the mirror picture, now.
    void SeesInMirror(int n) {
        const std::string mark = "ui_mark_" + std::to_string(n);
        SCOPED_TRACE(mark);
        const content::MarkPlan& plan = rig.FloorLine(item, mark);
        ASSERT_TRUE(plan.sight);
        EXPECT_TRUE(rig.Outlines(item, n, plan.sight->point));
    }
};

// The steering wheel back a touch past the centre: the centre crossing is what the wheel
// reports.
constexpr float kPastCentre = -10;

void ParallelOnThePrompts(KeErCoachRig& rig) {
    CoachedParker l(rig, 3);
    KeErDriver& d = l.d;
    const auto& p = Z_Teacher_KeEr_CFTC::kPrompts;
    const content::ParallelItem::Park plan =
        content::ParallelItem::PlanPark(l.car, content::TestGroundDesc().lineWidth);
    const auto layout =
        content::ParallelItem::LayoutFor(l.car, content::TestGroundDesc().lineWidth);
    ASSERT_TRUE(l.Shows(p[0]));

    // 0, 1: along the lane, the wiper's top over the first line; the stop as the bay's front
    // corner shows in the right mirror.
    l.LaneTo(plan.stop.x, plan.stop.z, CarGears::One);
    EXPECT_TRUE(l.Shows(p[1]));
    EXPECT_LT(l.Off("floot_line_1", l.MarkWorld(C::mark_yugua_L)), 0.1f);
    l.SeesInMirror(1);
    l.StopAndHandBrake();
    ASSERT_TRUE(l.Shows(p[2]));

    // 2: reverse; full right lock as the rear-right wheel comes level with the corner.
    l.Into(true, 0);
    l.RollTo(plan.turn.z, false, true);
    l.QuickStop();
    EXPECT_LT(l.Off("floot_line_3", l.WheelWorld("wheel_B_R")), 0.15f);
    l.WheelTo(540);
    ASSERT_TRUE(l.Shows(p[3]));

    // 3: straighten as the bay's inner corner comes into the left mirror.
    l.Roll();
    l.TurnTo(-plan.angle);
    l.SeesInMirror(2);
    l.WheelTo(kPastCentre);
    ASSERT_TRUE(l.Shows(p[4]));

    // 4: full left lock as the rear-left wheel meets the dashed line.
    const float line = layout.xShared + layout.lw * 0.5f;
    l.RollUntil([&] { return l.WheelAt("wheel_B_L").x >= line; });
    l.QuickStop();
    EXPECT_LT(l.Off("floot_line_1", l.WheelWorld("wheel_B_L")), 0.15f);
    l.SeesInMirror(3);
    l.WheelTo(-540);

    // 5: the prompt comes on the way in and holds play while it is spoken; stop once parallel,
    // the wheel left at full left lock.
    l.RollUntil([&] { return l.Heading() >= -CoachedParker::kBrakeDegrees; });
    EXPECT_TRUE(l.Shows(p[5]));
    EXPECT_LT(l.Off("floot_line_4", l.MarkWorld(C::line_car_L)), 0.2f);
    l.StopAndHandBrake();
    ASSERT_TRUE(l.Shows(p[6]));

    // 6: first gear, the left signal, out on full left lock.
    d.Signal(-1);
    l.FirstGear();
    // 7: the wiper's top over the last line: straighten, then one turn right, on out.
    l.RollUntil([&] {
        return l.Shows(p[7]) && l.Off("floot_line_5", l.MarkWorld(C::mark_yugua_L)) < 0.1f;
    });
    EXPECT_TRUE(l.Shows(p[7]));
    l.WheelTo(360);
    l.RollTurning(-l.Heading(), 0);
    l.LaneTo(l.Local().x, l.Local().y + 30, CarGears::One);
    l.ResumeAfterTheJudge();
    l.LaneTo(l.Local().x, l.Local().y + 30, CarGears::One);
    EXPECT_TRUE(l.judged);
}

void GarageOnThePrompts(KeErCoachRig& rig) {
    CoachedParker l(rig, 4);
    KeErDriver& d = l.d;
    const auto& p = Z_Teacher_KeEr_DCRK::kPrompts;
    const content::GarageItem::Park plan =
        content::GarageItem::PlanPark(l.car, content::TestGroundDesc());
    // The automatic car creeps fast backwards; the manual car's first gear is quick forwards.
    const float slow = d.manual() ? ParkingLearner::kManoeuvre : 0.5f;
    const float outPedal = d.manual() ? 0.5f : ParkingLearner::kManoeuvre;
    ASSERT_TRUE(l.Shows(p[0]));
    // Into the garage from a stop in the lane: back to the turn, full lock through 90 degrees
    // (the corner watched on the way, the back corner as it ends), straight back to parked.
    auto backIn = [&](const content::PlanPose& turn, const content::PlanPose& watched,
                      bool fromEast, int cornerStep, int endStep, int cornerMark, int backMark) {
        l.WheelTo(0);
        l.Into(true, 0);
        l.RollTo(turn.z, false, fromEast, slow);
        l.QuickStop();
        EXPECT_LT(l.Off(fromEast ? "floot_line_2" : "floot_line_6", l.MarkWorld(C::line_grass_L)),
                  0.15f);
        l.WheelTo(fromEast ? 540 : -540);
        const float start = l.Heading();
        auto turned = [&] { return std::fabs(std::remainder(l.Heading() - start, 360.0f)); };
        const float watch = std::fabs(std::remainder(watched.heading - turn.heading, 360.0f));
        l.RollUntil([&] { return turned() >= watch; }, slow);
        EXPECT_TRUE(l.Shows(p[static_cast<size_t>(cornerStep)]));
        l.SeesInMirror(cornerMark);
        // Straightened on the move: a stop in the garage's mouth would be judged as parked.
        l.RollTurning(std::remainder(-90 - l.Heading(), 360.0f), 0, slow);
        EXPECT_TRUE(l.Shows(p[static_cast<size_t>(endStep)]));
        l.SeesInMirror(backMark);
        Path axis;
        Path::Pen{l.frame, axis, l.Local().x, plan.parked.z, 90}.Straight(plan.parked.x -
                                                                          l.Local().x + 5);
        l.Roll(slow);
        d.Follow(axis, -1, [&] {
            return l.Ended() || l.Local().x >= plan.parked.x - ParkingLearner::kReach;
        });
        EXPECT_TRUE(l.Shows(p[static_cast<size_t>(endStep + 1)]));
        EXPECT_LT(l.Off("floot_line_4", l.MarkWorld(C::line_grass_L)), 0.15f);
        l.StopAndHandBrake();
    };
    // Out of the garage: forward until the car's head is over the line, full lock through
    // 90 degrees into the lane.
    auto driveOut = [&](bool west) {
        l.WheelTo(0);
        l.FirstGear(0);
        l.RollTo(plan.outLock.x, true, true);
        l.QuickStop();
        EXPECT_LT(l.Off("floot_line_5", l.MarkWorld(C::line_carHead)), 0.15f);
        l.WheelTo(west ? -540 : 540);
        l.RollTurning(std::remainder((west ? 180.0f : 0.0f) - l.Heading(), 360.0f), 0, outPedal);
    };

    // 0, 1: along the lane, the mirror's lower edge over the first line; the stop with the
    // mirror's mark over the second.
    l.LaneTo(plan.stop.x, plan.stop.z, CarGears::One);
    EXPECT_TRUE(l.Shows(p[1]));
    EXPECT_LT(l.Off("floot_line_1", l.MarkWorld(C::mark_grass_L)), 0.1f);
    EXPECT_LT(l.Off("floot_line_2", l.MarkWorld(C::mark_grass_L)), 0.1f);
    l.StopAndHandBrake();
    ASSERT_TRUE(l.Shows(p[2]));
    // 2 to 5: the first entry; 6: out west.
    backIn(plan.turn, plan.nearCorner, true, 3, 4, 1, 2);
    ASSERT_TRUE(l.Shows(p[6]));
    driveOut(true);
    // 7: on to the west stop.
    EXPECT_TRUE(l.Shows(p[7]));
    l.LaneTo(l.Local().x, plan.westStop.z, CarGears::One, true);
    EXPECT_LT(l.Off("floot_line_6", l.MarkWorld(C::mark_grass_L)), 0.1f);
    l.StopAndHandBrake();
    ASSERT_TRUE(l.Shows(p[8]));
    // 8 to 11: the second entry; 12, 13: out east and on.
    backIn(plan.westTurn, plan.westNearCorner, false, 9, 10, 3, 4);
    ASSERT_TRUE(l.Shows(p[12]));
    // The judge ends as the car comes out into the lane; the coaching goes on.
    driveOut(false);
    l.ResumeAfterTheJudge();
    l.RollTurning(-l.Heading(), 0);
    EXPECT_TRUE(l.Shows(p[13]));
    l.LaneTo(l.Local().x, l.Local().y + 30, CarGears::One);
    l.ResumeAfterTheJudge();
    l.LaneTo(l.Local().x, l.Local().y + 30, CarGears::One);
    EXPECT_TRUE(l.judged);
}

}  // namespace

TEST(CoachedDrives, ParkingOnThePromptsPassesSeesEachMirrorMarkAndReachesTheEnd) {
    struct Case {
        int item;
        bool isC1;
        const char* name;
        void (*drive)(KeErCoachRig&);
    };
    const Case cases[] = {{3, true, "parallel, manual", ParallelOnThePrompts},
                          {3, false, "parallel, automatic", ParallelOnThePrompts},
                          {4, true, "reverse, manual", GarageOnThePrompts},
                          {4, false, "reverse, automatic", GarageOnThePrompts}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeErCoachRig rig;
        rig.OpenCoached(c.item, c.isC1);
        c.drive(rig);
        EXPECT_TRUE(rig.EndShown());
        EXPECT_EQ(Time::timeScale(), 0);
    }
}
