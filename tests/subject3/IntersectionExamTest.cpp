// The left-turn, straight-on and right-turn judges on the real course, sat by a scripted
// learner in a manual car through the real junction: a correct drive scores 100; each missing
// approach step reports its text when the car reaches the junction (both looks missing list
// the look text twice); a car on the wrong approach lane fails there with the course text
// alone; the way out is judged at the final area: too slow (rolling back) or reached before
// the lane-entry check opened, each with its text; and a red light at the check line ends the
// item with the exam overlay's own text.

#include <cmath>
#include <string>
#include <vector>

#include "game/subject3/IntersectionJudge.h"
#include "subject3/RoadDriveKit.h"

using namespace roaditemtest;

namespace {

const char* const kTexts[] = {"转弯车辆速度超过30km/s,扣100分", "不使用或错误使用转向灯,扣100分",
                              "不按规定减速或停车瞭望,扣100分",
                              "不观察左、右交通情况，转弯通过路口时未观察侧前方交通情况,扣100分",
                              "车辆偏离正确行驶路线,扣100分"};
enum Text { A = 0, B, C, D, E };
// The exam overlay's own text for a red light at the check line.
const std::string kRedLight =
    "不按交通信号灯、标志、标线或者交通警察指挥信号行驶(闯红灯了),扣100分";

std::string Joined(const std::vector<int>& texts) {
    std::string out;
    for (int t : texts)
        out += std::string(kTexts[t]) + "\n";
    return out;
}

struct Item {
    int number;
    const char* junction;
    const char* approach;
    // Before the stop line, where the learner waits for green.
    std::function<bool(Vector3)> atStop;
    int signal;  // the approach's signal: -1, 1, 0 none
    Vector3 start;
    std::vector<Vector3> path;
    Vector3 wrongLane;  // a start in the wrong approach lane
    int finalArea;
};

Item Left() {
    Item i{307, "J1",           "up", [](Vector3 p) { return p.x > -26; }, -1, P(-50, -1.75f),
           {},  P(-50, -5.25f), 3};
    // Wide of the centre line at the way out.
    i.path = {P(-50, -1.75f), P(-7.25f, -1.75f)};
    Arc(i.path, P(-7.25f, 8.25f), 10, 180, 90);
    i.path.push_back(P(2.75f, 16));
    i.path.push_back(P(1.75f, 30));
    i.path.push_back(P(1.75f, 80));
    return i;
}
Item Straight() {
    return {308,
            "J2",
            "up",
            [](Vector3 p) { return p.z > 227; },
            0,
            P(5.25f, 209),
            {P(5.25f, 209), P(5.25f, 242), P(5.75f, 258), P(5.75f, 340)},
            P(1.75f, 209),
            2};
}
Item Right() {
    Item i{315, "J1",          "left", [](Vector3 p) { return p.z < 26; }, 1, P(-8.75f, 55),
           {},  P(-5.25f, 55), 2};
    // Clear of the kerb's corner.
    i.path = {P(-8.75f, 55), P(-8.75f, 11.5f)};
    Arc(i.path, P(-15.25f, 11.5f), 6.5f, 90, 180);
    i.path.push_back(P(-30, 5.25f));
    i.path.push_back(P(-80, 5.25f));
    return i;
}

struct Drive {
    const char* name;
    bool signal = true, wrongSignal = false, brake = true, lookLeft = true, lookRight = true;
    bool wrongLane = false, backIntoArea1 = false, backIntoFinal = false, finalEarly = false;
    bool throughRed = false;
};

std::vector<int> Expected(const Item& item, const Drive& d) {
    std::vector<int> t;
    if (d.backIntoArea1) t.push_back(A);
    if (item.signal != 0 && (!d.signal || d.wrongSignal)) t.push_back(B);
    if (!d.brake) t.push_back(C);
    if (!d.lookLeft) t.push_back(D);
    if (!d.lookRight) t.push_back(D);
    if (d.wrongLane) t.push_back(E);
    if (d.backIntoFinal) t.push_back(A);
    if (d.finalEarly) t.push_back(E);
    return t;
}

// Sits `item` as `d` says; returns with the result shown.
void Sit(const Item& item, const Drive& d) {
    RoadItemRig rig(item.number, Mode::Exam,
                    RoadItemRig::Options{true, 1, false, [&](RoadItemRig& r) {
                                             if (d.wrongLane) r.Pose()->SetPosition(item.wrongLane);
                                         }});
    RoadDriver driver(rig);
    auto* judge = static_cast<IntersectionJudge*>(rig.Judge());
    driver.MoveOff();
    std::vector<Vector3> path = item.path;
    if (d.wrongLane) {
        const Vector3 off = item.wrongLane - item.start;
        for (Vector3& p : path)
            p = p + off;
    }
    driver.Follow(path);
    if (d.signal && item.signal != 0)
        driver.learner.Signal(d.wrongSignal ? -item.signal : item.signal);
    if (d.lookLeft) driver.learner.LookLeft();
    if (d.lookRight) driver.learner.LookRight();
    if (d.brake) driver.learner.TapBrake();
    if (d.throughRed) {
        // Held on the hand brake at the stop line until its light has just turned red.
        ASSERT_TRUE(driver.DriveUntil(item.atStop, 60, "the stop line"));
        TrafficLight* light = driver.GoverningLight(item.junction, item.approach);
        ASSERT_TRUE(light);
        UI_Handle* lever = rig.Hud()->uI_Power_Manual->handle.get();
        lever->OnClickBtn_ChangeState();
        ASSERT_TRUE(rig.RunUntil([&] { return light->currentType == TrafficLight::kYellow; }, 120,
                                 "yellow"));
        ASSERT_TRUE(
            rig.RunUntil([&] { return light->currentType == TrafficLight::kRed; }, 10, "red"));
        lever->OnClickBtn_ChangeState();
    } else if (!d.backIntoArea1) {
        ASSERT_TRUE(driver.StopForRed(item.junction, item.approach, item.atStop));
    } else {
        driver.learner.TapBrake(3);
        driver.follower->on = false;
        driver.AreaAhead(1, -4);
        driver.learner.Gear(5);
    }
    if (d.backIntoFinal || d.finalEarly) {
        ASSERT_TRUE(
            rig.RunUntil([&] { return !judge->isPart1 || rig.ResultShown(); }, 60, "stage 2"));
    }
    if (d.finalEarly) {
        // Reached within the check's first 2 s, or (the left turn) on the junction's crossing,
        // past the approach lane's end.
        const bool left = item.finalArea == 3;
        if (left) driver.AreaAhead(2, 15.5f);
        driver.AreaAhead(item.finalArea, left ? 16.5f : 4);
    }
    if (d.backIntoFinal) {
        ASSERT_TRUE(rig.RunUntil([&] { return judge->isCkeckLoad && judge->blStep[1][1]; }, 30,
                                 "the lane entry"));
        driver.learner.TapBrake(3);
        driver.follower->on = false;
        driver.AreaAhead(item.finalArea, -4);
        driver.learner.Gear(5);
    }
    driver.RunToResult(d.name);
    const std::vector<int> texts = Expected(item, d);
    EXPECT_EQ(rig.Score(), texts.empty() && !d.throughRed ? "100" : "0");
    EXPECT_EQ(rig.Deductions(), d.throughRed ? kRedLight : Joined(texts));
    EXPECT_TRUE(rig.Frozen());
    EXPECT_EQ(rig.log.errors().size(), 0u);
}

class IntersectionExam : public ::testing::TestWithParam<int> {};

Item ItemOf(int n) {
    return n == 307 ? Left() : n == 308 ? Straight() : Right();
}

}  // namespace

TEST_P(IntersectionExam, EachFaultReportsItsTextWhereItIsJudged) {
    const Item item = ItemOf(GetParam());
    std::vector<Drive> drives = {
        {"correct"},
        {"too fast (rolling back)", true, false, true, true, true, false, true},
        {"no brake", true, false, false},
        {"no left look", true, false, true, false},
        {"no look", true, false, true, false, false},
        {"wrong approach lane", true, false, true, true, true, true},
        {"way out rolling back", true, false, true, true, true, false, false, true},
        {"way out before the lane check", true, false, true, true, true, false, false, false, true},
        {"through the red light", true, false, true, true, true, false, false, false, false, true},
    };
    if (item.signal != 0) {
        drives.push_back({"no signal", false});
        drives.push_back({"the other signal", true, true});
    }
    for (const Drive& d : drives) {
        SCOPED_TRACE(d.name);
        Sit(item, d);
    }
}

INSTANTIATE_TEST_SUITE_P(Junctions, IntersectionExam, ::testing::Values(307, 308, 315),
                         [](const auto& info) { return "K" + std::to_string(info.param); });
