// The car's set-up at creation, its bus listeners and what it hands to its companions, its
// leaving, and the key-P test aid.

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarLine.h"
#include "game/vehicle/CarSouce.h"
#include "game/vehicle/FirstCameraRotation.h"
#include "vehicle/VehicleTestKit.h"

using namespace vehicletest;

namespace {

struct CarSetUp : CarFixture {};

// The keys the car registers, in order.
const std::string_view kCarKeys[] = {
    EventName::ShiftGears,
    EventName::ClutchSlider,
    EventName::KeEr_GasPedal,
    EventName::KeEr_GasPedalValue,
    EventName::KeEr_GasPedalDownFirst,
    EventName::KeSan_GasSlider,
    EventName::HandleState,
    EventName::BrakePedal,
    EventName::BrakeAutoSlider,
    EventName::TurnLight,
    EventName::CarHorns,
    EventName::SetCarMsg,
    EventName::SetChair,
    EventName::CarCameraOnOff,
    EventName::CarCameraChoose,
    EventName::CarCameraRote,
    EventName::CarCameraAngle,
    EventName::CarViewLine,
    EventName::CarEngineSource,
    EventName::CarWheelAngle,
    EventName::CarLookAt_First,
};

// Stands for a listener that has nothing to do with the car. It shows that the car's destruction
// empties the whole bus and does not just take back the car's own registrations.
struct OtherListener : Component {
    int heard = 0;
    void OnPause() { ++heard; }
};

}  // namespace

TEST_F(CarSetUp, StartsInNeutralWithTheHandBrakeCountedAsAppliedAndNoEngagement) {
    MakePad();
    Spawn(content::kDefaultCarModel, {}, 0, true, /*message=*/false);
    EXPECT_EQ(car->gears, CarGears::N);
    EXPECT_EQ(car->gears_old, CarGears::N);
    EXPECT_EQ(car->carTurn, CarTurnLight::Off);
    EXPECT_FALSE(car->Handle_Flag);
    EXPECT_EQ(car->value_clutch, 0.0f);
    EXPECT_TRUE(car->isFront);
    // Gear tables.
    EXPECT_EQ(car->gearRatios, (std::array<float, 6>{0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f}));
    EXPECT_EQ(car->defaultSp, (std::array<float, 6>{25, 50, 75, 100, 125, -25}));
    EXPECT_EQ(car->minSp, (std::array<float, 6>{2, 4, 6, 8, 10, -2}));
    // The 50 is the second entry of defaultSp. It is doubled and divided by pi times the radius of
    // the rear left wheel, so a change of wheel size changes the result.
    EXPECT_FLOAT_EQ(car->ReturnSpeed(2), 2 * 50 / (Mathf::PI * car->wheelCol_B_L->radius()));
    // Guide-line markers at the axle midpoints.
    CarLine* line = car->carLine.get();
    ASSERT_TRUE(line->frontPos && line->backPos);
    // Each marker belongs halfway between the two wheel models of its axle, so the distance
    // between the markers equals the wheel base checked below.
    Vector3 front = (car->wheelModel_F_L->position() + car->wheelModel_F_R->position()) * 0.5f;
    EXPECT_LT((line->frontPos->position() - front).magnitude(), 1e-5f);
    EXPECT_NEAR(line->carWheelbase, car->wheelBase, 1e-5f);
    // Nothing drives before the hand brake is released and a slider has moved.
    rt.Step();
    // First gear alone must not move the car: the hand brake still counts as applied, and after
    // one second the car may be at most a centimetre from its start.
    Raise(EventKeys::ShiftGears, CarGears::One);
    rt.RunFor(1.0);
    EXPECT_NEAR((Position() - Vector3{}).magnitude(), 0, 0.01f);
}

TEST_F(CarSetUp, WheelCollidersAreMovedUnderTheirWheelModelsAtCreation) {
    MakePad();
    // The batch holds back the car's own set-up, so the collider can be displaced before that
    // set-up runs. Without it the collider would be moved after the correction and stay displaced.
    rt.BeginBatch();
    GameObject* go = content::BuildCar(content::CarModels()[content::kDefaultCarModel]);
    auto* c = go->GetComponent<CarController>();
    Transform* collider = c->wheelCol_F_L->transform();
    Vector3 authored = collider->localPosition();
    collider->SetLocalPosition(authored + Vector3{0.3f, 0.05f, -0.2f});
    rt.EndBatch();
    // Only the sideways and lengthwise offsets are undone. The 0.3 in x and the -0.2 in z
    // disappear, while the 0.05 in height is kept.
    EXPECT_LT((collider->localPosition() - (authored + Vector3{0, 0.05f, 0})).magnitude(), 1e-5f);
    EXPECT_EQ(go->GetComponent<Rigidbody>()->centerOfMass(), c->centerOfMass->localPosition());
}

TEST_F(CarSetUp, RegistersItsTwentyOneListenersAndRemovesThemAndTheWholeBusWhenDestroyed) {
    MakePad();
    Spawn();
    EventCenter& bus = EventCenter::Instance();
    // The driver on "Car_Body" hears some of the same keys.
    const std::string_view driverKeys[] = {EventName::ShiftGears, EventName::HandleState,
                                           EventName::TurnLight, EventName::CarHorns,
                                           EventName::CarWheelAngle};
    for (std::string_view key : kCarKeys) {
        // A key heard by both the car and the driver has two listeners, any other key in the list
        // has one. A count above that would mean a double registration.
        const bool shared =
            std::find(std::begin(driverKeys), std::end(driverKeys), key) != std::end(driverKeys);
        EXPECT_EQ(bus.ListenerCount(key), shared ? 2u : 1u) << key;
    }
    auto* other = GameObject::Create("Other")->AddComponent<OtherListener>();
    bus.AddListener(EventKeys::Pause, other, &OtherListener::OnPause);
    rt.Step();
    Destroy(car->gameObject());
    // The frame lets the destruction take effect before the bus is read.
    rt.Step();
    // HasKey must be false even for the keys shared with the driver, so the driver's registrations
    // have to be gone as well.
    for (std::string_view key : kCarKeys)
        EXPECT_FALSE(bus.HasKey(key)) << key;
    EXPECT_FALSE(bus.HasKey(EventName::Pause));
    Raise(EventKeys::Pause);
    EXPECT_EQ(other->heard, 0);
}

TEST_F(CarSetUp, HandsCameraSeatMirrorSoundAndGuideLineEventsToItsCompanions) {
    MakePad();
    Spawn(content::kDefaultCarModel, {}, 0, true, /*message=*/false);
    rt.Step();
    CarCamera* cam = car->carCamera.get();
    CarSouce* sound = car->carSouce.get();
    CarLine* line = car->carLine.get();

    CarMessage msg = Message(true);
    msg.chair_x = 3;
    msg.chair_y = 2;
    Raise(EventKeys::SetCarMsg, msg);
    EXPECT_TRUE(car->carMsg.isC1);
    // Seat steps are worth 0.015 each and point the negative way: chair_x 3 gives z = -0.045 and
    // chair_y 2 gives y = -0.03.
    EXPECT_LT((cam->trans_first->localPosition() - Vector3{0, -0.03f, -0.045f}).magnitude(), 1e-6f);
    EXPECT_EQ(cam->rotate_left_x, -5.4f);
    EXPECT_EQ(cam->rotate_left_y, 9.4f);
    EXPECT_EQ(cam->rotate_right_x, 5.4f);
    EXPECT_EQ(cam->rotate_right_y, 9.4f);
    EXPECT_EQ(Info().left_x, 0.0f);  // the message is not stored into the settings

    // The new seat position replaces the old one and is not added to it: 1 and 4 give z = -0.015
    // and y = -0.06, whatever the message set before.
    Raise(EventKeys::SetChair, 1, 4);
    EXPECT_LT((cam->trans_first->localPosition() - Vector3{0, -0.06f, -0.015f}).magnitude(), 1e-6f);

    // The four camera-rig keys reach the rig itself.
    int index = cam->index;
    Raise(EventKeys::CarCameraChoose);
    EXPECT_NE(cam->index, index);
    Raise(EventKeys::CarCameraOnOff, true);
    EXPECT_TRUE(cam->firstRotation->isOpen);
    // The third argument switches the movement on or off. With the first two true it acts on
    // bl_left_x, and the same call with false there clears the flag again.
    Raise(EventKeys::CarCameraRote, true, true, true, 1);
    EXPECT_TRUE(cam->bl_left_x);
    Raise(EventKeys::CarCameraRote, true, true, false, 1);
    EXPECT_FALSE(cam->bl_left_x);
    // False as the first argument picks the right mirror. Unlike the car message above, this event
    // also writes the angle into the settings.
    Raise(EventKeys::CarCameraAngle, false, 12.0f, -3.0f);
    EXPECT_EQ(cam->rotate_right_x, 12.0f);
    EXPECT_EQ(Info().right_x, 12.0f);

    // The driver looks left through the first-person camera.
    cam->SetCameraType(CarCameraType::Default);
    Raise(EventKeys::CarLookAt_First, true);
    EXPECT_TRUE(cam->firstRotation->isAuto);

    Raise(EventKeys::CarHorns);
    EXPECT_TRUE(sound->hornsSouce->isPlaying());
    Raise(EventKeys::CarEngineSource, true);
    EXPECT_TRUE(sound->bl_yinqin);
    EXPECT_TRUE(sound->yinqinSouce->isPlaying());
    Raise(EventKeys::CarEngineSource, false);
    EXPECT_FALSE(sound->yinqinSouce->isPlaying());
    Raise(EventKeys::HandleState, true);
    EXPECT_TRUE(sound->shoushaSouce->isPlaying());

    // Guide lines: shown, direction by gear, neutral keeps the last direction.
    Raise(EventKeys::CarViewLine, true);
    EXPECT_TRUE(line->isOpen);
    EXPECT_TRUE(line->obj_front->activeSelf());
    // Only one direction is shown at a time: reverse shows the back lines and hides the front ones
    // while the view stays open.
    Raise(EventKeys::ShiftGears, CarGears::R);
    EXPECT_FALSE(line->isD);
    EXPECT_TRUE(line->obj_back->activeSelf());
    EXPECT_FALSE(line->obj_front->activeSelf());
    Raise(EventKeys::ShiftGears, CarGears::N);
    EXPECT_FALSE(line->isD);
    // Closing the view has to hide both directions, whichever of them was last in use.
    Raise(EventKeys::CarViewLine, false);
    EXPECT_FALSE(line->obj_front->activeSelf());
    EXPECT_FALSE(line->obj_back->activeSelf());

    // The guide lines keep the car's maximum wheel angle.
    EXPECT_EQ(line->maxAngle, 38.0f);
    // The lines hold their own copy of the limit, so SetMaxAngle has to pass the new value on or
    // the drawn path would no longer match the steering.
    car->SetMaxAngle(45);
    EXPECT_EQ(line->maxAngle, 45.0f);
}

TEST_F(CarSetUp, KeyPReappliesTheDrivenPair) {
    ScriptedInputSource& keys = rt.System<InputSystem>().UseScriptedSource();
    MakePad();
    Spawn();
    rt.Step();
    EXPECT_EQ(car->power_L.get(), car->wheelCol_B_L.get());
    // Changing the flag by itself must do nothing. The torque of 100 is put on the rear wheel so
    // that the later check can tell whether the switch clears it.
    car->isBreakPower = false;
    car->wheelCol_B_L->SetMotorTorque(100);
    rt.Step();
    EXPECT_EQ(car->power_L.get(), car->wheelCol_B_L.get());  // only on the key
    // The key is held for exactly one frame. In that frame the car reads isBreakPower again and
    // moves the drive from the rear pair to the front pair.
    keys.KeyDown(KeyCode::P);
    rt.Step();
    keys.KeyUp(KeyCode::P);
    EXPECT_EQ(car->power_L.get(), car->wheelCol_F_L.get());
    EXPECT_EQ(car->power_R.get(), car->wheelCol_F_R.get());
    // The pair that is given up must be left without torque, or it would go on pushing along with
    // the new pair.
    EXPECT_EQ(car->wheelCol_B_L->motorTorque(), 0.0f);
}
