// The car driven through the real cockpit controls: scripted touches on the widgets the
// cockpit builders make, the bus carrying their events to the car.

#include <cmath>

#include "cockpit/CockpitTestKit.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/frame/EventTriggerExt.h"
#include "game/vehicle/CarController.h"

using namespace cockpittest;

namespace {

// The cockpit of CockpitRig with a car on a test pad or a ramp (grade towards +Z).
struct CockpitCar : CockpitRig {
    CarController* car = nullptr;

    void Place(float grade, int model = content::kDefaultCarModel) {
        content::RegisterCarTemplates(rt.templates());
        GameObject* ground = GameObject::Create("Ground");
        float h = 60;
        std::vector<Vector3> v = {
            {-h, -grade * h, -h}, {-h, grade * h, h}, {h, grade * h, h}, {h, -grade * h, -h}};
        ground->AddComponent<MeshCollider>()->SetMesh(v, {0, 1, 2, 0, 2, 3});
        Vector3 normal = Vector3{0, 1, -grade}.normalized();
        Vector3 forward = Vector3::ProjectOnPlane(Vector3::forward(), normal).normalized();
        Template t = rt.templates().Find(content::CarTemplateName(model));
        car = Instantiate(t, {}, Quaternion::LookRotation(forward, normal))
                  ->GetComponent<CarController>();
        CarMessage msg;
        msg.isC1 = true;
        EventTriggerExt::TriggerEvent(this, EventKeys::SetCarMsg, msg);
    }
    // Manual car, Subject 3 exam unless said otherwise; the controls have started when this
    // returns.
    void Start(float grade, bool isKeEr = false, Mode mode = Mode::Exam,
               int model = content::kDefaultCarModel) {
        Place(grade, model);
        Build(isKeEr, true, mode);
    }

    UI_Power_Manual* Set() { return widgets.manual; }
    Vector3 Position() const { return car->transform()->position(); }
    float MeasureKmh(double seconds) {
        Vector3 from = Position();
        rt.RunFor(seconds);
        return Vector3::Dot(Position() - from, car->transform()->forward()) /
               static_cast<float>(seconds) * 3.6f;
    }
    // Drags the clutch slider's handle from one end of its travel to the other.
    void DragClutch(bool up) {
        auto* rect = dynamic_cast<RectTransform*>(Set()->clutch->transform());
        Rect area = rect->worldRect();
        float bottom = area.y + 24, top = area.yMax() - 24;
        float x = area.center().x;
        float from = up ? bottom : top, to = up ? top : bottom;
        input->TouchDown(3, {x, from});
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            input->TouchMove(3,
                             {x, from + (to - from) * i / 10.0f + (up ? 1 : -1) * (i == 10) * 40});
            Frames(1);
        }
        input->TouchUp(3);
        Frames(1);
    }
    void TapGate(const char* gate) {
        input->TouchDown(
            1, Centre(Set()->garsHand->transform()->Find(std::string("btnList/") + gate)));
        Frames(1);
        input->TouchUp(1);
        Frames(1);
    }
    void TapHandBrake() { Tap(2, Centre(Set()->handle.get())); }
};

}  // namespace

TEST(CarCockpit, ClutchFirstGearHandBrakeAndClutchUpCreepAtFirstGearSpeed) {
    CockpitCar f;
    f.Start(0);
    CarController* car = f.car;
    EXPECT_FALSE(car->Handle_Flag);  // the set applies the hand brake at its start
    EXPECT_EQ(car->wheelCol_B_L->brakeTorque(), 2500.0f);

    f.DragClutch(false);
    EXPECT_EQ(f.Set()->clutch->value, 0.0f);
    EXPECT_EQ(car->value_clutch, 0.0f);
    f.TapGate("0_1");
    f.TapHandBrake();  // while the knob is still on its way
    f.Frames(20);
    EXPECT_EQ(car->gears, CarGears::One);
    EXPECT_TRUE(car->Handle_Flag);
    EXPECT_NEAR(f.MeasureKmh(1.0), 0, 0.05f);  // clutch down: it stands

    f.DragClutch(true);
    EXPECT_EQ(f.Set()->clutch->value, 1.0f);
    EXPECT_EQ(car->value_clutch, 1.0f);
    f.rt.RunFor(3.0);
    EXPECT_NEAR(f.MeasureKmh(3.0), car->minSp[0], 0.1f * car->minSp[0]);
    EXPECT_EQ(car->minSp[0], 1.0f);  // Subject 3 exam
    EXPECT_NEAR(car->speed, 1.0f, 0.1f);
}

TEST(CarCockpit, HeldBrakeButtonHoldsTheCarOnTheRampWithTheClutchDown) {
    // The drive step releases every brake each frame while the clutch is down; the held brake
    // button raises the brake again in its own per-frame update, which runs after the car's.
    CockpitCar f;
    f.Start(0.1f, /*isKeEr=*/true);
    CarController* car = f.car;
    f.Frames(25);
    Vector2 brake = CockpitRig::Centre(f.Set()->stop.get());
    f.input->TouchDown(4, brake);
    f.Frames(1);
    f.TapGate("0_1");  // first gear; the lever also releases the hand brake
    f.Frames(25);
    ASSERT_EQ(car->gears, CarGears::One);
    ASSERT_TRUE(car->Handle_Flag);
    ASSERT_EQ(car->value_clutch, 0.0f);
    ASSERT_LT(car->angleCar, 85.0f);
    Vector3 from = f.Position();
    for (int i = 0; i < 150; ++i) {
        f.Frames(1);
        ASSERT_EQ(car->speed, 0.0f) << "frame " << i;
    }
    EXPECT_LT((f.Position() - from).magnitude(), 0.01f);

    // Let go of the brake with the clutch still down: on the slope it creeps on up the ramp
    // at first gear's creep speed instead of rolling back.
    f.input->TouchUp(4);
    f.Frames(50);
    EXPECT_EQ(car->value_clutch, 0.0f);
    EXPECT_NEAR(f.MeasureKmh(3.0), car->minSp[0], 0.005f * car->minSp[0]);
    EXPECT_EQ(car->minSp[0], 1.0f);  // Subject 2
}

TEST(CarCockpit, FullBrakeStopsEveryModelAtTheDecelerationOfARealCar) {
    // From 30 and 50 km/h in fifth gear, throttle off and the brake button held: a compact
    // car on dry asphalt stops at 0.7 to 0.85 g on average, and then stands.
    for (int model = 0; model < content::kCarModelCount; ++model) {
        for (float from : {30.0f, 50.0f}) {
            SCOPED_TRACE(::testing::Message()
                         << content::CarTemplateName(model) << " from " << from);
            CockpitCar f;
            f.Start(0, false, Mode::Teacher, model);  // teacher's throttle reaches 50 in fifth
            CarController* car = f.car;
            f.DragClutch(false);
            f.TapGate("4_5");
            f.TapHandBrake();
            f.Frames(20);
            ASSERT_EQ(car->gears, CarGears::Fire);
            f.DragClutch(true);
            // The throttle's target speed a little above the mark: creep x (1 + 2 x 10 x value).
            UI_Slider* throttle = f.Set()->keSan_go.get();
            throttle->slider->SetValue((from + 2) / car->minSp[4] / 20 - 0.05f);
            auto kmh = [car] {
                return Vector3::Dot(car->GetComponent<Rigidbody>()->velocity(),
                                    car->transform()->forward()) *
                       3.6f;
            };
            for (int i = 0; i < 500 && kmh() < from; ++i)
                f.Frames(1);
            ASSERT_GE(kmh(), from);
            const float v0 = kmh() / 3.6f;
            const Vector3 at = f.Position();
            throttle->slider->SetValue(0);
            f.input->TouchDown(4, CockpitRig::Centre(f.Set()->stop.get()));
            int frames = 0;
            while (kmh() > 0.01f && frames++ < 500)
                f.Frames(1);
            float d = (f.Position() - at).magnitude();
            float g = v0 * v0 / (2 * d) / 9.81f;
            EXPECT_GT(g, 0.7f) << d << " m";
            EXPECT_LT(g, 0.85f) << d << " m";
            f.Frames(50);
            EXPECT_EQ(car->speed, 0.0f);
            EXPECT_LT((f.Position() - at).magnitude(), d + 0.01f);
        }
    }
}
