// The driver's hand, head and whole-body routines in time: a hand goes to its control, holds,
// comes back over twice its distance (the seat and mirror at most a metre) and is re-attached
// to its grip partway; the head looks and comes back; standing keeps the rig off; overlapping
// actions run side by side; and a gear tap on the real cockpit sends the hand to the lever.

#include "cockpit/CockpitTestKit.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/ExpectNear.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/frame/EventTriggerExt.h"
#include "vehicle/DriverTestKit.h"

using namespace vehicletest;

namespace {

// Puts an anchor `distance` from the grip of its hand, across the car.
void PlaceAnchor(DriverRig& f, Transform* anchor, bool right, float distance) {
    anchor->SetPosition(f.Grip(right)->position() + f.car->transform()->right() * distance);
}

// True while the follower rides on the grip.
bool OnGrip(const DriverRig& f, bool right) {
    const HandAnim& h = f.Follower(right);
    return h.enabled() && h.target_current.get() == f.Grip(right);
}

}  // namespace

TEST(DriverHands, AGearChangeReturnsOverTwiceTheDistanceAndReattachesPartway) {
    struct Case {
        float partTime, reattach;  // seconds after the return starts
    } cases[] = {{0.7f, 0.56f}, {1.0f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partTime);
        DriverRig f;
        f.driver->partTime = c.partTime;
        Transform* gears = f.driver->carPoint->pos_gears.get();
        PlaceAnchor(f, gears, true, 0.4f);
        const float start = Time::time();
        f.driver->PlayAnim(AnimType::ShiftGears);
        EXPECT_FALSE(f.Follower(true).enabled());  // the target is tweened to the lever
        f.RunUntil(start, 0.5f);
        EXPECT_TRUE(f.Follower(true).enabled());
        EXPECT_EQ(f.Follower(true).target_current.get(), gears);
        EXPECT_FALSE(f.driver->isSlider_R);
        f.RunUntil(start, 2.0f);  // 0.5 s there and the 1.5 s hold
        EXPECT_FALSE(f.Follower(true).enabled());
        f.RunUntil(start, 2.2f);
        EXPECT_TRUE(f.driver->isSlider_R);  // the steering pose has the arm again
        if (c.partTime == 1.0f) {           // the tween itself is under way most of that time
            f.RunUntil(start, 2.6f);
            EXPECT_GT(
                Vector3::Distance(f.Follower(true).form->position(), f.Grip(true)->position()),
                0.01f);
        }
        f.RunUntil(start, 2.0f + c.reattach - 0.02f);
        EXPECT_FALSE(OnGrip(f, true));
        f.RunUntil(start, 2.0f + c.reattach);
        EXPECT_TRUE(OnGrip(f, true));
        EXPECT_LT(Vector3::Distance(f.Follower(true).form->position(), f.Grip(true)->position()),
                  1e-4f);
    }
}

TEST(DriverHands, SeatAndMirrorReturnAtMostAMetreAndTheCardItsWholeWay) {
    struct Case {
        AnimType type;
        Ref<Transform> CarAnimPoint::*anchor;
        bool right;
        float returnSeconds;  // from 1.5 m away
    } cases[] = {{AnimType::MudiflyChair, &CarAnimPoint::pos_chair, false, 2},
                 {AnimType::MudiflyGlass, &CarAnimPoint::pos_glass, false, 2},
                 {AnimType::CheckId, &CarAnimPoint::pos_checkID, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        DriverRig f;
        f.driver->partTime = 1;
        Transform* anchor = (f.driver->carPoint.get()->*c.anchor).get();
        PlaceAnchor(f, anchor, c.right, 1.5f);
        TwoBoneIKConstraint* ik = f.Follower(c.right).boneIk.get();
        const float start = Time::time();
        f.driver->PlayAnim(c.type);
        f.RunUntil(start, 0.5f);
        EXPECT_EQ(ik->weight, 0);                    // the clip alone moves the arm
        EXPECT_TRUE(f.Follower(c.right).enabled());  // and the follower stays on the grip
        f.RunUntil(start, 1.5f);
        EXPECT_EQ(ik->weight, 1);
        EXPECT_FALSE(f.Follower(c.right).enabled());
        f.RunUntil(start, 1.5f + c.returnSeconds - 0.02f);
        EXPECT_FALSE(OnGrip(f, c.right));
        f.RunUntil(start, 1.5f + c.returnSeconds);
        EXPECT_TRUE(OnGrip(f, c.right));
    }
}

TEST(DriverHands, ALookToTheLeftTurnsTheHeadAndEndsLookingAhead) {
    DriverRig f;
    Transform* head = f.Man().transform()->FindDeep("Head");
    const Vector3 ahead = f.car->transform()->forward();
    const Vector3 right = f.car->transform()->right();
    const float idle = 0.06f;  // the seated idle turns the head by up to 3 degrees
    EXPECT_NEAR(Vector3::Dot(head->forward(), right), 0, idle);
    const float start = Time::time();
    f.driver->PlayAnim(AnimType::LookAt_L);
    f.RunUntil(start, 0.3f);
    EXPECT_NEAR(f.driver->rig_head->weight, 1, 1e-5f);
    f.RunUntil(start, 1.0f);
    EXPECT_NEAR(f.driver->headTarget->localPosition().x, -1.15f, 1e-5f);
    f.RunUntil(start, 1.5f);
    EXPECT_LT(Vector3::Dot(head->forward(), right), -0.5f);  // well round to the left
    EXPECT_GT(Vector3::Dot(head->forward(), ahead), 0);
    f.RunUntil(start, 2.5f);
    EXPECT_NEAR(f.driver->headTarget->localPosition().x, -0.326f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(head->forward(), right), 0, 0.02f);  // x = -0.326 is straight ahead
    f.RunUntil(start, 2.8f);
    EXPECT_NEAR(f.driver->rig_head->weight, 0, 1e-5f);
}

TEST(DriverHands, StandingKeepsTheRigOffUntilAWholeBodyRoutineSwitchesItBackOn) {
    DriverRig f;
    auto off = [&] {
        return f.driver->rig_hand->weight == 0 && f.driver->rig_head->weight == 0 &&
               f.Man().GetLayerWeight(1) == 0 && f.Man().GetLayerWeight(2) == 0 &&
               f.Man().GetLayerWeight(3) == 0;
    };
    f.driver->PlayAnim(AnimType::StandLoop);
    f.rt.RunFor(3.0);
    EXPECT_TRUE(off());
    f.driver->PlayAnim(AnimType::DownStop);  // not a whole-body routine
    f.rt.RunFor(1.5);
    EXPECT_TRUE(off());
    f.driver->PlayAnim(AnimType::GetInCar);
    f.rt.RunFor(f.driver->ReturnTime("shangche") - 0.1);
    EXPECT_TRUE(off());
    f.rt.RunFor(0.2);
    EXPECT_FALSE(off());
    EXPECT_EQ(f.driver->rig_hand->weight, 1);
    EXPECT_EQ(f.Man().GetLayerWeight(3), 1);
}

TEST(DriverHands, TwoQuickGearChangesRunSideBySide) {
    DriverRig f;
    const float start = Time::time();
    Raise(EventKeys::ShiftGears, CarGears::One);
    f.RunUntil(start, 0.1f);
    Raise(EventKeys::ShiftGears, CarGears::Twe);
    // The second restarts the car's clip 0.1 s after the first did.
    f.RunUntil(start, 1.0f);
    EXPECT_NEAR(f.Parts().GetCurrentStateInfo(0).normalizedTime, 0.4f / 1.5f, 1e-3f);
    // The first one's return begins on its own time while the second still holds.
    f.RunUntil(start, 2.02f);
    EXPECT_FALSE(f.Follower(true).enabled());
    EXPECT_TRUE(f.Man().IsInTransition(3));
    f.RunUntil(start, 2.1f);
    EXPECT_FALSE(f.driver->isSlider_R);  // not yet: the second's return comes now
    f.rt.RunFor(3.0);
    EXPECT_TRUE(OnGrip(f, true));
    EXPECT_TRUE(f.driver->isSlider_R);
}

TEST(DriverHands, AGearTapOnTheCockpitSendsTheHandToTheLeverAndBack) {
    using namespace cockpittest;
    CockpitRig f;
    content::RegisterCarTemplates(f.rt.templates());
    MakePad();
    CarController* car =
        Instantiate(f.rt.templates().Find(content::CarTemplateName(content::kDefaultCarModel)))
            ->GetComponent<CarController>();
    CarMessage msg;
    msg.isC1 = true;
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::SetCarMsg, msg);
    f.Build(false, true, Mode::Training);
    AnimatorControl_KeSan* driver = DriverOf(car);
    f.rt.RunFor(1.0);
    ASSERT_TRUE(driver->isOK);
    // First the hand brake off (the lever releases it too, which would send the same hand
    // there at the same time), and its hand action over.
    f.Tap(2, CockpitRig::Centre(f.widgets.manual->handle.get()));
    f.rt.RunFor(3.5);
    Transform* hand = driver->manAnimator->transform()->FindDeep("Hand_R");
    Transform* lever = driver->carPoint->pos_gears.get();
    Transform* grip = driver->carPoint->pos_fxp_R.get();
    ASSERT_LT(Vector3::Distance(hand->position(), grip->position()), 1e-3f);

    auto* gears = f.widgets.manual->garsHand.get();
    f.Tap(1, CockpitRig::Centre(gears->transform()->Find("btnList/0_1")));
    // The lever raises the gear once its knob has moved into the gate.
    for (int i = 0; i < 100 && f.spy->Count("ShiftGears") == 0; ++i)
        f.rt.Step();
    ASSERT_EQ(f.spy->Count("ShiftGears"), 1);
    // With the gear the pedal set releases the hand brake again, which sends the same hand to
    // the hand brake in the same frame; the gear's action, started last, has the last word.
    ASSERT_EQ(f.spy->Count("HandleState"), 3);
    f.rt.RunFor(0.6);
    EXPECT_LT(Vector3::Distance(hand->position(), lever->position()), 1e-3f);
    f.rt.RunFor(2.5);
    EXPECT_LT(Vector3::Distance(hand->position(), grip->position()), 1e-3f);
}

TEST(DriverHands, HandActionsDuringTheSetUpLeaveNoHandOffItsTarget) {
    // The scenes raise the hand brake as they start: its target is still being tweened when the
    // set-up places the targets. And an arm the clip moves keeps moving until the rig is on.
    DriverRig f(false);
    f.rt.Step();
    Raise(EventKeys::HandleState, false);
    f.rt.RunFor(0.3);
    f.driver->PlayAnim(AnimType::MudiflyChair);
    f.Ready();
    for (bool right : {false, true})
        ExpectNear(f.Follower(right).boneIk->positionOffset(), {0, 0, 0}, 1e-5f);
    f.rt.RunFor(5.0);  // both actions over
    Transform* man = f.Man().transform();
    EXPECT_LT(Vector3::Distance(man->FindDeep("Hand_L")->position(), f.Grip(false)->position()),
              1e-3f);
    EXPECT_LT(Vector3::Distance(man->FindDeep("Hand_R")->position(), f.Grip(true)->position()),
              1e-3f);
}
