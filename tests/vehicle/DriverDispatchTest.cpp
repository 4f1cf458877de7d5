// The driver's actions as the items start them: every AnimType by PlayAnim and by PlayAnimIE,
// the waiter's end, the six bus hooks and their removal, the clip-length look-up and the set-up
// of a driver whose parts are missing.

#include <functional>

#include "engine/anim/RigBuilder.h"
#include "engine/core/DevFlags.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "vehicle/DriverTestKit.h"

using namespace vehicletest;

namespace {

// Something that waits on the driver the way an item script does.
struct Waiter : Component {
    // The routine is started on the waiter, not on the driver, so switching the driver off leaves
    // it to end by itself. The returned handle tells a test whether the item is still held up.
    RoutineHandle Wait(AnimatorControl_KeSan* d, AnimType t) {
        return StartCoroutine(d->PlayAnimIE(t));
    }
};

struct Expect {
    AnimType type;
    // The driver's clip on `layer` once `after` seconds have passed, and the car's (null: the
    // car's animator stays at rest).
    const char* clip;
    int layer;
    float after;
    const char* carClip;
};

// The looks, UpStop, UpGo and InCarIdle have tests of their own below. A gear change spends its
// first 0.5 s moving the hand to the lever, so its row is read at 0.6 s; a row at 0.1 s expects
// its clip almost at once.
const Expect kClipActions[] = {
    {AnimType::ShiftGears, "guayidang", 3, 0.6f, "guayidang"},
    {AnimType::CheckId, "heduishenfen", 3, 0.1f, "heduishenfen"},
    {AnimType::MudiflyLight, "kaizuodeng", 2, 0.6f, "kaizuodeng"},
    {AnimType::Handle, "lashousha", 3, 0.6f, "lashousha"},
    {AnimType::Horn, "anlaba", 3, 0.1f, nullptr},  // the car's horn comes 0.5 s in
    {AnimType::AroundCar, "raocheyizhou", 0, 0.1f, "raocheyizhou"},
    {AnimType::DownStop, "caijiaosha", 0, 0.1f, "caijiaosha"},
    {AnimType::DownGo, "caiyoumen", 0, 0.1f, "caiyoumen"},
    {AnimType::DownClutch, "cailihe", 0, 0.1f, "cailihe"},
    {AnimType::MudiflyChair, "tiaozhengzuoyi", 2, 0.1f, "tiaozhengzuoyi"},
    {AnimType::MudiflyGlass, "tiaozhenghoushijing", 2, 0.1f, "tiaozhenghoushijing"},
    {AnimType::StandLoop, "zhangli", 0, 0.1f, "New State"},
    {AnimType::GetInCar, "shangche", 0, 0.1f, "shangche"},
    {AnimType::SafetyBelt, "jianquandai", 0, 0.1f, nullptr},
};

// Local x of the point the head aims at: -0.326 is at rest and straight ahead, -1.15 is a full
// look to the left and 1.0 one to the right.
float LookX(const DriverRig& f) {
    return f.driver->headTarget->localPosition().x;
}

// Starts `type` one way or the other.
void Start(DriverRig& f, AnimType type, bool byWaiter) {
    // The handle from Wait is dropped, since callers check clips and the head target, not the
    // waiter's end. The routine must run on without it.
    if (byWaiter)
        GameObject::Create("Item")->AddComponent<Waiter>()->Wait(f.driver, type);
    else
        f.driver->PlayAnim(type);
}

}  // namespace

TEST(DriverDispatch, EveryClipActionPlaysItsClipsBothWays) {
    for (bool byWaiter : {false, true}) {
        for (const Expect& e : kClipActions) {
            SCOPED_TRACE(std::string(e.clip) + (byWaiter ? " by PlayAnimIE" : " by PlayAnim"));
            // A new rig for each row keeps a clip, layer weight or running routine of the row
            // before from passing or failing this one.
            DriverRig f;
            // Read only after the rig is built, because the driver's set-up itself uses game time
            // and `after` counts from the start of the action.
            const float start = Time::time();
            Start(f, e.type, byWaiter);
            f.RunUntil(start, e.after);
            EXPECT_TRUE(DriverRig::Plays(f.Man(), e.layer, e.clip));
            // A null carClip becomes "New State", the car animator's resting state, so the row
            // also fails if the action moves the car's parts too early.
            EXPECT_TRUE(DriverRig::Plays(f.Parts(), 0, e.carClip ? e.carClip : "New State"));
        }
    }
}

TEST(DriverDispatch, TheLooksTurnTheHeadTargetBothWays) {
    struct Case {
        AnimType type;
        // The two samples tell a single look from a double one: LookAt_L goes from -1.15 back to
        // -0.326, while LookAt_LR is at -1.15 after 1 s and has swung over to 1.0 by 3.5 s.
        float x1, x35;  // 1 s and 3.5 s in
    } cases[] = {{AnimType::LookAt_L, -1.15f, -0.326f},
                 {AnimType::LookAt_R, 1.0f, -0.326f},
                 {AnimType::LookAt_LR, -1.15f, 1.0f}};
    for (bool byWaiter : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.type));
            DriverRig f;
            const float start = Time::time();
            Start(f, c.type, byWaiter);
            f.RunUntil(start, 1.0f);
            EXPECT_NEAR(LookX(f), c.x1, 1e-4f);
            // Both times count from the same start, so this runs 2.5 s more, not 3.5 s.
            f.RunUntil(start, 3.5f);
            EXPECT_NEAR(LookX(f), c.x35, 1e-4f);
        }
    }
}

TEST(DriverDispatch, UpStopUpGoAndUnknownValuesDoNothingAndTheirWaitersEndAtOnce) {
    // The values 20 and -1 are cast in to stand for numbers the driver has no action for; they
    // must be ignored just like UpStop and UpGo.
    const AnimType none[] = {AnimType::UpStop, AnimType::UpGo, static_cast<AnimType>(20),
                             static_cast<AnimType>(-1)};
    for (AnimType t : none) {
        SCOPED_TRACE(static_cast<int>(t));
        DriverRig f;
        f.driver->PlayAnim(t);
        RoutineHandle waiter =
            GameObject::Create("Item")->AddComponent<Waiter>()->Wait(f.driver, t);
        // Checked before a frame has run: the routine has to finish inside StartCoroutine, or an
        // item would lose a frame on an action that does nothing.
        EXPECT_FALSE(waiter.running());
        // As long as the latest sample in kClipActions, so a clip that starts only after a 0.5 s
        // reach would show up too.
        f.rt.RunFor(0.6);
        for (int layer = 0; layer < 4; ++layer)
            EXPECT_EQ(f.Man().GetLayerWeight(layer), 1) << layer;
        EXPECT_TRUE(DriverRig::Plays(f.Man(), 0, "FXP_idle"));
        EXPECT_TRUE(DriverRig::Plays(f.Man(), 3, "zuoyoudasi"));
        EXPECT_TRUE(DriverRig::Plays(f.Parts(), 0, "New State"));
        EXPECT_FLOAT_EQ(LookX(f), -0.326f);
    }
}

TEST(DriverDispatch, InCarIdleRunsOnlyForAWaiterAndLastsOnePhysicsStep) {
    DriverRig f;
    // PlayAnim has to ignore this type. The weights are read without stepping, and the waiter
    // below shows that the idle would have switched them off by then.
    f.driver->PlayAnim(AnimType::InCarIdle);
    EXPECT_EQ(f.Man().GetLayerWeight(1), 1);  // nothing switched off
    EXPECT_EQ(f.driver->rig_hand->weight, 1);

    RoutineHandle waiter =
        GameObject::Create("Item")->AddComponent<Waiter>()->Wait(f.driver, AnimType::InCarIdle);
    EXPECT_TRUE(waiter.running());
    EXPECT_EQ(f.Man().GetLayerWeight(2), 0);  // switched off for the seated idle
    // Counting physics steps shows that the single frame below holds exactly one, so the waiter's
    // end can be put down to that step.
    const uint64_t steps = Time::clock().fixedStepCount();
    f.rt.Step();
    EXPECT_EQ(Time::clock().fixedStepCount(), steps + 1);
    EXPECT_FALSE(waiter.running());
    EXPECT_EQ(f.Man().GetLayerWeight(2), 1);
    EXPECT_EQ(f.driver->rig_head->weight, 1);
    EXPECT_TRUE(DriverRig::Plays(f.Man(), 0, "FXP_idle"));
    // The idle is played on the car's animator too, which otherwise rests in "New State".
    EXPECT_TRUE(DriverRig::Plays(f.Parts(), 0, "FXP_idle"));
}

TEST(DriverDispatch, AWaiterGoesOnWhenTheActionEndsOrIsStopped) {
    DriverRig f;
    const float length = f.driver->ReturnTime("caijiaosha");
    auto* item = GameObject::Create("Item")->AddComponent<Waiter>();
    const float start = Time::time();
    RoutineHandle waiter = item->Wait(f.driver, AnimType::DownStop);
    while (waiter.running())
        f.rt.Step();
    // The end is noticed only after a whole frame, so the measured time may differ from the clip
    // length by a little.
    EXPECT_NEAR(f.Since(start), length, 0.011f);

    // The walk round the car is stopped when the driver is switched off: no waiter hangs.
    waiter = item->Wait(f.driver, AnimType::AroundCar);
    // The walk's clip lasts 21 s, so a waiter that ends one frame after the driver is switched
    // off, about 1 s in, cannot have ended because the clip ran out.
    f.rt.RunFor(1.0);
    EXPECT_TRUE(waiter.running());
    f.driver->gameObject()->SetActive(false);
    f.rt.Step();
    EXPECT_FALSE(waiter.running());
}

TEST(DriverDispatch, TheSixHooksStartTheirActionsWhateverThePayload) {
    // `raise` sends the event and `seen` looks for its effect `after` seconds later. The wheel
    // angle uses 0 because the hook stores it during the raise itself.
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::function<bool(const DriverRig&)> seen;
        float after;
    };
    // The inner lambda outlives this call, so it captures by value; the clip pointer stays valid
    // because the callers pass string literals.
    auto clipOn = [](int layer, const char* clip) {
        return [layer, clip](const DriverRig& f) { return DriverRig::Plays(f.Man(), layer, clip); };
    };
    // The hand brake and the turn light are raised with two payloads each and must start the same
    // clip for both. For the second view's look the payload picks the side: true is left, false is
    // right.
    const Case cases[] = {
        {"CarWheelAngle", [] { Raise(EventKeys::CarWheelAngle, 123.0f); },
         [](const DriverRig& f) { return f.driver->sliderValue == 123.0f; }, 0},
        {"CarHorns", [] { Raise(EventKeys::CarHorns); }, clipOn(3, "anlaba"), 0.1f},
        {"HandleState released", [] { Raise(EventKeys::HandleState, true); },
         clipOn(3, "lashousha"), 0.6f},
        {"HandleState applied", [] { Raise(EventKeys::HandleState, false); },
         clipOn(3, "lashousha"), 0.6f},
        {"TurnLight left", [] { Raise(EventKeys::TurnLight, -1); }, clipOn(2, "kaizuodeng"), 0.6f},
        {"TurnLight off", [] { Raise(EventKeys::TurnLight, 0); }, clipOn(2, "kaizuodeng"), 0.6f},
        {"CarLookAt_Second left", [] { Raise(EventKeys::CarLookAt_Second, true); },
         [](const DriverRig& f) { return std::fabs(LookX(f) + 1.15f) < 1e-4f; }, 1.0f},
        {"CarLookAt_Second right", [] { Raise(EventKeys::CarLookAt_Second, false); },
         [](const DriverRig& f) { return std::fabs(LookX(f) - 1.0f) < 1e-4f; }, 1.0f},
        {"ShiftGears R", [] { Raise(EventKeys::ShiftGears, CarGears::R); }, clipOn(3, "guayidang"),
         0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rig has to exist before the event is raised, because the hooks are added with the
        // driver.
        DriverRig f;
        const float start = Time::time();
        c.raise();
        f.RunUntil(start, c.after);
        EXPECT_TRUE(c.seen(f));
    }
}

TEST(DriverDispatch, TheHooksComeWithTheDriverAndGoWithIt) {
    // The order matters: the check on before[4] below relies on CarLookAt_Second being the fifth
    // key.
    const std::string_view keys[] = {EventName::CarWheelAngle,    EventName::CarHorns,
                                     EventName::HandleState,      EventName::TurnLight,
                                     EventName::CarLookAt_Second, EventName::ShiftGears};
    DriverRig f;
    EventCenter& bus = EventCenter::Instance();
    size_t before[6];
    for (size_t i = 0; i < 6; ++i)
        before[i] = bus.ListenerCount(keys[i]);
    EXPECT_EQ(before[4], 1u);  // only the driver hears the second view's look
    Destroy(f.driver);
    f.rt.Step();
    // Comparing with the earlier count allows for other listeners on the same key. Exactly one
    // less means the driver removed its own hook and nobody else's.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bus.ListenerCount(keys[i]), before[i] - 1) << keys[i];
    Raise(EventKeys::CarHorns);  // no one left to start the horn on a destroyed driver
    f.rt.Step();
}

TEST(DriverDispatch, ClipLengthsComeFromTheDriversClipListAndMissingOnesLastAHundredth) {
    DriverRig f;
    EXPECT_FLOAT_EQ(f.driver->ReturnTime("zuoyoudasi"), 2.0f);
    EXPECT_FLOAT_EQ(f.driver->ReturnTime("raocheyizhou"), 21.0f);
    EXPECT_FLOAT_EQ(f.driver->ReturnTime("nothing"), 0.01f);

    // A driver without its clips waits the hundredth and goes on.
    auto bare = std::make_shared<AnimatorController>();
    // Replacing the controller after the set-up leaves the driver without a clip list, so
    // DownClutch falls back to 0.01 s, which a single frame covers.
    f.Man().SetController(bare);
    auto* item = GameObject::Create("Item")->AddComponent<Waiter>();
    RoutineHandle waiter = item->Wait(f.driver, AnimType::DownClutch);
    f.rt.Step();
    EXPECT_FALSE(waiter.running());
}

TEST(DriverDispatch, ADriverWithoutItsPartsStillEndsItsSetUpAndNamesWhatIsMissing) {
    // Created before the driver, so that messages from the driver's first moments are counted too.
    LogCapture log;
    Runtime rt;
    // The bus is shared between tests, so it is cleared here to drop old listeners and again at
    // the end to drop this driver's hooks.
    EventCenter::Instance().Clear();
    auto* driver = GameObject::Create("Car_Body")->AddComponent<AnimatorControl_KeSan>();
    // Covers the set-up's 0.5 s wait; the two frames after it give the two physics-step waits one
    // step each.
    rt.RunFor(0.5);
    rt.RunFrames(2);
    EXPECT_TRUE(driver->isOK);
    for (const char* part : {"handAnim_L", "handAnim_R", "rigBuilder"})
        EXPECT_EQ(log.CountContaining(std::string("no ") + part), 1) << part;

    // Actions run their course without the parts, each missing part named once.
    auto* item = GameObject::Create("Item")->AddComponent<Waiter>();
    // The same action is started by waiter and by PlayAnim, so both runs meet the same missing
    // parts, yet each name may be logged only once.
    RoutineHandle waiter = item->Wait(driver, AnimType::ShiftGears);
    driver->PlayAnim(AnimType::ShiftGears);
    driver->PlayAnim(AnimType::LookAt_LR);
    driver->PlayAnim(AnimType::AroundCar);
    rt.RunFor(1.0);
    EXPECT_TRUE(waiter.running());  // its waits are kept: 0.5 s, the hold, the return
    rt.RunFor(2.0);
    EXPECT_FALSE(waiter.running());
    for (const char* part : {"carPoint", "manAnimator", "carAnimator", "rig_head", "headTarget"})
        EXPECT_EQ(log.CountContaining(std::string("no ") + part), 1) << part;
    EventCenter::Instance().Clear();
}

TEST(DriverDispatch, TheTestKeysWorkOnlyUnderTheDevelopmentFlag) {
    struct Case {
        KeyCode key;
        int layer;
        const char* clip;
    } cases[] = {{KeyCode::Y, 3, "heduishenfen"},
                 {KeyCode::A, 0, "caijiaosha"},
                 {KeyCode::P, 0, "raocheyizhou"},
                 {KeyCode::J, 2, "tiaozhenghoushijing"}};
    for (bool dev : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.clip) + (dev ? " with --dev" : ""));
            // Set before the rig is built, so the driver sees the flag from its first frame.
            DevFlags::SetEnabled(dev);
            DriverRig f;
            ScriptedInputSource& keys = f.rt.System<InputSystem>().UseScriptedSource();
            keys.KeyDown(c.key);
            // The key is held over several frames so the press is read and the clip has begun
            // before the check.
            f.rt.RunFrames(3);
            keys.KeyUp(c.key);
            // One check serves both passes: the clip must play with the flag and must not play
            // without it.
            EXPECT_EQ(DriverRig::Plays(f.Man(), c.layer, c.clip), dev);
            // A failed EXPECT does not leave the loop, so this line still runs and the flag does
            // not leak into later tests.
            DevFlags::SetEnabled(false);
        }
    }
}
