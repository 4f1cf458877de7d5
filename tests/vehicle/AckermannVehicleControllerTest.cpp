// The Ackermann vehicle rig on the box-car rig: gear keys, rear drive towards the gear's
// target, brakes, steering spread, the turn centre and the wheel models.

#include <cmath>

#include "../engine/BoxCarRig.h"
#include "../engine/ExpectNear.h"
#include "CarRigTestKit.h"
#include "game/vehicle/AckermannVehicleController.h"

namespace rigtest {
namespace {

struct VehicleRig : RigFixture {
    rig::BoxCar box;
    AckermannVehicleController* c = nullptr;
    Transform* models[4] = {};
    Transform* centre = nullptr;

    VehicleRig() {
        rig::MakeGround();
        box = rig::BoxCar::Build({0, 0, 0});
        ConstructionBatch batch;
        const char* names[4] = {"Model_FL", "Model_FR", "Model_BL", "Model_BR"};
        for (int i = 0; i < 4; ++i)
            models[i] = GameObject::Create(names[i], box.root->transform())->transform();
        centre = GameObject::Create("COM", box.root->transform())->transform();
        centre->SetLocalPosition({0, 0.4f, 0.1f});
        c = box.root->AddComponent<AckermannVehicleController>();
        c->flWheelCollider = box.wheels[rig::FL];
        c->frWheelCollider = box.wheels[rig::FR];
        c->rlWheelCollider = box.wheels[rig::BL];
        c->rrWheelCollider = box.wheels[rig::BR];
        c->flWheelVisual = models[0];
        c->frWheelVisual = models[1];
        c->rlWheelVisual = models[2];
        c->rrWheelVisual = models[3];
        c->centerOfMassTrans = centre;
    }
    void Tap(KeyCode key) {
        input->KeyDown(key);
        rt.Step();
        input->KeyUp(key);
        rt.Step();
    }
    float Rear() const { return box.wheels[rig::BL]->motorTorque(); }
};

TEST_F(VehicleRig, GearKeysPickTheTargetAndTheRearWheelsPushTowardsIt) {
    rt.Step();
    EXPECT_EQ(box.body->centerOfMass(), Vector3(0, 0.4f, 0.1f));
    // First gear from rest: forwards, the front wheels free.
    EXPECT_EQ(c->currentGear, 1);
    EXPECT_EQ(Rear(), 300.0f);
    EXPECT_EQ(box.wheels[rig::BR]->motorTorque(), 300.0f);
    EXPECT_EQ(box.wheels[rig::FL]->motorTorque(), 0.0f);
    EXPECT_EQ(box.wheels[rig::FR]->motorTorque(), 0.0f);

    struct Case {
        KeyCode key;
        int gear;
        float target;
    };
    for (const Case& k : {Case{KeyCode::Alpha3, 3, 60}, Case{KeyCode::Alpha5, 5, 100},
                          Case{KeyCode::Alpha6, -1, -20}, Case{KeyCode::Alpha7, 0, 0},
                          Case{KeyCode::Alpha2, 2, 40}}) {
        Tap(k.key);
        EXPECT_EQ(c->currentGear, k.gear);
        EXPECT_EQ(c->TargetSpeed(), k.target);
    }

    // The sign of target minus signed speed (m/s against the table as it stands).
    struct Drive {
        KeyCode key;
        float velocity;  // along the car, m/s
        float torque;
    };
    for (const Drive& d : {Drive{KeyCode::Alpha6, 0, -300}, Drive{KeyCode::Alpha7, 3, -300},
                           Drive{KeyCode::Alpha7, -3, 300}, Drive{KeyCode::Alpha1, 25, -300},
                           Drive{KeyCode::Alpha6, -25, 300}}) {
        input->KeyDown(d.key);
        box.body->SetVelocity(box.root->transform()->forward() * d.velocity);
        rt.Step();
        input->KeyUp(d.key);
        EXPECT_EQ(Rear(), d.torque) << d.velocity;
        EXPECT_EQ(box.wheels[rig::BR]->motorTorque(), d.torque);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(VehicleRig, BrakesAllFourByTheBrakeInput) {
    for (float brake : {0.0f, 0.5f, 1.0f}) {
        c->brakeInput = brake;
        rt.Step();
        for (WheelCollider* w : box.wheels)
            EXPECT_EQ(w->brakeTorque(), 500 * brake);
    }
}

TEST_F(VehicleRig, SteersWithATwoDegreeSpreadAndPutsTheTurnCentreOnTheTurnsSide) {
    struct Case {
        float input, frontLeft, frontRight;
        float centreX;  // car-local x of the turn centre
    };
    const float far = 2.655303f / std::tan(22.5f * Mathf::Deg2Rad);
    for (const Case& k :
         {Case{0, 0, 0, 0}, Case{1, 43, 45, 2.655303f}, Case{-1, -45, -43, -2.655303f},
          Case{0.5f, 20.5f, 24.5f, far}, Case{-0.5f, -24.5f, -20.5f, -far}}) {
        c->steeringInput = k.input;
        rt.Step();
        EXPECT_EQ(c->currentSteeringAngle, 45 * k.input);
        EXPECT_NEAR(box.wheels[rig::FL]->steerAngle(), k.frontLeft, 1e-4f) << k.input;
        EXPECT_NEAR(box.wheels[rig::FR]->steerAngle(), k.frontRight, 1e-4f) << k.input;
        if (k.input == 0) {
            EXPECT_EQ(c->turnCenter, Vector3::zero());
            continue;
        }
        const Vector3 local = box.root->transform()->InverseTransformPoint(c->turnCenter);
        ExpectNear(local, {k.centreX, 0, 2.655303f}, 5e-3f);  // the body sits a little tilted
    }
}

TEST_F(VehicleRig, WheelModelsTakeTheirCollidersRotation) {
    c->steeringInput = 0.6f;
    rt.RunFor(1.0);  // driven off in first gear, steering right
    // The models took the poses at the start of the last physics step; one more step's work
    // gives them the poses of now.
    c->FixedUpdate();
    for (int i = 0; i < 4; ++i) {
        Vector3 p;
        Quaternion q;
        box.wheels[i]->GetWorldPose(p, q);
        EXPECT_LT(Quaternion::Angle(models[i]->rotation(), q), 0.01f) << i;
    }
    EXPECT_GT(Quaternion::Angle(models[0]->rotation(), box.root->transform()->rotation()), 20.0f);
}

TEST_F(RigFixture, AckermannVehicleControllerNamesWhatItLacksAndBrakesWithoutABody) {
    rig::MakeGround();
    rig::BoxCar box = rig::BoxCar::Build({0, 0, 0});
    // A rig with no rigid body of its own: a child object holding the wheels' references.
    GameObject* holder = GameObject::Create("Holder", box.root->transform());
    auto* c = holder->AddComponent<AckermannVehicleController>();
    c->rlWheelCollider = box.wheels[rig::BL];
    c->brakeInput = 1;
    Frames(3);
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 5u);
    for (const char* part : {"rigid body", "flWheelCollider", "frWheelCollider", "rrWheelCollider",
                             "centerOfMassTrans"}) {
        bool named = false;
        for (const std::string& e : errors)
            named = named || e.find(part) != std::string::npos;
        EXPECT_TRUE(named) << part;
    }
    EXPECT_EQ(box.wheels[rig::BL]->brakeTorque(), 500.0f);
    EXPECT_EQ(box.wheels[rig::BL]->motorTorque(), 0.0f);
}

}  // namespace
}  // namespace rigtest
