// The drive model on the real car: the test pad and a 10 % ramp, bus events raised as the
// cockpit raises them.

#include <cmath>
#include <string>

#include "game/vehicle/CarLight.h"
#include "game/vehicle/CarSouce.h"
#include "vehicle/VehicleTestKit.h"

using namespace vehicletest;

namespace {

// For tests that need a single car. Tests that loop over models, modes or gears create a CarRig in
// each round instead, so that brakes, gears and the creep table start fresh.
struct CarDrive : CarFixture {};

}  // namespace

// Two things try to free the car while the hand brake is on: the engine pulling in gear and the
// brake pedal's release event. The brakes must stay at 2500 through both, on a slope where any gap
// would let the car move.
TEST_F(CarDrive, HandBrakeHoldsOnTheRampAgainstTheEngineAndIgnoresTheBrakePedal) {
    MakeRamp(0.1f);
    SpawnOnRamp(0.1f);
    rt.Step();
    Raise(EventKeys::HandleState, false);
    EXPECT_FALSE(car->Handle_Flag);
    EXPECT_TRUE(AllBrakes(2500));
    EXPECT_TRUE(AllDamping(30));
    // In gear with the clutch up the engine pulls, and the pedal would release the brakes.
    Raise(EventKeys::ShiftGears, CarGears::One);
    Raise(EventKeys::ClutchSlider, 1.0f);
    Raise(EventKeys::BrakePedal, true);
    Raise(EventKeys::BrakePedal, false);
    EXPECT_TRUE(AllBrakes(2500));
    // The engine does pull, so the car stands because the brakes outdo it. The torque of 960 is
    // 0.6 x 1600, the value without any accelerator.
    EXPECT_FLOAT_EQ(car->wheelCol_B_L->motorTorque(), 960.0f);
    // Gives the suspension time to settle, so that its movement does not count as the car
    // creeping.
    rt.RunFor(1.0);
    Vector3 from = Position();
    for (int i = 0; i < 200; ++i) {
        rt.Step();
        // Raised again after each step, as a released pedal would do it; one such event getting
        // past the hand brake would show in the speed of a later frame.
        Raise(EventKeys::BrakePedal, false);
        ASSERT_EQ(car->speed, 0.0f) << "frame " << i;
        // The drive step does not run: nothing writes the wheel speed.
        ASSERT_EQ(car->wheelCol_B_L->rotationSpeed(), 0.0f) << "frame " << i;
    }
    EXPECT_TRUE(AllBrakes(2500));
    EXPECT_LT((Position() - from).magnitude(), 0.01f);
}

// The same car goes through all the gears in turn, so each speed has to be reached from that of
// the gear before, and reverse from fifth.
TEST(CarCreep, EachGearCreepsAtItsCreepSpeedOnEveryModel) {
    const CarGears gears[] = {CarGears::One,  CarGears::Twe,  CarGears::Three,
                              CarGears::Four, CarGears::Fire, CarGears::R};
    // In km/h along the car's forward direction, hence the minus for reverse. The tolerance uses
    // the absolute value, since a negative one could never be met.
    const float creep[] = {2, 4, 6, 8, 10, -2};
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        CarRig f;
        MakePad();
        f.Spawn(model);
        f.rt.Step();
        f.DriveOff(CarGears::One);
        for (int g = 0; g < 6; ++g) {
            SCOPED_TRACE(g);
            Raise(EventKeys::ShiftGears, gears[g]);
            f.rt.RunFor(2.5);  // the gear-change stop into and out of R, then the pick-up
            float kmh = f.MeasureKmh(2.0);
            EXPECT_NEAR(kmh, creep[g], 0.1f * std::fabs(creep[g]));
            EXPECT_NEAR(f.car->speed, creep[g], 0.1f * std::fabs(creep[g]));
        }
    }
}

// Subject and mode are set before the car is spawned, and the table is read after a single step,
// before any gear is chosen. The measured run then shows that the car really drives at the value
// in the table.
TEST(CarCreep, FirstDriveSetsTheCreepSpeedsOfSubjectAndMode) {
    struct Case {
        const char* what;
        bool isKeEr;
        Mode mode;
        float one, twe;
    };
    // The exam and training modes of Subject 3 share one pair of values, teacher and tutorial
    // another. Subject 2 mixes them, with first gear at 1 and second at 4.
    const Case cases[] = {
        {"Subject 2", true, Mode::Teacher, 1, 4},
        {"Subject 3 exam", false, Mode::Exam, 1, 2},
        {"Subject 3 training", false, Mode::Training, 1, 2},
        {"Subject 3 teacher", false, Mode::Teacher, 2, 4},
        {"Subject 3 tutorial", false, Mode::Tutorial, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarRig f;
        f.Info().isKeEr = c.isKeEr;
        f.Info().modes = c.mode;
        MakePad();
        f.Spawn();
        f.rt.Step();
        EXPECT_EQ(f.car->minSp[0], c.one);
        EXPECT_EQ(f.car->minSp[1], c.twe);
        f.DriveOff(CarGears::One);
        f.rt.RunFor(2.0);
        EXPECT_NEAR(f.MeasureKmh(2.0), c.one, 0.1f * c.one);
    }
}

// The slope must not change the creep speed: the result is the 1 km/h that first gear has in
// Subject 2, within a tenth.
TEST_F(CarDrive, Subject2CreepsUpTheRampAtOneKilometrePerHour) {
    Info().isKeEr = true;
    MakeRamp(0.1f);
    SpawnOnRamp(0.1f, -20);
    rt.Step();
    DriveOff(CarGears::One);
    rt.RunFor(3.0);
    EXPECT_NEAR(MeasureKmh(3.0), 1.0f, 0.1f);
}

TEST_F(CarDrive, PressedClutchOnLevelGroundTargetsZeroAndReleasesEveryBrakeEachFrame) {
    MakePad();
    Spawn();
    rt.Step();
    DriveOff(CarGears::One);
    rt.RunFor(2.0);
    // Makes sure the car is rolling first; otherwise the standstill at the end would prove
    // nothing.
    ASSERT_GT(BodySpeedKmh(), 1.5f);
    Raise(EventKeys::ClutchSlider, 0.0f);
    for (int i = 0; i < 100; ++i) {
        // Stands for a brake left on by someone else. Any part of the drive that holds the car by
        // brakes has to set them again after the drive step, because that step puts them to 0.
        car->SetBrakeTorque(5000);  // whatever held before is gone after the next drive step
        rt.Step();
        ASSERT_EQ(car->value_clutch_1, 0.0f);
        ASSERT_EQ(car->wheelCol_B_L->rotationSpeed(), 0.0f);
        ASSERT_EQ(car->wheelCol_B_R->rotationSpeed(), 0.0f);
        ASSERT_TRUE(AllBrakes(0)) << "frame " << i;
        ASSERT_EQ(car->wheelCol_B_L->motorTorque(), 0.0f);
    }
    EXPECT_LT(std::fabs(BodySpeedKmh()), 0.05f);
}

TEST(CarSlope, ClutchOrAutomaticBrakeSliderDownCreepsOnTheRampAndStandsOnLevelGround) {
    // The manual car's clutch and the automatic car's brake slider, fully down, are the same
    // input: on level ground the target is 0 and the car stands; on a slope the car creeps at
    // its gear's creep speed up or down, neither rolling back nor running away.
    struct Slope {
        const char* what;
        float grade;
        float yaw;
        float kmh;
    };
    // The two slopes are the same ramp with the car turned round. The expected speed is positive
    // for both, since it is measured along the car's own forward direction.
    const Slope slopes[] = {
        {"10 % up", 0.1f, 0, 2}, {"10 % down", 0.1f, 180, 2}, {"level", 0, 0, 0}};
    for (int model = 0; model < content::kCarModelCount; ++model) {
        for (bool isC1 : {true, false}) {
            for (const Slope& s : slopes) {
                SCOPED_TRACE(::testing::Message()
                             << content::CarTemplateName(model) << ", "
                             << (isC1 ? "manual" : "automatic") << ", " << s.what);
                CarRig f;
                MakeRamp(s.grade);
                f.SpawnOnRamp(s.grade, 0, s.yaw, isC1, model);
                f.rt.Step();
                Raise(EventKeys::HandleState, true);
                if (isC1) {
                    Raise(EventKeys::ShiftGears, CarGears::One);
                    Raise(EventKeys::ClutchSlider, 0.0f);
                } else {
                    // P puts its holding brakes on and D takes them off again, so the zero brakes
                    // checked below also cover that change.
                    Raise(EventKeys::ShiftGears, CarGears::P);
                    Raise(EventKeys::ShiftGears, CarGears::D);
                    Raise(EventKeys::BrakeAutoSlider, 0.0f);
                }
                f.rt.RunFor(1.0);
                // On a slope the effective clutch value is 1 although the input is 0; on level
                // ground it stays 0. This one value decides whether the wheels get the creep speed
                // or a target of 0.
                EXPECT_EQ(f.car->value_clutch_1, s.grade > 0 ? 1.0f : 0.0f);
                EXPECT_FLOAT_EQ(f.car->power_L->rotationSpeed(), f.car->ReturnSpeed(s.kmh));
                EXPECT_TRUE(f.AllBrakes(0));
                float kmh = f.MeasureKmh(4.0);
                if (s.kmh > 0) {
                    // What the tyre slips under the slope's pull: well under 0.5 %.
                    EXPECT_NEAR(kmh, s.kmh, 0.005f * s.kmh);
                } else {
                    // A tolerance in proportion to the target would be 0 here, so the standing car
                    // gets an absolute one.
                    EXPECT_LT(std::fabs(kmh), 0.01f);
                }
            }
        }
    }
}

// The wheel target is the creep speed times 1 + 2 x gas. Teacher mode turns a slider of 0.5 into a
// gas value of 5, giving 11 times 2 km/h, or 22; training and exam keep it at 0.5, giving twice 1
// km/h.
TEST(CarThrottle, Subject3ThrottleMultipliesTheCreepSpeed) {
    struct Case {
        Mode mode;
        float gas;       // keSan_gasValue for a slider value of 0.5
        float multiple;  // of the creep speed
    };
    for (const Case& c :
         {Case{Mode::Teacher, 5, 11}, Case{Mode::Training, 0.5f, 2}, Case{Mode::Exam, 0.5f, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        CarRig f;
        f.Info().modes = c.mode;
        MakePad();
        f.Spawn();
        f.rt.Step();
        f.DriveOff(CarGears::One);
        Raise(EventKeys::KeSan_GasSlider, 0.5f);
        EXPECT_EQ(f.car->keSan_gasValue, c.gas);
        f.rt.Step();
        float creep = f.car->ReturnSpeed(f.car->minSp[0]);
        // The wheel's target jumps within a single step, while the body needs the following
        // seconds to catch up; so the two are checked apart.
        EXPECT_FLOAT_EQ(f.car->wheelCol_B_L->rotationSpeed(), c.multiple * creep);
        f.rt.RunFor(5.0);
        EXPECT_NEAR(f.MeasureKmh(2.0), c.multiple * f.car->minSp[0],
                    0.1f * c.multiple * f.car->minSp[0]);
    }
}

// The stop keeps the car from being driven against its own motion. It begins when R is entered
// from another gear and when R is left for a driving gear or P. Leaving R for neutral does not
// start it, nor does choosing R again.
TEST(CarGearStop, StartsOnGearChangesIntoAndOutOfReverseOnly) {
    struct Case {
        const char* name;
        bool isC1;
        CarGears from, to;
        bool starts;
    };
    const Case cases[] = {
        {"One to R", true, CarGears::One, CarGears::R, true},
        {"R to One", true, CarGears::R, CarGears::One, true},
        {"N to R", true, CarGears::N, CarGears::R, true},
        {"R to P", false, CarGears::R, CarGears::P, true},
        {"D to R", false, CarGears::D, CarGears::R, true},
        {"R to N", true, CarGears::R, CarGears::N, false},
        {"R to R", true, CarGears::R, CarGears::R, false},
        {"One to Twe", true, CarGears::One, CarGears::Twe, false},
        {"D to P", false, CarGears::D, CarGears::P, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarRig f;
        MakePad();
        f.Spawn(content::kDefaultCarModel, {}, 0, c.isC1);
        f.rt.Step();
        Raise(EventKeys::HandleState, true);
        Raise(EventKeys::ShiftGears, c.from);
        // Choosing R as the first gear starts a stop of its own. It has to be over before the
        // change under test, or mustStop would be true for the wrong reason.
        f.rt.RunFor(1.0);
        ASSERT_FALSE(f.car->mustStop);
        Raise(EventKeys::ShiftGears, c.to);
        EXPECT_EQ(f.car->mustStop, c.starts);
        if (c.starts) {
            EXPECT_TRUE(f.AllBrakes(5000));
            // A little longer than the half second of standing still that a stop waits for.
            f.rt.RunFor(0.6);
            EXPECT_FALSE(f.car->mustStop);
        }
    }
}

TEST_F(CarDrive, GearChangeStopHoldsUntilTheCarHasStoodStillForHalfASecond) {
    MakePad();
    Spawn();
    rt.Step();
    DriveOff(CarGears::R);
    rt.RunFor(3.0);
    ASSERT_LT(BodySpeedKmh(), -1.5f);
    Raise(EventKeys::ShiftGears, CarGears::One);
    ASSERT_TRUE(car->mustStop);
    ASSERT_TRUE(AllBrakes(5000));
    // Both times keep -1 until they are set, so the checks after the loop fail if the car never
    // stood still or was never released within the 200 frames.
    double still = -1, released = -1;
    for (int i = 0; i < 200 && released < 0; ++i) {
        rt.Step();
        // Takes the first frame with almost no movement; later frames must not shift the start of
        // the wait.
        if (still < 0 && car->distance <= 0.0001f) still = Time::time();
        if (!car->mustStop) released = Time::time();
        // No drive step while it runs: nothing writes the wheel speed.
        if (car->mustStop) {
            ASSERT_TRUE(AllBrakes(5000));
        }
    }
    ASSERT_GT(still, 0);
    ASSERT_GT(released, 0);
    // Half a second of standing plus one frame of 0.02 s, with about a frame of play either way.
    EXPECT_NEAR(released - still, 0.52, 0.021);
    EXPECT_TRUE(AllBrakes(0));
    // The clutch is still up, so the end of the stop has to bring the engine back as well as free
    // the brakes; the car then pulls away in first gear without a further event.
    EXPECT_FLOAT_EQ(car->wheelCol_B_L->motorTorque(), 960.0f);
    rt.RunFor(3.0);
    EXPECT_NEAR(MeasureKmh(2.0), 2.0f, 0.2f);
}

// If the first stop kept running, it would free the brakes 0.5 s after the change to R. The first
// check comes 0.6 s after that change but 0.3 s after the second, so the brakes must still be on.
// The last check comes 0.6 s after the second change, when that stop is over as well.
TEST_F(CarDrive, NewGearChangeStopTakesOverFromTheRunningOne) {
    MakePad();
    Spawn();
    rt.Step();
    DriveOff(CarGears::One, 0.0f);  // standing still, clutch pressed
    rt.RunFor(0.5);
    Raise(EventKeys::ShiftGears, CarGears::R);  // first stop: would end 0.5 s on
    rt.RunFor(0.3);
    Raise(EventKeys::ShiftGears, CarGears::One);  // second stop: ends 0.5 s after this
    rt.RunFor(0.3);
    EXPECT_TRUE(car->mustStop);
    EXPECT_TRUE(AllBrakes(5000));
    rt.RunFor(0.3);
    EXPECT_FALSE(car->mustStop);
    EXPECT_TRUE(AllBrakes(0));
}

TEST_F(CarDrive, BrakeStopsTheCarFrom30WithTheClutchPressed) {
    // The cockpit's brake button raises "BrakePedal" from its own per-frame update, after the
    // car's drive step of the same frame; the physics then sees the brake.
    Info().modes = Mode::Training;
    MakePad();
    Spawn();
    rt.Step();
    DriveOff(CarGears::Fire);
    Raise(EventKeys::KeSan_GasSlider, 1.0f);
    // The frame limit keeps a car that cannot reach the speed from hanging the test; the assertion
    // after the loop reports it.
    for (int i = 0; i < 500 && BodySpeedKmh() < 29.5f; ++i)
        rt.Step();
    ASSERT_GT(BodySpeedKmh(), 29.5f);
    Raise(EventKeys::KeSan_GasSlider, 0.0f);
    Raise(EventKeys::ClutchSlider, 0.0f);
    // The clutch is down, so each drive step clears the brakes. The pedal therefore has to be
    // raised here for the first step and again after each one in the loops below.
    Raise(EventKeys::BrakePedal, true);
    const float v0 = BodySpeedKmh() / 3.6f;
    Vector3 from = Position();
    int frames = 0;
    while (BodySpeedKmh() > 0.5f && frames++ < 500) {
        rt.Step();
        Raise(EventKeys::BrakePedal, true);
    }
    // Average deceleration from v squared over twice the distance. From 29.5 km/h, which is 8.19
    // m/s, the two bounds mean a stopping distance of roughly 4.0 to 4.9 m.
    float d = (Position() - from).magnitude();
    // A real car on dry asphalt: 0.7 to 0.85 g on average.
    float g = v0 * v0 / (2 * d) / 9.81f;
    EXPECT_GT(g, 0.7f);
    EXPECT_LT(g, 0.85f);
    // After the stop the car has to stay put for two more seconds; the distance check at the end
    // catches slow sliding as well as rolling back.
    for (int i = 0; i < 100; ++i) {
        rt.Step();
        Raise(EventKeys::BrakePedal, true);
        ASSERT_EQ(car->speed, 0.0f);
    }
    EXPECT_LT((Position() - from).magnitude(), d + 0.01f);
}

// Motor, brakes and sound are all confirmed to be on first. Without that, the zeros and the
// silence after the release could simply be the state the car began in.
TEST_F(CarDrive, AcceleratorReleaseRemovesMotorAndBrakesAndStopsItsSound) {
    MakePad();
    Spawn();
    rt.Step();
    DriveOff(CarGears::One);
    Raise(EventKeys::KeEr_GasPedalDownFirst, true);
    Raise(EventKeys::KeEr_GasPedal, true);
    Raise(EventKeys::BrakePedal, true);
    ASSERT_TRUE(AllBrakes(2500));
    ASSERT_FLOAT_EQ(car->wheelCol_B_L->motorTorque(), 960.0f);
    ASSERT_TRUE(car->carSouce && car->carSouce->youmenSouce);
    ASSERT_TRUE(car->carSouce->youmenSouce->isPlaying());
    Raise(EventKeys::KeEr_GasPedal, false);
    EXPECT_TRUE(AllBrakes(0));
    // Goes over all the wheels, so that no torque is left on any of them, driven or not.
    for (WheelCollider* w : Wheels())
        EXPECT_EQ(w->motorTorque(), 0.0f);
    EXPECT_FALSE(car->carSouce->youmenSouce->isPlaying());
}

TEST_F(CarDrive, Subject2AcceleratorDepthAddsEngineTorque) {
    MakePad();
    Spawn();
    rt.Step();
    DriveOff(CarGears::One);
    // The scale runs backwards: 0.6 is the deepest squeeze and gives a gas value of 10, while 1.0
    // is no squeeze and gives 0.
    Raise(EventKeys::KeEr_GasPedalValue, 0.6f);  // fully squeezed
    EXPECT_FLOAT_EQ(car->keEr_gasValue, 10);
    Raise(EventKeys::KeEr_GasPedal, true);
    // The gas value adds to a base of 1, so 10 makes eleven times the plain engine torque: 11 x
    // 960 = 10560. The 0.6 in the product belongs to that plain torque and is not the pedal value
    // set above.
    EXPECT_FLOAT_EQ(car->motorToque_current, 11 * 0.6f * 1600);
    Raise(EventKeys::KeEr_GasPedalValue, 1.0f);
    EXPECT_EQ(car->keEr_gasValue, 0);
}

TEST_F(CarDrive, NeutralDampsTheWheelsWhileRolling) {
    MakePad();
    Spawn();
    rt.Step();
    DriveOff(CarGears::Three);
    rt.RunFor(2.0);
    Raise(EventKeys::ShiftGears, CarGears::N);
    // The gear values fall to 0 within the event itself; damping and motor torque are read after
    // the step that follows.
    EXPECT_EQ(car->value_gears, 0.0f);
    EXPECT_EQ(car->testSpeed, 0.0f);
    rt.Step();
    EXPECT_TRUE(AllDamping(30));
    EXPECT_EQ(car->wheelCol_B_L->motorTorque(), 0.0f);
    EXPECT_EQ(car->motorToque_current, 0.0f);
    int frames = 0;
    // Heavy damping lasts while the speed is at least 1 km/h in either direction, and the light
    // value returns below that. One more step follows the loop so that the drive sees the low
    // speed.
    while (std::fabs(car->speed) >= 1 && frames++ < 500)
        rt.Step();
    rt.Step();
    EXPECT_TRUE(AllDamping(0.25f));
    EXPECT_LT(frames, 500);
}

TEST_F(CarDrive, TurnSignalFollowsTheStalkAndIgnoresOtherValues) {
    MakePad();
    Spawn();
    rt.Step();
    CarLight* light = car->carLight.get();
    CarSouce* sound = car->carSouce.get();
    ASSERT_TRUE(light && sound && sound->lightSouce);
    Raise(EventKeys::TurnLight, 1);
    EXPECT_EQ(car->carTurn, CarTurnLight::Right);
    EXPECT_TRUE(light->bl_r);
    EXPECT_FALSE(light->bl_l);
    EXPECT_TRUE(sound->lightSouce->isPlaying());
    // A value other than 1, 0 and -1 has to leave the right signal, its light and its sound as
    // they were instead of switching them off.
    Raise(EventKeys::TurnLight, 2);
    EXPECT_EQ(car->carTurn, CarTurnLight::Right);
    EXPECT_TRUE(light->bl_r);
    EXPECT_TRUE(sound->lightSouce->isPlaying());
    // Goes straight from right to left without passing 0, so the old side has to be cleared by the
    // change itself.
    Raise(EventKeys::TurnLight, -1);
    EXPECT_EQ(car->carTurn, CarTurnLight::Left);
    EXPECT_TRUE(light->bl_l);
    EXPECT_FALSE(light->bl_r);
    Raise(EventKeys::TurnLight, 0);
    EXPECT_EQ(car->carTurn, CarTurnLight::Off);
    EXPECT_FALSE(light->bl_l);
    EXPECT_FALSE(light->bl_r);
    EXPECT_FALSE(sound->lightSouce->isPlaying());
}

TEST_F(CarDrive, GearChangesAreLoggedWithBothGearNames) {
    MakePad();
    Spawn();
    rt.Step();
    Raise(EventKeys::ShiftGears, CarGears::One);
    Raise(EventKeys::ShiftGears, CarGears::Twe);
    EXPECT_EQ(log.Count("_gears:One__gears_old:N"), 1);
    EXPECT_EQ(log.Count("_gears:Twe__gears_old:One"), 1);
    // After the change has been handled, the old gear equals the current one; that is how the next
    // log line can name the gear being left.
    EXPECT_EQ(car->gears_old, CarGears::Twe);
}

// ---- Automatic car ----------------------------------------------------------------------------

TEST_F(CarDrive, AutomaticParkHoldsWhateverReleasesTheBrakes) {
    MakeRamp(0.1f);
    SpawnOnRamp(0.1f, 0, 0, false);
    rt.Step();
    // The hand brake is released, so from here on P alone holds the car on the ramp.
    Raise(EventKeys::HandleState, true);
    Raise(EventKeys::ShiftGears, CarGears::P);
    EXPECT_TRUE(AllBrakes(2500));
    EXPECT_EQ(car->value_gears, 0.0f);
    Raise(EventKeys::BrakeAutoSlider, 1.0f);  // brake slider released: P has no engine
    EXPECT_EQ(car->wheelCol_B_L->motorTorque(), 0.0f);
    // Through R and back to P: the stop after R->P ends by releasing the brakes.
    Raise(EventKeys::ShiftGears, CarGears::R);
    EXPECT_TRUE(AllBrakes(5000));
    // Lets the stop caused by entering R end, so that the next change starts a new one.
    rt.RunFor(1.0);
    Raise(EventKeys::ShiftGears, CarGears::P);
    rt.RunFor(1.0);
    EXPECT_FALSE(car->mustStop);
    // The end of a stop normally leaves the brakes at 0; in P they have to come back to the
    // holding value of 2500, not stay at the stop's 5000.
    EXPECT_TRUE(AllBrakes(2500));
    // The Subject 2 accelerator's release and a hand-brake release keep the hold too.
    Raise(EventKeys::KeEr_GasPedal, false);
    EXPECT_TRUE(AllBrakes(2500));
    Raise(EventKeys::HandleState, false);
    Raise(EventKeys::HandleState, true);
    EXPECT_TRUE(AllBrakes(2500));
    Vector3 from = Position();
    rt.RunFor(4.0);
    EXPECT_LT((Position() - from).magnitude(), 0.01f);
    // Any other gear releases the brakes first.
    Raise(EventKeys::ShiftGears, CarGears::D);
    EXPECT_TRUE(AllBrakes(0));
    // The brake slider was released earlier, while P kept the engine off; that input still counts,
    // so D pulls at once.
    EXPECT_FLOAT_EQ(car->wheelCol_B_L->motorTorque(), 960.0f);
}

TEST_F(CarDrive, GearEventBeforeTheSetUpMessageCountsAsManualAndIsLoggedOnce) {
    MakePad();
    Spawn(content::kDefaultCarModel, {}, 0, false, /*message=*/false);
    rt.Step();
    // Takes the hand brake off, whose 2500 would otherwise hide whether P applied any brakes.
    Raise(EventKeys::HandleState, true);
    Raise(EventKeys::ShiftGears, CarGears::P);  // automatic would apply the brakes
    EXPECT_TRUE(AllBrakes(0));
    // A second early gear event, to show that the notice is not logged again.
    Raise(EventKeys::ShiftGears, CarGears::N);
    EXPECT_EQ(log.Count("ShiftGears before SetCarMsg: the car counts as manual"), 1);
    // The set-up message also works when it comes late: the same change to P that did nothing
    // before now applies the brakes.
    Raise(EventKeys::SetCarMsg, Message(false));
    Raise(EventKeys::ShiftGears, CarGears::P);
    EXPECT_TRUE(AllBrakes(2500));
    EXPECT_EQ(log.Count("ShiftGears before SetCarMsg: the car counts as manual"), 1);
}

// ---- Level test -------------------------------------------------------------------------------

TEST(CarLevel, WithinADegreeOfLevelTheClutchSetsTheCreepSpeed) {
    struct Case {
        const char* what;
        float pitch;  // degrees, nose up
        bool level;
    };
    const Case cases[] = {
        {"nose up 0.01", 0.01f, true}, {"nose down 0.5", -0.5f, true}, {"nose up 0.9", 0.9f, true},
        {"nose up 2", 2.0f, false},    {"nose down 2", -2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarRig f;
        // The ramp is given as rise over run, so the angle goes through the tangent: 2 degrees
        // make a grade of about 0.035, and a negative angle makes a ramp that falls away ahead of
        // the car.
        float grade = std::tan(c.pitch * Mathf::Deg2Rad);
        MakeRamp(grade);
        f.SpawnOnRamp(grade);
        f.rt.Step();
        f.DriveOff(CarGears::One, 0.0f);
        f.rt.RunFor(0.5);
        // The angle is 90 on level ground and gets smaller as the nose rises: 2 degrees up read
        // 88, 2 degrees down read 92. The tolerance leaves room for the body's tilt on its
        // springs.
        EXPECT_NEAR(f.car->angleCar, 90 - c.pitch, 0.2f);
        EXPECT_EQ(f.car->value_clutch_1, c.level ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(f.car->wheelCol_B_L->rotationSpeed(),
                        c.level ? 0.0f : f.car->ReturnSpeed(2));
    }
}
