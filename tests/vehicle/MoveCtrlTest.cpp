// The keyboard test car: its speed states and rates, the front-wheel limits, the ray that
// holds it back, turning on the spot, and the keys that work it.

#include <cmath>

#include "CarRigTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "game/vehicle/TestCar/CarInputController.h"
#include "game/vehicle/TestCar/MoveCtrl.h"

namespace rigtest {
namespace {

using TestCar::MoveCtrl;
using TestCar::MoveDirType;
using TestCar::MoveState;

struct TestCarRig : RigFixture {
    MoveCtrl* move = nullptr;
    Transform* hubs[4] = {};
    Transform* tyres[4] = {};
    Transform* needleSpeed = nullptr;
    Transform* needle = nullptr;

    // A body with a collider round the centre and a bumper 1.5 m ahead of it, both its own.
    TestCarRig() {
        ConstructionBatch batch;
        car->transform()->SetPosition({3, 0, -2});
        GameObject* body = GameObject::Create("Body", car->transform());
        body->transform()->SetLocalPosition({0, 0.6f, 0});
        body->AddComponent<BoxCollider>()->SetSize({1.7f, 0.9f, 3.6f});
        GameObject* bumper = GameObject::Create("Bumper", car->transform());
        bumper->transform()->SetLocalPosition({0, 0.3f, 1.5f});
        bumper->AddComponent<BoxCollider>()->SetSize({1.6f, 0.3f, 0.15f});
        for (int i = 0; i < 4; ++i) {
            hubs[i] = GameObject::Create("Hub", car->transform())->transform();
            hubs[i]->SetLocalPosition({i % 2 ? 0.75f : -0.75f, 0.3f, i < 2 ? 1.3f : -1.3f});
            tyres[i] = GameObject::Create("Tyre", hubs[i])->transform();
        }
        needleSpeed = GameObject::Create("NeedleSpeed")->transform();
        needle = GameObject::Create("Needle")->transform();
        move = car->AddComponent<MoveCtrl>();
        move->forwardWheels = {hubs[0], hubs[1]};
        move->wheels = {tyres[0], tyres[1], tyres[2], tyres[3]};
        move->wheelPoints = {hubs[0], hubs[1], hubs[2], hubs[3]};
        move->zhiZhenSpeed = needleSpeed;
        move->zhiZhen1 = needle;
    }
    float Yaw(int i) const { return hubs[i]->localEulerAngles().y; }
};

TEST_F(TestCarRig, EachStateSetsItsRatesForTheGearAndLeavingItZeroesThem) {
    rt.Step();
    struct Case {
        MoveState state;
        int gear;
        float lowUp, lowMax, up, max, down;
        bool moving;
    };
    // Read after entering each state in turn; rates keep their last values unless a state
    // set or left them. The gear changes only through SetDangWei, which also sets the rates.
    const Case cases[] = {
        {MoveState::LowSpeedMove, 1, 0.05f, 2, 0, 0, 0.1f, true},
        {MoveState::GasMove, 1, 0, 2, 0.1f, 2, 0.1f, true},
        {MoveState::BrakeMove, 2, 0, 2, 0, 2, 0.2f, true},
        {MoveState::EmptyMove, 2, 0, 2, 0, 2, 0, true},
        {MoveState::LowSpeedMove, 3, 0.15f, 6, 0, 2, 0, true},
        {MoveState::Stop, 3, 0, 6, 0, 2, 0, false},
    };
    for (const Case& c : cases) {
        move->curDangWei = c.gear;
        move->speed = 1;
        move->SetMoveState(c.state);
        EXPECT_EQ(move->curMoveState, c.state);
        EXPECT_NEAR(move->lowUpSpeedValue, c.lowUp, 1e-6f) << int(c.state);
        EXPECT_NEAR(move->lowMaxSpeed, c.lowMax, 1e-6f) << int(c.state);
        EXPECT_NEAR(move->upSpeedValue, c.up, 1e-6f) << int(c.state);
        EXPECT_NEAR(move->maxSpeed, c.max, 1e-6f) << int(c.state);
        EXPECT_NEAR(move->downSpeedValue, c.down, 1e-6f) << int(c.state);
        EXPECT_EQ(move->isMoving, c.moving);
    }
    EXPECT_EQ(move->speed, 0.0f);  // Stop
    // The same state again changes nothing.
    move->speed = 1;
    move->SetMoveState(MoveState::Stop);
    EXPECT_EQ(move->speed, 1.0f);
}

TEST_F(TestCarRig, GearsSetTheRatesOfTheCurrentState) {
    rt.Step();
    struct Case {
        int gear;
        float low, lowMax, gas, gasMax;
    };
    for (const Case& c :
         {Case{1, 0.05f, 2, 0.1f, 2}, Case{2, 0.1f, 4, 0.2f, 4}, Case{3, 0.15f, 6, 0.3f, 6}}) {
        move->SetMoveState(MoveState::LowSpeedMove);
        move->SetDangWei(c.gear);
        EXPECT_NEAR(move->lowUpSpeedValue, c.low, 1e-6f);
        EXPECT_NEAR(move->lowMaxSpeed, c.lowMax, 1e-6f);
        move->SetMoveState(MoveState::GasMove);
        move->SetDangWei(c.gear);
        EXPECT_NEAR(move->upSpeedValue, c.gas, 1e-6f);
        EXPECT_NEAR(move->maxSpeed, c.gasMax, 1e-6f);
        EXPECT_EQ(move->curDangWei, c.gear);
    }
}

TEST_F(TestCarRig, FrontWheelsTurnWithin38DegreesEitherSide) {
    rt.Step();
    struct Case {
        float by, yaw;
        MoveDirType dir;
    };
    for (const Case& c :
         {Case{10, 10, MoveDirType::TurnRight}, Case{27, 37, MoveDirType::TurnRight},
          Case{5, 38, MoveDirType::TurnRight}, Case{40, 38, MoveDirType::TurnRight},
          Case{-38, 0, MoveDirType::Forward}, Case{-20, 340, MoveDirType::TurnLeft},
          Case{-30, 322, MoveDirType::TurnLeft}, Case{-100, 322, MoveDirType::TurnLeft},
          Case{38, 0, MoveDirType::Forward}}) {
        move->TurnWheels(c.by);
        EXPECT_NEAR(Mathf::DeltaAngle(c.yaw, Yaw(0)), 0.0f, 1e-3f) << c.by << " to " << c.yaw;
        EXPECT_NEAR(Mathf::DeltaAngle(c.yaw, Yaw(1)), 0.0f, 1e-3f);
        EXPECT_EQ(move->moveDirType, c.dir) << c.by;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(0, Yaw(2)), 0.0f, 1e-6f);  // rear wheels never steer
}

TEST_F(TestCarRig, SpeedRisesToTheGearsTopFallsWhenHeldBackAndNeverBelowZero) {
    rt.Step();
    move->SetDangWei(1);
    move->SetMoveState(MoveState::GasMove);
    rt.RunFor(1.0);
    EXPECT_NEAR(move->speed, 0.1f, 0.003f);  // 0.1 a second
    // The needles and the wheels follow the speed.
    EXPECT_NEAR(Mathf::DeltaAngle(0, needleSpeed->localEulerAngles().z), -3 * move->speed, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, needle->localEulerAngles().z), -move->speed, 0.01f);
    EXPECT_GT(Quaternion::Angle(tyres[2]->localRotation(), Quaternion::identity()), 0.3f);
    move->speed = 1.99f;
    rt.RunFor(1.0);
    EXPECT_FLOAT_EQ(move->speed, 2.0f);  // gear 1's top
    // Its own bumper, 1.5 m ahead of the centre, does not hold it back.
    EXPECT_FALSE(move->Blocked());

    // Something within 2 m ahead: the gas no longer pulls and the speed falls.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(car->transform()->position() + Vector3{0, 0.3f, 1.85f});
    wall->AddComponent<BoxCollider>()->SetSize({4, 2, 0.1f});
    rt.Step();
    EXPECT_TRUE(move->Blocked());
    const float before = move->speed;
    rt.RunFor(1.0);
    EXPECT_NEAR(move->speed, before - 0.1f, 0.003f);

    // Braking in second gear falls at 0.2 a second and stops at 0; coasting likewise at 0.05.
    Destroy(wall);
    move->SetDangWei(2);
    move->SetMoveState(MoveState::BrakeMove);
    rt.RunFor(1.0);
    EXPECT_NEAR(move->speed, before - 0.1f - 0.2f, 0.005f);
    rt.RunFor(20.0);
    EXPECT_EQ(move->speed, 0.0f);
    move->speed = 0.1f;
    move->SetMoveState(MoveState::EmptyMove);
    rt.RunFor(1.0);
    EXPECT_NEAR(move->speed, 0.05f, 0.003f);
    rt.RunFor(2.0);
    EXPECT_EQ(move->speed, 0.0f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TestCarRig, TurnsOnTheSpotTowardsTheWheelsAndNeverMoves) {
    rt.Step();
    const Vector3 at = car->transform()->position();
    move->curCarMoveRadius = 4;
    move->SetDangWei(1);
    move->SetMoveState(MoveState::GasMove);
    move->speed = 2;
    move->upSpeedValue = 0;  // hold the speed
    move->TurnWheels(20);
    rt.RunFor(1.0);
    // 2 / 4 rad a second to the right.
    EXPECT_NEAR(Mathf::DeltaAngle(0, car->transform()->eulerAngles().y), 0.5f * Mathf::Rad2Deg,
                1.0f);
    move->TurnWheels(-40);
    rt.RunFor(1.0);
    EXPECT_NEAR(Mathf::DeltaAngle(0, car->transform()->eulerAngles().y), 0.0f, 1.0f);
    EXPECT_EQ(car->transform()->position(), at);

    // No radius turns nothing, and nothing becomes NaN.
    move->curCarMoveRadius = 0;
    const float yaw = car->transform()->eulerAngles().y;
    rt.RunFor(1.0);
    EXPECT_EQ(car->transform()->eulerAngles().y, yaw);
    EXPECT_EQ(car->transform()->position(), at);
}

TEST_F(TestCarRig, TheKeysWorkTheCarFromAResetInFirstGear) {
    move->TurnWheels(15);
    car->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    auto* keys = car->AddComponent<TestCar::CarInputController>();
    rt.Step();
    EXPECT_EQ(keys->moveCtrl.get(), move);
    // Reset: back at the origin, unturned, straight wheels, first gear; then coasting.
    EXPECT_EQ(car->transform()->position(), Vector3::zero());
    EXPECT_EQ(car->transform()->rotation(), Quaternion::identity());
    EXPECT_NEAR(Mathf::DeltaAngle(0, Yaw(0)), 0.0f, 1e-4f);
    EXPECT_EQ(move->curDangWei, 1);
    EXPECT_EQ(move->curMoveState, MoveState::EmptyMove);

    input->KeyDown(KeyCode::W);
    rt.Step();
    EXPECT_EQ(move->curMoveState, MoveState::GasMove);
    EXPECT_NEAR(move->upSpeedValue, 0.1f, 1e-6f);
    input->KeyDown(KeyCode::Alpha3);
    rt.Step();
    input->KeyUp(KeyCode::Alpha3);
    EXPECT_EQ(move->curDangWei, 3);
    EXPECT_NEAR(move->upSpeedValue, 0.3f, 1e-6f);
    input->KeyDown(KeyCode::S);  // W wins while both are held
    rt.Step();
    EXPECT_EQ(move->curMoveState, MoveState::GasMove);
    input->KeyUp(KeyCode::W);
    rt.Step();
    EXPECT_EQ(move->curMoveState, MoveState::BrakeMove);
    EXPECT_NEAR(move->downSpeedValue, 0.3f, 1e-6f);
    input->KeyUp(KeyCode::S);
    // The horizontal axis turns the front wheels a degree a frame.
    input->KeyDown(KeyCode::RightArrow);
    rt.RunFrames(5);
    input->KeyUp(KeyCode::RightArrow);
    rt.Step();
    EXPECT_EQ(move->curMoveState, MoveState::EmptyMove);
    EXPECT_NEAR(Yaw(0), 5.0f, 1e-3f);
    EXPECT_EQ(move->moveDirType, MoveDirType::TurnRight);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(RigFixture, MoveCtrlNamesWhatItLacksOnce) {
    auto* move = car->AddComponent<TestCar::MoveCtrl>();
    Frames(3);
    move->SetDangWei(1);
    move->SetMoveState(MoveState::GasMove);
    move->TurnWheels(10);
    Frames(3);
    EXPECT_EQ(log.errors().size(), 5u);
    EXPECT_GT(move->speed, 0.0f);
}

}  // namespace
}  // namespace rigtest
