// Trigger and contact reports: who hears what, when, in which order, and what switching
// things off (also from inside a report) does.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BoxCarRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using namespace rig;

namespace {

// One received report. Names are copied as strings, so the log stays readable after the objects
// themselves are destroyed.
struct Report {
    std::string who;    // receiving object
    std::string what;   // Enter, Stay, Exit, Hit, Left
    std::string other;  // the other collider's object
    // The fixed step count at the moment of the report; it lets a test show that no step was
    // skipped.
    uint64_t step;
};

// The log of the running test, through which listeners reach the fixture. While it is null,
// reports are dropped.
std::vector<Report>* g_reports = nullptr;

// Records every physics report its object receives; `onEnter` runs inside OnTriggerEnter.
class Listener : public Component {
  public:
    // Runs after the report has been logged, so a callback that switches off or destroys objects
    // still leaves its own Enter in the log.
    std::function<void(Collider*)> onEnter;
    // Holds copies of both enter and exit collisions in order of arrival, so contact details can
    // be checked after the step.
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider* other) override {
        Add("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider* other) override { Add("Stay", other); }
    void OnTriggerExit(Collider* other) override { Add("Exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Add("Hit", c.collider);
    }
    void OnCollisionExit(const Collision& c) override {
        collisions.push_back(c);
        Add("Left", c.collider);
    }

  private:
    void Add(const char* what, Collider* other) {
        if (g_reports)
            g_reports->push_back({name(), what, other->name(), Time::clock().fixedStepCount()});
    }
};

// Gives each test its own world and log. Tests build a scene, step it and compare the text from
// Take().
struct TriggerTest : ::testing::Test {
    Runtime rt;
    std::vector<Report> reports;
    void SetUp() override { g_reports = &reports; }
    // Members are destroyed in reverse order, so reports goes before rt. Clearing the pointer here
    // keeps a listener that is called while the runtime shuts down from writing into a dead
    // vector.
    void TearDown() override { g_reports = nullptr; }

    // Returns the log as text such as "Area.Enter(Ball)" and empties it, so each call shows only
    // what came since the last one. The step numbers are dropped; tests that need them read
    // reports directly.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (const Report& r : reports)
            out.push_back(r.who + "." + r.what + "(" + r.other + ")");
        reports.clear();
        return out;
    }

    // A trigger box with a listener.
    GameObject* Volume(const char* name, Vector3 at, Vector3 size) {
        // It gets no Rigidbody, so it can only meet colliders that belong to a body. A size of 2
        // reaches 1 m to each side of the centre.
        GameObject* v = GameObject::Create(name);
        v->transform()->SetPosition(at);
        auto* box = v->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        v->AddComponent<Listener>();
        return v;
    }
    // A kinematic ball with a listener, standing where it is put.
    GameObject* Ball(const char* name, Vector3 at) {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetPosition(at);
        // Kinematic, so gravity does not pull it out of the volume between steps; it moves only
        // when a test moves it.
        b->AddComponent<Rigidbody>()->SetIsKinematic(true);
        b->AddComponent<SphereCollider>()->SetRadius(0.5f);
        b->AddComponent<Listener>();
        return b;
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(TriggerTest, CarThroughAVolumeReportsEachTaggedPartOnce) {
    MakeGround();
    Volume("Area", {0, 0.5f, 8}, {6, 1, 1});
    BoxCar car = BoxCar::Build({0, 0, 0});
    // The root has a listener as well as the parts, so every overlap of a part with the area is
    // logged three times: by the area, by the part and by the root.
    car.root->AddComponent<Listener>();
    for (WheelCollider* w : car.wheels)
        w->gameObject()->AddComponent<Listener>();
    car.shell->gameObject()->AddComponent<Listener>();
    car.bumper->gameObject()->AddComponent<Listener>();
    car.root->AddComponent<BoxCarDriver>(car)->Creep(10, 1600);
    rt.RunFor(6.0);
    // The area ends at z = 8.5. Unless the car is well past it, the Exit checks below would fail
    // for the wrong reason.
    ASSERT_GT(car.root->transform()->position().z, 14.0f);  // all the way through

    // The root hears each part's reports, right after the area and the part do.
    std::vector<std::string> areaHeard, rootHeard;
    for (const Report& r : reports) {
        if (r.who == "Area") areaHeard.push_back(r.what + std::to_string(r.step));
        if (r.who == "BoxCar") rootHeard.push_back(r.what + std::to_string(r.step));
    }
    // Kind and step are joined, such as "Enter" with its step number, so the root must hear the
    // same events in the same order and at the same steps as the area.
    EXPECT_EQ(areaHeard, rootHeard);
    // Exactly three log entries per event also proves that nothing else was reported, such as
    // contacts with the ground or between the car's own parts.
    EXPECT_EQ(reports.size(), 3 * areaHeard.size());

    // The step at which the area first heard of each part, used at the end to compare who arrived
    // first.
    std::map<std::string, uint64_t> entered;
    for (const char* part :
         {"Body", "Bumper", "wheel_F_L", "wheel_F_R", "wheel_B_L", "wheel_B_R"}) {
        // Both sides are checked separately, since each must tell the full story: one Enter, a
        // Stay at each step, one Exit.
        for (bool areaSide : {true, false}) {
            std::vector<const Report*> mine;
            for (const Report& r : reports) {
                if (areaSide ? (r.who == "Area" && r.other == part)
                             : (r.who == part && r.other == "Area")) {
                    mine.push_back(&r);
                }
            }
            // Enter, at least one Stay and Exit. It must stop the test, because front() and back()
            // below need a list that is not empty.
            ASSERT_GE(mine.size(), 3u) << part;
            EXPECT_EQ(mine.front()->what, "Enter") << part;
            EXPECT_EQ(mine.back()->what, "Exit") << part;
            for (size_t i = 1; i < mine.size(); ++i) {
                // Everything between first and last must be a Stay; the last was already checked
                // to be the Exit.
                if (i + 1 < mine.size()) {
                    EXPECT_EQ(mine[i]->what, "Stay") << part;
                }
                // This includes the Exit, which comes one step after the last Stay.
                EXPECT_EQ(mine[i]->step, mine[i - 1]->step + 1)
                    << part;  // every step, none skipped
            }
            if (areaSide) entered[part] = mine.front()->step;
        }
    }
    // The bumper leads, the body follows, front wheels before rear ones.
    EXPECT_LT(entered["Bumper"], entered["Body"]);
    // The car drives straight, so wheels on the same axle get there at the same step.
    EXPECT_EQ(entered["wheel_F_L"], entered["wheel_F_R"]);
    EXPECT_LT(entered["wheel_F_L"], entered["wheel_B_L"]);
}

TEST_F(TriggerTest, VolumeSwitchedOnOverABodyReportsEnterAtTheNextStep) {
    Ball("Ball", {0, 0, 0});
    GameObject* area = Volume("Area", {0, 0, 0}, {2, 2, 2});
    // Switched off before the first step, so the overlap has never been seen when the volume comes
    // back on.
    area->SetActive(false);
    rt.Step();
    area->SetActive(true);
    // Switching on reports nothing by itself; the overlap is found by the next step.
    EXPECT_TRUE(Take().empty());
    rt.Step();
    EXPECT_EQ(Take(), (V{"Area.Enter(Ball)", "Ball.Enter(Area)"}));
    rt.Step();
    EXPECT_EQ(Take(), (V{"Area.Stay(Ball)", "Ball.Stay(Area)"}));
}

// One way of breaking and restoring an overlap. flip gets both objects and switches its own target
// off or on.
struct SwitchCase {
    const char* name;
    std::function<void(GameObject* area, GameObject* ball, bool on)> flip;
};

// TriggerTest already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class TriggerSwitchTest : public TriggerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TriggerSwitchTest, SwitchingOffReportsNoExitAndForgets) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    GameObject* area = Volume("Area", {0, 0, 0}, {2, 2, 2});
    // Lets the pair settle into its overlap; Take() then throws away those reports so that only
    // the effect of the switch is seen.
    rt.RunFrames(3);
    Take();
    GetParam().flip(area, ball, false);
    rt.RunFrames(3);
    // An overlap ended by switching off is dropped silently, with no Exit to either side, so game
    // code cannot count on one here.
    EXPECT_TRUE(Take().empty());
    GetParam().flip(area, ball, true);
    rt.Step();
    // An Enter, not a Stay, shows that the old pair was forgotten and the overlap starts afresh.
    EXPECT_EQ(Take(), (V{"Area.Enter(Ball)", "Ball.Enter(Area)"}));
}

// Either side can end the overlap, by its whole object or by its collider alone; all four ways
// must behave the same.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerSwitchTest,
    ::testing::Values(
        SwitchCase{"VolumeObject", [](GameObject* a, GameObject*, bool on) { a->SetActive(on); }},
        SwitchCase{"VolumeCollider",
                   [](GameObject* a, GameObject*, bool on) {
                       a->GetComponent<BoxCollider>()->SetEnabled(on);
                   }},
        SwitchCase{"BodyObject", [](GameObject*, GameObject* b, bool on) { b->SetActive(on); }},
        SwitchCase{"BodyCollider",
                   [](GameObject*, GameObject* b, bool on) {
                       b->GetComponent<SphereCollider>()->SetEnabled(on);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, LeavingReportsExitOnceAndReportsRunInAFixedOrder) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    Volume("A", {0, 0, 0}, {2, 2, 2});
    Volume("B", {3, 0, 0}, {2, 2, 2});
    rt.Step();
    EXPECT_EQ(Take(), (V{"A.Enter(Ball)", "Ball.Enter(A)"}));
    // The ball goes from the middle of A, which ends at x = 1, to the middle of B, which starts at
    // x = 2, so one step has both an Exit and an Enter to report.
    ball->GetComponent<Rigidbody>()->MovePosition({3, 0, 0});
    rt.Step();
    // The order is part of the contract: A's pair comes before B's, and within each pair the
    // volume hears before the ball.
    EXPECT_EQ(Take(), (V{"A.Exit(Ball)", "Ball.Exit(A)", "B.Enter(Ball)", "Ball.Enter(B)"}));
    rt.Step();
    EXPECT_EQ(Take(), (V{"B.Stay(Ball)", "Ball.Stay(B)"}));
}

TEST_F(TriggerTest, StayIsReportedOncePerPhysicsStepAndNotAtTimeScaleZero) {
    Ball("Ball", {0, 0, 0});
    Volume("Area", {0, 0, 0}, {2, 2, 2});
    rt.Step();
    Take();
    // Each step reports its own Stay, so the pair appears twice although only one frame ran.
    rt.Frame(40000);  // two steps in one frame
    EXPECT_EQ(Take(),
              (V{"Area.Stay(Ball)", "Ball.Stay(Area)", "Area.Stay(Ball)", "Ball.Stay(Area)"}));
    Time::SetTimeScale(0);
    // Frames go on but no physics step runs, so a standing overlap stays silent.
    rt.RunFrames(5);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, OverlapsNeedABodyOnOneSide) {
    // A collider without a Rigidbody. It overlaps both volumes at the origin, yet no pair here has
    // a body on either side.
    GameObject* rock = GameObject::Create("Rock");
    rock->AddComponent<SphereCollider>();
    rock->AddComponent<Listener>();
    Volume("Area", {0, 0, 0}, {2, 2, 2});
    Volume("Other", {0, 0, 0}, {2, 2, 2});  // triggers ignore each other
    rt.RunFrames(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ReportThatSwitchesAnObjectOffStopsEverythingElseReachingIt) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    GameObject* a = Volume("A", {0, 0, 0}, {2, 2, 2});
    Volume("B", {0, 0, 0}, {2, 2, 2});
    // This runs while the first report is being delivered. Both volumes overlap the ball in the
    // same step, so three more reports would otherwise follow: Ball.Enter(A), B.Enter(Ball) and
    // Ball.Enter(B).
    a->GetComponent<Listener>()->onEnter = [ball](Collider*) { ball->SetActive(false); };
    rt.Step();
    // The first report is logged before the ball goes off. Reports must therefore be checked
    // against the current state as they are delivered, not only when they are gathered.
    EXPECT_EQ(Take(), (V{"A.Enter(Ball)"}));
    rt.RunFrames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ReportThatDestroysObjectsIsSafe) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    GameObject* a = Volume("A", {0, 0, 0}, {2, 2, 2});
    GameObject* b = Volume("B", {0, 0, 0}, {2, 2, 2});
    // Destroys the receiver of the next report and the second volume while reports about both are
    // still due. Neither pointer is used again afterwards.
    a->GetComponent<Listener>()->onEnter = [ball, b](Collider*) {
        Destroy(ball);
        Destroy(b);
    };
    rt.Step();
    // B is gone as well, so this also covers a pair whose two sides were both destroyed.
    EXPECT_EQ(Take(), (V{"A.Enter(Ball)"}));
    rt.RunFrames(2);
    EXPECT_TRUE(Take().empty());
    Volume("C", {0, 0, 0}, {2, 2, 2});  // nothing left to meet
    rt.RunFrames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, SolidContactReportsEnterAndExitToBothSidesAndTheBody) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    auto* floorListener = floor->AddComponent<Listener>();
    // A body whose collider sits on a child object.
    GameObject* crate = GameObject::Create("Crate");
    // The 1 m box starts half a metre above the floor, falls for about 0.32 s and lands well
    // within the second that is run.
    crate->transform()->SetPosition({0, 1, 0});
    auto* body = crate->AddComponent<Rigidbody>();
    // Sits on the body's object, which has no collider of its own, so whatever it hears comes
    // through the body.
    crate->AddComponent<Listener>();
    GameObject* shell = GameObject::Create("Shell", crate->transform());
    shell->AddComponent<BoxCollider>();
    shell->AddComponent<Listener>();
    rt.RunFor(1.0);
    // The floor hears the name of the object holding the collider, Shell, not that of the body.
    // The second of lying still adds no further entries, since the listener records only the start
    // and end of a contact.
    EXPECT_EQ(Take(), (V{"Floor.Hit(Shell)", "Shell.Hit(Floor)", "Crate.Hit(Floor)"}));
    ASSERT_EQ(floorListener->collisions.size(), 1u);
    const Collision& c = floorListener->collisions[0];
    // Seen from the floor, rigidbody is the other side's body and gameObject() the object its
    // collider sits on; here these belong to different objects.
    EXPECT_EQ(c.rigidbody, body);
    EXPECT_EQ(c.gameObject(), shell);
    // Guards the reads of contacts[0] below.
    ASSERT_GT(c.contactCount, 0);
    EXPECT_NEAR(c.contacts[0].normal.y, -1, 1e-3f);  // pointing from the crate into the floor
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.02f);
    // The impact speed is about 3.1 m/s downwards. The loose bound checks that the value is from
    // the landing and not from rest.
    EXPECT_LT(c.relativeVelocity.y, -0.5f);  // the floor saw the crate come down

    // Lifts the crate clear of the floor without a bounce or a slide; the end of the contact is
    // reported by the next step.
    body->Teleport({0, 5, 0}, Quaternion::identity());
    rt.Step();
    EXPECT_EQ(Take(), (V{"Floor.Left(Shell)", "Shell.Left(Floor)", "Crate.Left(Floor)"}));
}

TEST_F(TriggerTest, CarPressingIntoASolidAreaReportsThePartThatTouches) {
    MakeGround();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0.5f, 4.5f});
    wall->AddComponent<BoxCollider>()->SetSize({6, 1, 1});
    wall->AddComponent<Listener>();
    BoxCar car = BoxCar::Build({0, 0, 0});
    car.root->AddComponent<Listener>();
    auto* driver = car.root->AddComponent<BoxCarDriver>(car);
    driver->Creep(2, 960);
    rt.RunFor(6.0);  // against the wall for a few seconds, still pushing
    // Seconds of steady pushing must give a single Hit. The bumper has no listener in this test,
    // so only the wall and the root are heard.
    EXPECT_EQ(Take(), (V{"Wall.Hit(Bumper)", "BoxCar.Hit(Wall)"}));
    // The wall's near face is at z = 4.5 - 0.5 = 4 and the car's front is 2.25 ahead of its root,
    // so the root stops at 1.75.
    EXPECT_NEAR(car.root->transform()->position().z, 4 - 2.25f, 0.02f);
    // Backs away, which must end the contact exactly once for both listeners.
    driver->Creep(-2, 960);
    rt.RunFor(1.0);
    EXPECT_EQ(Take(), (V{"Wall.Left(Bumper)", "BoxCar.Left(Wall)"}));
}

TEST_F(TriggerTest, VolumeOnAMovingBodyMeetsAnotherBodysWheel) {
    MakeGround();
    // A flat sensor plate carried by a kinematic body, made before the car, under no part
    // of the car but its front-left wheel.
    GameObject* plate = GameObject::Create("Plate");
    // The plate begins well ahead of the car, whose front is at z = 2.25, so the first step must
    // report nothing.
    plate->transform()->SetPosition({-0.75f, 0.12f, 6});
    plate->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = plate->AddComponent<BoxCollider>();
    box->SetSize({0.3f, 0.1f, 0.3f});
    box->SetIsTrigger(true);
    plate->AddComponent<Listener>();
    // The car gets no listeners, so its side of the overlap and its root stay out of the log.
    BoxCar::Build({0, 0, 0});
    rt.Step();
    EXPECT_TRUE(Take().empty());
    plate->GetComponent<Rigidbody>()->MovePosition({-0.75f, 0.12f, 1.3f});
    rt.Step();
    // Both sides belong to bodies here, and the one that moves in is the trigger. Any other name
    // in the list would mean that the plate touched more than the one wheel.
    EXPECT_EQ(Take(), (V{"Plate.Enter(wheel_F_L)"}));
}
