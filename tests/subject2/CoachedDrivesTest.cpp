// The coached hill start, right-angle turn and S-curve driven by a scripted learner that acts
// only on the coach's prompts, at the moment each names (its car mark over its floor line),
// through the real cockpit, with the same item's exam judge switched on beside the coach:
// the judge passes with 100 and its completion clip, and driving on reaches the end panel.

#include <string>

#include "KeErCoachKit.h"
#include "engine/audio/AudioSource.h"
#include "game/subject2/Z_Teacher_KeEr_BPQB.h"
#include "game/subject2/Z_Teacher_KeEr_QXZW.h"
#include "game/subject2/Z_Teacher_KeEr_ZJZW.h"

using namespace keertest;

namespace {

using MarkField = engine::Ref<GameObject> KeEr_MarkPos::*;

// A frame's (x, z) of a world point, and of a floor line's first strip end.
Vector2 At(const content::CourseFrame& f, Vector3 p) {
    return LocalOf(f, p);
}

struct CoachedRun {
    KeErCoachRig& rig;
    int item;
    KeErDriver d;
    KeErExamFrame* judge;
    content::CourseFrame frame;

    CoachedRun(KeErCoachRig& r, int k)
        : rig(r), item(k), d(r), judge(r.Judge(k)), frame(r.Item(k).frame) {
        if (k == 0) frame.mirror = false;  // the hill keeps its edge on the right
    }
    bool Shows(std::string_view prompt) const { return rig.Hint() == prompt; }
    // The straight path for the rear axle that keeps `mark` over a straight floor line.
    Path Keeping(MarkField mark, const content::MarkPlan& line, float length) {
        const Vector2 m = At(frame, rig.MarkAt(mark)), rear = At(frame, d.Rear());
        const Vector2 a = At(frame, line.strips.front().from);
        Path path;
        Path::Pen pen{frame, path, a.x - (m.x - rear.x), rear.y, 0};
        pen.Put();
        pen.Straight(length);
        return path;
    }
    // Along the frame's z: how far `mark` is past the line across the road.
    float Past(MarkField mark, const content::MarkPlan& line) {
        return At(frame, rig.MarkAt(mark)).y - At(frame, line.strips.front().from).y;
    }
    // Once the judge has frozen play at its result, play on to the coach's end.
    void DriveOnToTheEnd(const Path& path) {
        ASSERT_TRUE(judge->ended());
        EXPECT_EQ(judge->score, 100);
        EXPECT_TRUE(judge->demeritStrList.empty()) << judge->demeritStrList.front();
        EXPECT_EQ(rig.ExamObject(item)->GetComponent<AudioSource>()->clip(), judge->stopClip);
        EXPECT_FALSE(rig.EndShown());
        Time::SetTimeScale(1);
        d.Follow(path, 1, [&] { return rig.EndShown(); });
        EXPECT_TRUE(rig.EndShown());
        EXPECT_EQ(Time::timeScale(), 0);
    }
};

UI_Panel_Control* Hud(KeErCoachRig& rig) {
    return rig.Hud();
}

struct Car {
    bool isC1;
    const char* name;
};
const Car kCars[] = {{true, "manual"}, {false, "automatic"}};

}  // namespace

TEST(CoachedDrives, HillStartOnThePromptsPassesAndReachesTheEnd) {
    for (const Car c : kCars) {
        SCOPED_TRACE(c.name);
        KeErCoachRig rig;
        rig.OpenCoached(0, c.isC1);
        CoachedRun run(rig, 0);
        KeErDriver& d = run.d;
        const auto& prompts = Z_Teacher_KeEr_BPQB::kPrompts;
        const auto& wiperLine = rig.FloorLine(0, "floot_line_1");
        const auto& mirrorLine = rig.FloorLine(0, "floot_line_2");
        ASSERT_TRUE(run.Shows(prompts[0]));

        // Prompt 0: the wiper's top over the edge line; moving off in first gear.
        const Path path = run.Keeping(&KeEr_MarkPos::mark_yugua_L, wiperLine, 80);
        d.Go(CarGears::One);
        d.Follow(path, 1, [&] { return run.Shows(prompts[1]); });
        ASSERT_TRUE(run.Shows(prompts[1]));
        EXPECT_LT(DistanceTo(wiperLine, rig.MarkAt(&KeEr_MarkPos::mark_yugua_L)), 0.05f);

        // Prompt 1: as the mirror's lower edge has just passed the line: brake, neutral, hand
        // brake.
        d.Follow(path, 1, [&] { return run.Past(&KeEr_MarkPos::line_grass_L, mirrorLine) >= 0; });
        EXPECT_LT(run.Past(&KeEr_MarkPos::line_grass_L, mirrorLine), 0.05f);
        // The automatic car creeps up a slope whatever its brake slider says: its hand brake
        // holds it, in D.
        if (d.manual()) {
            d.StopWithBrake();
            d.Gear(CarGears::N);
            d.HandBrake(true);
        } else {
            d.BrakeDown();
            d.HandBrake(true);
            RunUntil(
                rig, [&] { return d.Speed() == 0; }, 2);
        }
        d.BrakeUp();
        EXPECT_EQ(d.Speed(), 0);

        // Prompt 2 came as the car stopped: hand brake off, first gear, clutch up.
        ASSERT_TRUE(run.Shows(prompts[2]));
        d.Seconds(1.0);
        if (d.manual()) d.Pedal(0);
        d.Gear(d.manual() ? CarGears::One : CarGears::D);
        d.HandBrake(false);
        d.Pedal(1);
        d.Follow(path, 1, [&] { return run.judge->ended(); });
        run.DriveOnToTheEnd(path);
        EXPECT_TRUE(rig.log.Contains("ComeInArea1"));
        EXPECT_TRUE(rig.log.Contains("ComeInArea2"));
        EXPECT_TRUE(rig.log.Contains("ComeInArea3"));
        EXPECT_EQ(rig.Hint(), prompts[2]);
    }
}

TEST(CoachedDrives, RightAngleTurnOnThePromptsPassesAndReachesTheEnd) {
    for (const Car c : kCars) {
        SCOPED_TRACE(c.name);
        KeErCoachRig rig;
        rig.OpenCoached(1, c.isC1);
        CoachedRun run(rig, 1);
        KeErDriver& d = run.d;
        const auto& prompts = Z_Teacher_KeEr_ZJZW::kPrompts;
        const auto& wiperLine = rig.FloorLine(1, "floot_line_1");
        const auto& lockLine = rig.FloorLine(1, "floot_line_2");
        const auto& parallelLine = rig.FloorLine(1, "floot_line_3");
        ASSERT_TRUE(run.Shows(prompts[0]));

        // Prompt 0: left signal, the wiper's top over the line.
        d.Signal(-1);
        const Path in = run.Keeping(&KeEr_MarkPos::mark_yugua_L, wiperLine, 40);
        d.Go(CarGears::One);
        d.Follow(in, 1, [&] { return run.Shows(prompts[1]); });
        ASSERT_TRUE(run.Shows(prompts[1]));
        EXPECT_LT(DistanceTo(wiperLine, rig.MarkAt(&KeEr_MarkPos::mark_yugua_L)), 0.05f);

        // Prompt 1: full left lock once the bonnet's corner covers the line.
        d.Follow(in, 1, [&] { return run.Past(&KeEr_MarkPos::mark_front_L, lockLine) >= 0; });
        EXPECT_LT(DistanceTo(lockLine, rig.MarkAt(&KeEr_MarkPos::mark_front_L)), 0.05f);
        d.Wheel(-Hud(rig)->uI_SteeringWheel->limitAngle, 0.3f);

        // Prompt 2: straighten as the corner is about to run parallel to the exit leg.
        const Vector3 exitWay = run.frame.Right() * -1.0f;
        constexpr float kAboutParallel = 0.995f;  // within about 6 degrees
        ASSERT_TRUE(RunUntil(
            rig,
            [&] {
                return run.Shows(prompts[2]) &&
                       Vector3::Dot(d.Car()->transform()->forward(), exitWay) >= kAboutParallel;
            },
            30));
        // By eye: the corner within the line's width and a little.
        EXPECT_LT(DistanceTo(parallelLine, rig.MarkAt(&KeEr_MarkPos::mark_front_L)), 0.3f);
        d.Wheel(0, 0.3f);
        Path out;
        {
            const Vector2 rear = At(run.frame, d.Rear());
            Path::Pen pen{run.frame, out, rear.x, rear.y, -90};
            pen.Put();
            pen.Straight(30);
        }
        d.Follow(out, 1, [&] { return run.judge->ended(); });
        run.DriveOnToTheEnd(out);
        EXPECT_EQ(rig.Hint(), prompts[2]);
    }
}

TEST(CoachedDrives, SCurveOnThePromptsPassesAndReachesTheEnd) {
    for (const Car c : kCars) {
        SCOPED_TRACE(c.name);
        KeErCoachRig rig;
        rig.OpenCoached(2, c.isC1);
        CoachedRun run(rig, 2);
        KeErDriver& d = run.d;
        const auto& prompts = Z_Teacher_KeEr_QXZW::kPrompts;
        const auto& centreLine = rig.FloorLine(2, "floot_line_1");
        const auto& firstBend = rig.FloorLine(2, "floot_line_2");
        const auto& secondBend = rig.FloorLine(2, "floot_line_3");
        ASSERT_TRUE(run.Shows(prompts[0]));

        // Prompt 0: the steering wheel's centre over the centre line; then each bend keeps its
        // mark on its line, the learner's fine steering following the curve's middle.
        const content::GroundCar car = CarOf(rig.Info().carNumb);
        const Path path = SCurvePath(rig.Item(2), car, content::TestGroundDesc().sCurve, d.Rear());
        // Where the plan's bends begin and end among its points.
        const content::TestGroundDesc::SCurve sc = content::TestGroundDesc().sCurve;
        const float rc = (sc.innerRadius + sc.outerRadius) * 0.5f, straight = 1.5f * car.length;
        const auto count = [](float length) {
            return static_cast<size_t>(std::max(1.0f, length / Path::Pen::kStep));
        };
        const size_t bend1 = 1 + count(straight - At(run.frame, d.Rear()).y);
        const size_t bend2 = bend1 + count(sc.arc * Mathf::Deg2Rad * rc);
        const size_t bendEnd = bend2 + (bend2 - bend1);
        const size_t settle = (bend2 - bend1) / 8;  // the pursuit's entry into a bend
        auto nearest = [&] {
            size_t best = 0;
            float d2 = 1e9f;
            const Vector3 rear = d.Rear();
            for (size_t i = 0; i < path.pts.size(); ++i) {
                const Vector3 v = path.pts[i] - rear;
                const float q = v.x * v.x + v.z * v.z;
                if (q < d2) d2 = q, best = i;
            }
            return best;
        };
        d.lookahead = 0.8f;  // fine steering: a short look ahead cuts the bends least
        d.Go(CarGears::One);
        float onCentre = 0, onFirst = 0, onSecond = 0;
        bool turnedAtLine = false;
        d.Follow(path, 1, [&] {
            const Vector3 steer = rig.MarkAt(&KeEr_MarkPos::mark_steer);
            const Vector3 corner = rig.MarkAt(&KeEr_MarkPos::mark_front_L);
            const Vector3 wiper = rig.MarkAt(&KeEr_MarkPos::mark_yugua_L);
            const size_t at = nearest();
            const float steerZ = At(run.frame, steer).y;
            if (run.Shows(prompts[0]) && steerZ >= 0 && steerZ <= straight)
                onCentre = std::max(onCentre, DistanceTo(centreLine, steer));
            // The lock begins where the corner reaches the first bend's line.
            if (!turnedAtLine && at >= bend1) {
                turnedAtLine = true;
                EXPECT_TRUE(run.Shows(prompts[1]));
                EXPECT_LT(DistanceTo(firstBend, corner), 0.2f);
            }
            if (at >= bend1 + settle && at < bend2)
                onFirst = std::max(onFirst, DistanceTo(firstBend, corner));
            if (at >= bend2 + settle && at < bendEnd) {
                EXPECT_TRUE(run.Shows(prompts[3]));
                onSecond = std::max(onSecond, DistanceTo(secondBend, wiper));
            }
            return run.judge->ended();
        });
        EXPECT_TRUE(turnedAtLine);
        EXPECT_LT(onCentre, 0.05f);
        EXPECT_LT(onFirst, 0.3f);
        EXPECT_LT(onSecond, 0.3f);
        run.DriveOnToTheEnd(path);
        EXPECT_TRUE(rig.log.Contains("ComeInArea4"));
    }
}
