// Traffic lights: the phase clock, its countdown and blink feed, the two signal plans, the
// signal heads' lamps, and what happens when parts are missing.

#include <algorithm>
#include <cmath>
#include <memory>

#include "CourseTestKit.h"
#include "content/course/CourseBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/course/TrafficCheckLine.h"
#include "game/course/TrafficLight.h"
#include "game/course/TrafficLightCrossingGroup.h"
#include "game/course/TrafficLightGroup.h"
#include "game/course/TrafficLight_Obj.h"

using namespace coursetest;

namespace {

// Records a light's feed as "Type(p)", "Numb(p,n,v)", "Falsh(on,p)", with the time left at
// each call.
struct Feed {
    Lines calls;
    // Runs parallel to calls: left[i] is the light's currentT at the moment calls[i] was made.
    std::vector<float> left;
    TrafficLight* light = nullptr;

    // The handlers capture this Feed by address, so it must stay where it is for as long as the
    // light can call them. The light pointer is set first because Add reads the time left through
    // it.
    void Bind(TrafficLight* l) {
        light = l;
        l->SetTypeAction.Add([this](int p) { Add("Type(" + std::to_string(p) + ")"); });
        l->NumbAction.Add([this](int p, int n, bool v) {
            Add("Numb(" + std::to_string(p) + "," + std::to_string(n) + "," + FormatBool(v) + ")");
        });
        l->FalshAction.Add([this](bool on, int p) {
            Add("Falsh(" + FormatBool(on) + "," + std::to_string(p) + ")");
        });
    }
    void Add(std::string s) {
        calls.push_back(std::move(s));
        left.push_back(light->currentT);
    }
};

// What a light starting green feeds over one cycle of g / y / r, and the green of the next.
Lines CycleFeed(int g, int y, int r) {
    // A start feeds the type alone. Each later phase change also feeds the phase's full length as
    // a digit.
    Lines out{"Type(0)"};
    auto countdown = [&](int phase, int seconds) {
        // The full length is not part of the countdown, so a green of 17 counts from 16 down to 0.
        // That makes 14 plain digits and 3 blinking ones of 4 calls each, 26 calls in all.
        for (int n = seconds - 1; n >= 0; --n) {
            std::string p = std::to_string(phase), s = std::to_string(n);
            // Green and red blink on their last three digits, 2, 1 and 0; yellow counts down
            // without blinking.
            bool blinks = phase != 1 && n < 3;
            if (blinks) {
                // Half a second before a blinking digit is due, the lamp goes off and the digit is
                // hidden; when it is due, the lamp comes back and the digit is shown. The lamp
                // call comes before the digit call both times.
                out.push_back("Falsh(False," + p + ")");
                out.push_back("Numb(" + p + "," + s + ",False)");
                out.push_back("Falsh(True," + p + ")");
            }
            out.push_back("Numb(" + p + "," + s + ",True)");
        }
    };
    countdown(0, g);
    out.insert(out.end(), {"Type(1)", "Numb(1," + std::to_string(y) + ",True)"});
    countdown(1, y);
    out.insert(out.end(), {"Type(2)", "Numb(2," + std::to_string(r) + ",True)"});
    countdown(2, r);
    // The cycle closes with the change back to green. For 17 / 3 / 60 the whole feed is 105 calls.
    out.insert(out.end(), {"Type(0)", "Numb(0," + std::to_string(g) + ",True)"});
    return out;
}

struct TrafficTest : CourseTest {
    TrafficLight* Light() { return GameObject::Create("Light")->AddComponent<TrafficLight>(); }
};

}  // namespace

// The wait is an offset into the cycle of green, yellow and red, and it decides both the starting
// phase and the time left in it.
TEST_F(TrafficTest, StartPutsTheLightIntoItsCycle) {
    struct Case {
        int r, w;
        int phase;
        float left;
    };
    // With 17 / 3 / 60, offset 16 leaves 1 s of green, 17 is the first second of yellow, 20 the
    // first of red and 79 the last. In the final case red is 40 s, the cycle is 60 s, and offset
    // 40 leaves 20 s of red.
    const Case cases[] = {{60, 0, 0, 17},  {60, 16, 0, 1}, {60, 17, 1, 3}, {60, 19, 1, 1},
                          {60, 20, 2, 60}, {60, 79, 2, 1}, {40, 40, 2, 20}};
    for (const Case& c : cases) {
        TrafficLight* light = Light();
        Feed feed;
        feed.Bind(light);
        EXPECT_EQ(light->currentType, TrafficLight::kNoLight);
        light->StartLight_New(2.5f, 17, 3, c.r, c.w);
        EXPECT_EQ(feed.calls, (Lines{"Type(" + std::to_string(c.phase) + ")"})) << c.w;
        EXPECT_EQ(light->currentType, c.phase) << c.w;
        EXPECT_EQ(light->type, c.phase) << c.w;
        EXPECT_EQ(light->currentLightT, c.left) << c.w;
        EXPECT_EQ(light->startTime, 2.5f);
        EXPECT_EQ(light->wait, c.w);
        EXPECT_TRUE(light->isCheck);
        const Color expected = c.phase == 0   ? Color(0, 1, 0, 1)
                               : c.phase == 1 ? Color(1, 0.92156863f, 0.015686275f, 1)
                                              : Color(1, 0, 0, 1);
        EXPECT_EQ(light->color.r, expected.r);
        EXPECT_EQ(light->color.g, expected.g);
        EXPECT_EQ(light->color.b, expected.b);
    }
    // Valid offsets run from 0 to 79. One past the end and one before the start must leave the
    // light off.
    for (int w : {80, -1}) {
        TrafficLight* light = Light();
        light->StartLight_New(0, 17, 3, 60, w);
        EXPECT_FALSE(light->isCheck);
        EXPECT_EQ(light->currentType, TrafficLight::kNoLight);
    }
    // One error for each refused offset, and none from the valid starts above.
    EXPECT_EQ(log.errors().size(), 2u);
}

// Every countdown digit and blink once, in order, at any frame rate; at 50 frames a second
// each at the moment it is due.
class TrafficFrameRateTest : public TrafficTest, public ::testing::WithParamInterface<int64_t> {};

// The parameter is the frame length in microseconds. Long frames must not lose, merge or reorder
// calls; they may only make them later, by less than about one frame.
TEST_P(TrafficFrameRateTest, FeedOverAWholeCycle) {
    const int64_t frame = GetParam();
    const float frameSeconds = static_cast<float>(frame) * 1e-6f;
    TrafficLight* light = Light();
    Feed feed;
    feed.Bind(light);
    rt.Step();
    // Started at the current game time, so the countdown begins with its full 17 s of green.
    light->StartLight_New(Time::fixedTime(), 17, 3, 60, 0);
    // Runs past the 80 s cycle far enough to catch the change back to green, but stops before the
    // new green's first countdown digit is heard.
    while (Time::fixedTime() < 81.0f)
        rt.Frame(frame);
    // Must end the test on a mismatch, because the loop below relies on this exact order when it
    // looks at neighbouring entries.
    ASSERT_EQ(feed.calls, CycleFeed(17, 3, 60));

    for (size_t i = 0; i < feed.calls.size(); ++i) {
        const std::string& c = feed.calls[i];
        // The phase changes, made once the time left has run below 0.
        if (c.starts_with("Type") || (i > 0 && feed.calls[i - 1].starts_with("Type"))) continue;
        // The moment's nominal time left: n for digits shown, n + 0.5 for digits hidden.
        int n = 0;
        if (c.starts_with("Numb")) {
            // "Numb(0," is seven characters long, so the digit begins at index 7, and stoi stops
            // at the comma after it.
            n = std::stoi(c.substr(7));
        } else {
            // A Falsh call carries no digit. The feed checked above has its Numb call right after
            // it, so i + 1 is in range and holds the digit for the same moment.
            n = std::stoi(feed.calls[i + 1].substr(7));
        }
        // Both calls of the hiding half contain "False", so they are due half a second earlier:
        // digit 2 is hidden at 2.5 s left and shown at 2.
        bool half = c.find("False") != std::string::npos;
        float due = static_cast<float>(n) + (half ? 0.5f : 0.0f);
        float t = feed.left[i];
        EXPECT_LT(t, due + 0.025f) << c;
        // The accepted window is one frame wide, plus a little for float rounding. At 20 ms
        // frames, digit 2 must come with between 2.0049 and 2.025 s left; at 100 ms frames the
        // lower end drops to 1.9249.
        EXPECT_GT(t, due + 0.025f - frameSeconds - 1e-4f) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, TrafficFrameRateTest, ::testing::Values(20000, 100000, 140000),
                         [](const auto& info) { return std::to_string(info.param / 1000) + "ms"; });

TEST_F(TrafficTest, ClockStandsStillAtTimeScaleZero) {
    TrafficLight* light = Light();
    Feed feed;
    feed.Bind(light);
    rt.Step();
    const float start = Time::fixedTime();
    light->StartLight_New(start, 17, 3, 60, 0);
    rt.RunFor(5.0);
    const float left = light->currentT;
    // By now six calls have been heard: the starting type and the digits 16 to 12.
    const size_t heard = feed.calls.size();
    Time::SetTimeScale(0);
    rt.RunFor(10.0);
    EXPECT_EQ(light->currentT, left);
    EXPECT_EQ(feed.calls.size(), heard);
    // Must come before the loop below, which would never end with the clock standing still.
    Time::SetTimeScale(1);
    while (light->currentType == TrafficLight::kGreen)
        rt.Step();
    // Green lasted its 17 s of game time plus the two frames until the change is made.
    EXPECT_NEAR(Time::fixedTime() - start, 17.04f, 1e-3f);
    EXPECT_EQ(feed.calls.size(), heard + 23);  // digits 11 to 3, 3 blinks of 4 calls, the change
}

namespace {

enum class Way { Up, Down, Left, Right };
enum class Lamp { Left, Center, Right };

struct PlanLight {
    Way way;
    Lamp lamp;
    // Offset into the cycle at the start, not a delay. In an 80 s cycle, an offset of 20 begins at
    // the first second of red, and green comes 60 s later.
    int wait;
    int stage;  // lights of one stage may be green together, of different stages never
};

struct Plan {
    const char* name;
    bool isCrossing;
    // Each stage takes 20 s, 17 of green and 3 of yellow, so four stages make 80 s and three make
    // 60.
    int cycle;
    std::vector<PlanLight> lights;  // in start order
};

// Stages are numbered in the order they turn green, so a larger wait means an earlier stage:
// offset 60 is green after 20 s (stage 1), 40 after 40 s (stage 2) and 20 after 60 s (stage 3).
const Plan kCrossing{"Crossing",
                     true,
                     80,
                     {{Way::Up, Lamp::Center, 0, 0},
                      {Way::Up, Lamp::Right, 0, 0},
                      {Way::Down, Lamp::Center, 0, 0},
                      {Way::Down, Lamp::Right, 0, 0},
                      {Way::Up, Lamp::Left, 20, 3},
                      {Way::Down, Lamp::Left, 20, 3},
                      {Way::Left, Lamp::Center, 40, 2},
                      {Way::Left, Lamp::Right, 40, 2},
                      {Way::Right, Lamp::Center, 40, 2},
                      {Way::Right, Lamp::Right, 40, 2},
                      {Way::Left, Lamp::Left, 60, 1},
                      {Way::Right, Lamp::Left, 60, 1}}};

// Has no entry for the right approach, whose lights must stay off throughout.
const Plan kThreeWay{"ThreeWay",
                     false,
                     60,
                     {{Way::Up, Lamp::Center, 0, 0},
                      {Way::Up, Lamp::Right, 0, 0},
                      {Way::Down, Lamp::Center, 0, 0},
                      {Way::Down, Lamp::Right, 0, 0},
                      {Way::Left, Lamp::Left, 20, 2},
                      {Way::Left, Lamp::Center, 20, 2},
                      {Way::Left, Lamp::Right, 20, 2},
                      {Way::Down, Lamp::Left, 40, 1},
                      {Way::Up, Lamp::Left, 40, 1}}};

TrafficLightGroup* Group(const content::BuiltJunction& j, Way w) {
    switch (w) {
        case Way::Up:
            return j.up;
        case Way::Down:
            return j.down;
        case Way::Left:
            return j.left;
        case Way::Right:
            return j.right;
    }
    return nullptr;
}

TrafficLight* LightOf(TrafficLightGroup* g, Lamp l) {
    return l == Lamp::Left ? g->left : l == Lamp::Center ? g->center : g->right;
}

// Returns a reference into the head, so what is read through it is the head's current state. The
// light called center pairs with the glasses called middle.
const Traffic& GlassesOf(TrafficLightGroup* g, Lamp l) {
    TrafficLight_Obj* head = g->light_Obj.get();
    return l == Lamp::Left     ? head->traffic_left
           : l == Lamp::Center ? head->traffic_middle
                               : head->traffic_right;
}

// Which glasses of a lamp are lit, as "GYR" letters.
std::string Lit(const Traffic& t) {
    // Letters are added in a fixed order, so results compare as plain strings; a dark lamp gives
    // an empty one.
    std::string s;
    if (TrafficLight_Obj::IsLit(t.green)) s += "G";
    if (TrafficLight_Obj::IsLit(t.yellow)) s += "Y";
    if (TrafficLight_Obj::IsLit(t.red)) s += "R";
    return s;
}

// Gives an empty string for a phase other than 0, 1 or 2, which matches what Lit returns for a
// dark lamp.
std::string Shown(int phase) {
    return phase == 0 ? "G" : phase == 1 ? "Y" : phase == 2 ? "R" : "";
}

content::ApproachDesc Approach(Vector3 at, float heading) {
    return {at, heading, 10.5f, 30, 3};
}

class TrafficPlanTest : public TrafficTest, public ::testing::WithParamInterface<Plan> {};

}  // namespace

// Runs a junction for one cycle and a second more, checking the start order, then at every step
// that greens do not conflict, and once a second each light against its computed phase and its
// lamp against that phase.
TEST_P(TrafficPlanTest, PhasesOverAWholeCycle) {
    const Plan& plan = GetParam();
    content::CourseDesc d;
    content::JunctionDesc jd;
    jd.name = "Junction";
    jd.isCrossing = plan.isCrossing;
    jd.up = Approach({0, 0, -10}, 0);
    jd.down = Approach({0, 0, 10}, 180);
    jd.left = Approach({-10, 0, 0}, 90);
    jd.right = Approach({10, 0, 0}, 270);  // built in both plans; the three-way leaves it out
    d.junctions.push_back(jd);
    // The junction is copied out of the temporary course, whose own list is gone after this
    // statement.
    content::BuiltJunction j = content::BuildCourse(d).junctions[0];

    // The heads are dark from creation on.
    for (Way w : {Way::Up, Way::Down, Way::Left, Way::Right})
        for (Lamp l : {Lamp::Left, Lamp::Center, Lamp::Right})
            EXPECT_EQ(Lit(GlassesOf(Group(j, w), l)), "");

    Lines started;
    for (const PlanLight& pl : plan.lights) {
        std::string label = std::to_string(static_cast<int>(pl.way)) + "." +
                            std::to_string(static_cast<int>(pl.lamp));
        // The label is captured by value because it ends with its loop round, while the handler
        // stays bound for the rest of the test.
        LightOf(Group(j, pl.way), pl.lamp)->SetTypeAction.Add([&started, label](int) {
            // The handler also hears later phase changes; the time check keeps only the starts,
            // which fall in the first step at time 0.
            if (Time::fixedTime() == 0) started.push_back(label);
        });
    }
    Lines expectedOrder;
    for (const PlanLight& pl : plan.lights)
        expectedOrder.push_back(std::to_string(static_cast<int>(pl.way)) + "." +
                                std::to_string(static_cast<int>(pl.lamp)));

    rt.Step();
    EXPECT_EQ(started, expectedOrder);

    const float end = static_cast<float>(plan.cycle) + 1;
    int samples = 0;
    while (Time::fixedTime() < end) {
        rt.Step();
        const float t = Time::fixedTime();
        // Conflicting movements are never green together.
        int greenStage = -1;
        for (const PlanLight& pl : plan.lights) {
            // Stages are compared only among lights that are green in this step. The first one
            // found sets the stage, and the others must agree with it.
            if (LightOf(Group(j, pl.way), pl.lamp)->currentType != TrafficLight::kGreen) continue;
            EXPECT_TRUE(greenStage == -1 || greenStage == pl.stage) << plan.name << " at " << t;
            greenStage = pl.stage;
        }
        // Away from the changes, each light is where its offset puts it, and its lamp shows it
        // (at about a quarter past the second, when a blinking lamp is on).
        if (Time::clock().fixedMicros() % 1000000 != 260000) continue;
        ++samples;
        for (const PlanLight& pl : plan.lights) {
            TrafficLight* light = LightOf(Group(j, pl.way), pl.lamp);
            // For a wait of 60 in the 80 s cycle, at 20.26 s the position is (20 + 60) % 80 = 0,
            // the start of green.
            int pos = (static_cast<int>(t) + pl.wait) % plan.cycle;
            int expected = pos < 17 ? 0 : pos < 20 ? 1 : 2;
            EXPECT_EQ(light->currentType, expected)
                << plan.name << " way " << static_cast<int>(pl.way) << " lamp "
                << static_cast<int>(pl.lamp) << " at " << t;
            EXPECT_EQ(Lit(GlassesOf(Group(j, pl.way), pl.lamp)).substr(0, 1), Shown(expected))
                << plan.name << " at " << t;
        }
        if (!plan.isCrossing) {
            // The unsignalled approach shows no light at all, and reads so.
            for (Lamp l : {Lamp::Left, Lamp::Center, Lamp::Right}) {
                EXPECT_EQ(LightOf(j.right, l)->currentType, TrafficLight::kNoLight);
                EXPECT_FALSE(LightOf(j.right, l)->isCheck);
                EXPECT_EQ(Lit(GlassesOf(j.right, l)), "");
            }
        }
    }
    // Samples fall at 0.26, 1.26 and so on, giving 81 for an 80 s cycle. The count shows that the
    // sampled checks really ran and did not silently skip.
    EXPECT_EQ(samples, plan.cycle + 1);
}

INSTANTIATE_TEST_SUITE_P(Plans, TrafficPlanTest, ::testing::Values(kCrossing, kThreeWay),
                         [](const auto& info) { return std::string(info.param.name); });

// Two heads are built from the same shared materials, so lighting a glass on one head would show
// on the other if either used the originals.
TEST_F(TrafficTest, HeadPicksGlassesByNameOnItsOwnMaterialCopies) {
    auto mat = [](const char* name) { return std::make_shared<Material>(name); };
    auto left = std::vector{mat("glass_G"), mat("glass_Y"), mat("glass_R")};
    auto middle = std::vector{mat("plain"), mat("lamp_R")};  // no green or yellow glass
    GameObject* head = nullptr;
    auto build = [&](const char* name) {
        ConstructionBatch batch;
        head = GameObject::Create(name);
        // The holder Deng2 feeds the left lamp and Deng1 the middle one. The materials sit on a
        // child called "deng", where the head looks for them.
        for (auto [lamp, mats] : {std::pair{"Deng2", &left}, std::pair{"Deng1", &middle}}) {
            Transform* holder = GameObject::Create(lamp, head->transform())->transform();
            CreatePrimitive(PrimitiveType::Box, "deng", holder)
                ->GetComponent<MeshRenderer>()
                ->SetSharedMaterials(*mats);
        }
        GameObject::Create("Deng", head->transform());  // a right arrow without its glass
        return head->AddComponent<TrafficLight_Obj>();
    };
    TrafficLight_Obj* a = build("HeadA");
    TrafficLight_Obj* b = build("HeadB");
    // One report for each head, from the empty right holder.
    EXPECT_EQ(log.CountContaining("no lamp Deng/deng"), 2);

    EXPECT_EQ(a->traffic_left.green->name(), "glass_G (Instance)");
    EXPECT_EQ(a->traffic_left.yellow->name(), "glass_Y (Instance)");
    EXPECT_EQ(a->traffic_left.red->name(), "glass_R (Instance)");
    EXPECT_EQ(a->traffic_middle.red->name(), "lamp_R (Instance)");
    // Neither "plain" nor "lamp_R" names a green or yellow glass, so both slots share the copy of
    // the first material.
    EXPECT_EQ(a->traffic_middle.green, a->traffic_middle.yellow);  // the first glass stands in
    EXPECT_EQ(a->traffic_middle.green->name(), "plain (Instance)");
    EXPECT_EQ(a->traffic_right.red, nullptr);

    a->View_Left(1);
    EXPECT_EQ(Lit(a->traffic_left), "Y");
    EXPECT_EQ(Lit(b->traffic_left), "");  // the other head's copies stay dark
    // The original must stay unlit too; only the head's copy may have the emission keyword
    // switched on.
    EXPECT_FALSE(left[1]->IsKeywordEnabled(Material::kEmission));
    // Index 3 names no glass and must leave the lamp as it was.
    a->View_Left(3);
    EXPECT_EQ(Lit(a->traffic_left), "Y");
    a->Falsh_Left(false, 1);
    EXPECT_EQ(Lit(a->traffic_left), "");
    a->Falsh_Left(true, 2);
    EXPECT_EQ(Lit(a->traffic_left), "R");
    // The flags are in the order green, yellow, red, and each glass is set on its own, so two can
    // be lit together.
    a->SetLight_Left(true, false, true);
    EXPECT_EQ(Lit(a->traffic_left), "GR");
    a->View_Middle(0);
    EXPECT_EQ(Lit(a->traffic_middle), "GY");  // the shared stand-in glass
    // Choosing red must also darken the shared glass that the call before lit.
    a->View_Middle(2);
    EXPECT_EQ(Lit(a->traffic_middle), "R");
    a->View_Right(0);  // nothing to light, nothing breaks
    a->Falsh_Right(true, 0);
    // All three glasses of the right lamp must read as dark, although there is no material behind
    // them.
    EXPECT_EQ(Lit(a->traffic_right), "");
}

TEST_F(TrafficTest, MissingPartsAreLoggedAndSkipped) {
    // An approach without a signal head, a stop line without an approach, and a junction that
    // names two approaches only.
    GameObject* bare = nullptr;
    TrafficLightCrossingGroup* junction = nullptr;
    {
        ConstructionBatch batch;
        bare = GameObject::Create("bare");
        auto* zone = bare->AddComponent<BoxCollider>();
        zone->SetSize({4, 2, 4});
        zone->SetIsTrigger(true);
        auto* group = bare->AddComponent<TrafficLightGroup>();
        GameObject* stray = GameObject::Create("StrayLine");
        stray->transform()->SetPosition({20, 0, 0});
        auto* line = stray->AddComponent<BoxCollider>();
        line->SetSize({4, 2, 0.3f});
        line->SetIsTrigger(true);
        stray->AddComponent<TrafficCheckLine>();
        junction = GameObject::Create("Junction")->AddComponent<TrafficLightCrossingGroup>();
        junction->up = group;
    }
    rt.Step();
    EXPECT_EQ(log.CountContaining("no signal head"), 1);
    EXPECT_EQ(log.CountContaining("no approach on the parent"), 1);
    auto* group = bare->GetComponent<TrafficLightGroup>();
    EXPECT_EQ(group->center->currentType, TrafficLight::kGreen);  // the lights still run
    // 18 s falls between the change to yellow, a little after 17 s, and the end of yellow 3 s
    // later.
    rt.RunFor(18.0);
    EXPECT_EQ(group->center->currentType, TrafficLight::kYellow);

    // Starts 10 m short of the stray line. The car's nose reaches about z = -7.8, so it touches
    // neither trigger yet.
    TestCar car = TestCar::Build({20, 0, -10});
    car.Place({20, 0, 0});
    rt.Step();
    car.Place({0, 0, 0});
    rt.Step();
    // Take covers both placements, so this also shows that crossing the stray line raised nothing.
    EXPECT_EQ(bus.Take(), (Lines{"CarInTrafficLight(True,bare)"}));
}

TEST_F(TrafficTest, WidgetCanRebindToAnotherApproach) {
    content::CourseDesc d;
    content::JunctionDesc jd;
    jd.name = "Junction";
    jd.up = Approach({0, 0, -10}, 0);
    jd.left = Approach({-10, 0, 0}, 90);
    d.junctions.push_back(jd);
    content::BuiltJunction j = content::BuildCourse(d).junctions[0];
    rt.Step();

    Lines heard;
    auto bind = [&](TrafficLightGroup* g, const char* name) {
        // Returns the id that Add hands out, which is needed later to remove this handler from the
        // first approach.
        return g->center->NumbAction.Add(
            [&heard, name](int, int n, bool) { heard.push_back(name + std::to_string(n)); });
    };
    auto id = bind(j.up, "up");
    rt.RunFor(1.0);
    EXPECT_EQ(heard, (Lines{"up16"}));
    // Without this, the next second would also bring "up15" from the first approach.
    j.up->center->NumbAction.Remove(id);
    bind(j.left, "left");
    heard.clear();
    rt.RunFor(1.0);
    // The left approach starts with 40 s of red to go. Its 39 passed before the handler was bound,
    // so 38 is the first digit heard.
    EXPECT_EQ(heard, (Lines{"left38"}));
}
