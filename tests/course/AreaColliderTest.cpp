// Check areas: which handlers each contact runs, in which order, for which tag.

#include <algorithm>
#include <memory>

#include "CourseTestKit.h"
#include "content/course/AreaBoxes.h"
#include "game/course/AreaCollider.h"
#include "game/course/AreaColliderPart.h"

using namespace coursetest;

namespace {

// Drives tagged car parts through box areas one physics step at a time and compares what the
// areas' handlers report with the exact lines expected. MakeArea or content::BuildArea creates an
// area, RecordAll hooks its handlers so that they write into the shared list `calls`, and
// LogIntoCalls can mix the log's lines into that same list. A test then places or moves the car,
// runs a step and checks the list, often clearing it between phases. Handlers have to be added
// before the car touches the area, since a contact is reported as it begins and staying inside
// reports nothing more.
struct AreaTest : CourseTest {
    Lines calls;

    // A box area standing on the ground at `at`, under a parent object named `parentName`
    // (none when empty).
    AreaCollider* MakeArea(const char* parentName, Vector3 at, Vector3 size, bool solid = false) {
        ConstructionBatch batch;
        Transform* parent = *parentName ? GameObject::Create(parentName)->transform() : nullptr;
        GameObject* go = GameObject::Create("Area1", parent);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        // The box is raised by half its height so that its bottom rests at `at`: a size.y of 2
        // puts the centre at 1 and the box spans 0 to 2.
        box->SetCenter({0, size.y / 2, 0});
        box->SetSize(size);
        box->SetIsTrigger(!solid);
        return go->AddComponent<AreaCollider>();
    }

    // Turns each handler call into one text line with its arguments, so that order, count and
    // arguments can be compared at once. The lambdas keep `this` and write into the fixture's
    // list, so the area may not fire after the fixture is gone.
    void RecordAll(AreaCollider* a) {
        a->actionEnter_Car.Add([this] { calls.push_back("Enter_Car"); });
        a->actionEnter_CarFront.Add([this] { calls.push_back("Enter_CarFront"); });
        a->actionEnter_Wheel_B_L.Add([this] { calls.push_back("Enter_Wheel_B_L"); });
        a->actionEnter_Wheel_B_R.Add([this] { calls.push_back("Enter_Wheel_B_R"); });
        a->actionEnter_Wheel_F_L.Add([this] { calls.push_back("Enter_Wheel_F_L"); });
        a->actionEnter_Wheel_F_R.Add([this] { calls.push_back("Enter_Wheel_F_R"); });
        a->actionEnter_Car_numb.Add([this](int i, bool left) {
            calls.push_back("Enter_Car_numb(" + std::to_string(i) + "," + FormatBool(left) + ")");
        });
        a->actionExit_Car.Add([this] { calls.push_back("Exit_Car"); });
        // The area handed to the handler is compared with the one being recorded, so a wrong
        // sender shows up as ",other)" in the expected lines.
        a->actionKeSan.Add([this, a](const std::string& tag, AreaCollider* area) {
            calls.push_back("KeSan(" + tag + (area == a ? ",this)" : ",other)"));
        });
        a->actionKeSan_WheelRight.Add([this](bool front, bool in) {
            calls.push_back("WheelRight(" + FormatBool(front) + "," + FormatBool(in) + ")");
        });
    }

    // Puts log lines into `calls` while alive, to see where they fall among the handlers.
    struct LogIntoCalls {
        Log::Sink previous;
        // The sink holds a reference to the list, so the list has to outlive this object. The sink
        // that was there before is kept and put back by the destructor, also when an ASSERT leaves
        // the test early.
        explicit LogIntoCalls(Lines& calls) {
            previous = Log::SetSink([&calls](LogLevel, std::string_view line) {
                calls.push_back("log:" + std::string(line));
            });
        }
        ~LogIntoCalls() { Log::SetSink(std::move(previous)); }
    };
};

}  // namespace

// For a trigger area each part runs KeSan first, then the log line with the part's name, then the
// handler for its tag. Right wheels add WheelRight after that, and the body adds the numbered
// handler. The mirror's tag has no handler of its own, so it stops after the log line.
TEST_F(AreaTest, TriggerVolumeRunsEachPartsStepsInOrder) {
    TestCar car = TestCar::Build({0, 0, -30});
    GameObject* mirror =
        TestCar::Part(car, "Mirror", "mirror", {1.0f, 1.0f, 0.8f}, {0.2f, 0.2f, 0.2f})
            ->gameObject();
    AreaCollider* area = MakeArea("LeftRoad", {0, 0, 0}, {8, 2, 8});
    area->index = 7;
    RecordAll(area);
    // This step runs with the car 30 m away and before the sink is swapped, so lines logged while
    // the objects start stay out of the list.
    rt.Step();
    LogIntoCalls logged(calls);

    car.Place({0, 0, 0});  // every part inside within one step
    rt.Step();
    EXPECT_EQ(calls, (Lines{
                         "KeSan(car,this)",
                         "log:Body",
                         "Enter_Car",
                         "Enter_Car_numb(7,True)",
                         "KeSan(carFront,this)",
                         "log:Bumper",
                         "Enter_CarFront",
                         "KeSan(wheel_F_L,this)",
                         "log:wheel_F_L",
                         "Enter_Wheel_F_L",
                         "KeSan(wheel_F_R,this)",
                         "log:wheel_F_R",
                         "Enter_Wheel_F_R",
                         "WheelRight(True,True)",
                         "KeSan(wheel_B_L,this)",
                         "log:wheel_B_L",
                         "Enter_Wheel_B_L",
                         "KeSan(wheel_B_R,this)",
                         "log:wheel_B_R",
                         "Enter_Wheel_B_R",
                         "WheelRight(False,True)",
                         "KeSan(mirror,this)",
                         "log:" + mirror->name(),
                     }));
    calls.clear();
    rt.RunFrames(3);  // staying runs nothing
    EXPECT_TRUE(calls.empty());

    car.Place({0, 0, 30});
    rt.Step();
    // On leaving, only the body and the two right wheels report. The front, the left wheels and
    // the mirror go silently.
    EXPECT_EQ(calls, (Lines{"Exit_Car", "WheelRight(True,False)", "WheelRight(False,False)"}));
}

// A solid area logs before it runs KeSan, the reverse of a trigger area, and its right wheels run
// no WheelRight on entering or leaving. The index was never set, hence the 0 in Enter_Car_numb.
TEST_F(AreaTest, SolidAreaRunsTheLogFirstAndNeverTheRightWheelHandler) {
    // A kinematic body whose right wheels are solid boxes, passing through a solid area beside
    // its path that its body and right wheels touch in turn.
    TestCar car;
    car.root = GameObject::Create("TestCar");
    car.root->transform()->SetPosition({0, 0, -30});
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->SetIsKinematic(true);
    TestCar::Part(car, "Body", "car", {0, 0.75f, 0}, {1.7f, 0.9f, 4.2f});
    TestCar::Part(car, "WheelFR", "wheel_F_R", {0.75f, 0.3f, 1.3f}, {0.3f, 0.4f, 0.4f});
    TestCar::Part(car, "WheelBR", "wheel_B_R", {0.75f, 0.3f, -1.3f}, {0.3f, 0.4f, 0.4f});
    // The area covers x 0.6 to 1.2 and z -0.5 to 0.5. The body reaches x = 0.85 and the wheels
    // span 0.6 to 0.9, so both hit it.
    AreaCollider* area = MakeArea("right", {0.9f, 0, 0}, {0.6f, 2, 1}, /*solid=*/true);
    RecordAll(area);
    rt.Step();
    LogIntoCalls logged(calls);

    // With the root at z = -2.3 the body's front is at -0.2, inside the area, while the front
    // wheel ends at -0.8, still short of it.
    car.Place({0, 0, -2.3f});  // the body's front end only
    rt.Step();
    EXPECT_EQ(calls,
              (Lines{"log:Body", "KeSan(car,this)", "Enter_Car", "Enter_Car_numb(0,False)"}));
    calls.clear();

    // The 65 steps end at z = 4.2, where the body's rear is at 2.1 and clear of the area's far
    // side at 0.5.
    for (int i = 1; i <= 65; ++i) {  // on through the area at 5 m/s
        car.Move({0, 0, -2.3f + 0.1f * i});
        rt.Step();
    }
    EXPECT_EQ(calls, (Lines{
                         "log:WheelFR",
                         "KeSan(wheel_F_R,this)",
                         "Enter_Wheel_F_R",
                         "log:WheelBR",
                         "KeSan(wheel_B_R,this)",
                         "Enter_Wheel_B_R",
                         "Exit_Car",
                     }));
}

TEST_F(AreaTest, RightWheelsReportEnteringAndLeavingAsTheCarDrivesOver) {
    TestCar car = TestCar::Build({0.75f, 0, -5});
    // A low strip across the path of the right wheels only.
    AreaCollider* area = MakeArea("right", {1.5f, 0, 0}, {1.0f, 0.2f, 0.5f});
    RecordAll(area);
    for (int i = 1; i <= 100; ++i) {
        car.Move({0.75f, 0, -5 + 0.1f * i});
        rt.Step();
    }
    EXPECT_EQ(calls, (Lines{
                         "KeSan(wheel_F_R,this)",
                         "Enter_Wheel_F_R",
                         "WheelRight(True,True)",
                         "WheelRight(True,False)",
                         "KeSan(wheel_B_R,this)",
                         "Enter_Wheel_B_R",
                         "WheelRight(False,True)",
                         "WheelRight(False,False)",
                     }));
}

// Any parent name holding "left" after lower-casing counts as left, even inside another word such
// as "Cleft". "Lef_t" breaks the run of letters and counts as right.
TEST_F(AreaTest, IsLeftComesFromTheLowerCasedParentName) {
    struct Case {
        const char* parent;
        bool isLeft;
    };
    const Case cases[] = {{"Right_Areas", false}, {"LeftRoad", true},  {"left", true},
                          {"RIGHT", false},       {"road_LEFT", true}, {"Cleft", true},
                          {"Lef_t", false}};
    TestCar car = TestCar::Build({0, 0, -30});
    float x = 0;
    for (const Case& c : cases) {
        AreaCollider* area = MakeArea(c.parent, {x, 0, 0}, {6, 2, 6});
        area->index = 3;
        // `left` starts as the opposite of the expected value, so a handler that never ran cannot
        // pass by luck.
        bool heard = false, left = !c.isLeft;
        // The lambda refers to locals of this pass, while its area stays in the scene. Moving on
        // by 20 m each time, with areas 6 m wide, keeps the car from entering an earlier area
        // again.
        area->actionEnter_Car_numb.Add([&](int index, bool isLeft) {
            heard = index == 3;
            left = isLeft;
        });
        car.Place({x, 0, 0});
        rt.Step();
        EXPECT_TRUE(heard) << c.parent;
        EXPECT_EQ(left, c.isLeft) << c.parent;
        EXPECT_EQ(area->IsLeft(), c.isLeft) << c.parent;
        x += 20;
    }
}

// Without a parent there is no side to report, so the numbered handler is skipped and one log line
// says so. The body's plain handler still runs once.
TEST_F(AreaTest, AreaWithoutParentSkipsOnlyTheNumberedHandler) {
    TestCar car = TestCar::Build({0, 0, -30});
    AreaCollider* area = MakeArea("", {0, 0, 0}, {8, 2, 8});
    RecordAll(area);
    car.Place({0, 0, 0});
    rt.Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Enter_Car"), 1);
    for (const std::string& c : calls)
        EXPECT_EQ(c.find("Enter_Car_numb"), std::string::npos);
    EXPECT_EQ(log.CountContaining("no parent"), 1);
}

TEST_F(AreaTest, DestroyedAreaLetsGoOfItsHandlers) {
    AreaCollider* area = MakeArea("left", {0, 0, 0}, {8, 2, 8});
    auto token = std::make_shared<int>(0);
    area->actionEnter_Car.Add([token] {});
    area->actionKeSan.Add([token](const std::string&, AreaCollider*) {});
    area->actionKeSan_WheelRight.Add([token](bool, bool) {});
    // Three handlers hold a copy each and the local makes four. After the area is destroyed and a
    // step has run, only the local may be left.
    EXPECT_EQ(token.use_count(), 4);
    Destroy(area->gameObject());
    rt.Step();
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(AreaTest, AreaOfSeveralBoxesIsEnteredOnceAndLeftFromItsLastBox) {
    // Three boxes along the car's path, overlapping in turn: two on the area's object, one
    // turned on a child passing its contacts up. The body is inside one box or two at every
    // moment until it leaves the last.
    const content::AreaBox boxes[] = {
        {{0, 1, 0}, {3, 2, 6}},
        {{0, 1, 5}, {3, 2, 6}},
        {{0, 1, 10}, {3, 2, 6}, Quaternion::Euler(0, 20, 0)},
    };
    AreaCollider* area;
    {
        ConstructionBatch batch;
        Transform* parent = GameObject::Create("left")->transform();
        area = content::BuildArea("line_cube", parent, boxes);
    }
    // Boxes without a turn share the area's own object. Only the turned one needs a child, because
    // a collider takes its rotation from its object.
    ASSERT_EQ(area->transform()->childCount(), 1);
    EXPECT_TRUE(area->transform()->GetChild(0)->gameObject()->GetComponent<AreaColliderPart>());
    RecordAll(area);
    TestCar car = TestCar::Build({0, 0, -10}, 0, true);
    rt.Step();
    calls.clear();
    int inside = 0;
    for (int i = 1; i <= 300; ++i) {
        car.Move({0, 0, -10 + 0.1f * i});
        rt.Step();
        // The balance is checked after each line and not just once a step, so an exit and a second
        // entry within one step cannot hide a wrong order.
        for (const std::string& c : calls) {
            if (c == "Enter_Car") ++inside;
            if (c == "Exit_Car") --inside;
            EXPECT_GE(inside, 0);
            EXPECT_LE(inside, 1);
        }
        // The boxes reach from z = -3 to about 13. The limits lie further out because the car's
        // ends touch before its middle arrives and leave after it.
        if (car.position().z > -5.0f && car.position().z < 14.0f) {
            EXPECT_EQ(inside, 1) << i;
        }
        calls.clear();
    }
    EXPECT_EQ(inside, 0);
}

TEST_F(AreaTest, AreaOfSeveralBoxesForgetsItsCountWhenSwitchedOff) {
    const content::AreaBox boxes[] = {{{0, 1, 0}, {4, 2, 4}}, {{0, 1, 2}, {4, 2, 4}}};
    AreaCollider* area = content::BuildArea("Area1", nullptr, boxes);
    // At z = 1 the car stands in both boxes, which cover z -2 to 2 and 0 to 4, yet this counts as
    // one entry.
    TestCar::Build({0, 0, 1});
    int enters = 0;
    area->actionEnter_Car.Add([&] { ++enters; });
    rt.Step();
    EXPECT_EQ(enters, 1);
    // Off and on again over the car: the world forgets the overlaps without exits and
    // reports them anew, and so does the area.
    area->gameObject()->SetActive(false);
    rt.Step();
    area->gameObject()->SetActive(true);
    rt.Step();
    EXPECT_EQ(enters, 2);
}
