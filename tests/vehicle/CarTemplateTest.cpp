// Every car template: the names and fields its components look up, its dimensions, how it
// stands and holds, and the tagged parts the course sensors see.

#include <algorithm>
#include <string>
#include <vector>

#include "content/vehicle/CarRigBuilders.h"
#include "game/course/CarPosMsg.h"
#include "game/frame/ScreenOrientationDetector.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarLight.h"
#include "game/vehicle/CarLine.h"
#include "game/vehicle/CarSouce.h"
#include "game/vehicle/CarText.h"
#include "vehicle/VehicleTestKit.h"

using namespace vehicletest;

namespace {

// A trigger volume that notes the tag of every collider entering it, and when.
struct TagRecorder : Component {
    // One entry per entering collider. A tag can occur several times, since several parts or
    // repeated entries may carry it.
    struct Entry {
        std::string tag;
        int frame;
    };
    std::vector<Entry> entered;
    int frame = 0;
    // Counts physics steps, so the difference between two entries is a time in steps of 0.02
    // seconds.
    void FixedUpdate() override { ++frame; }
    void OnTriggerEnter(Collider* other) override { entered.push_back({other->tag(), frame}); }
    // Gives the step of the first entry with the tag, or -1 if it never entered, which the test
    // tells apart by asking for at least 0.
    int FrameOf(const std::string& tag) const {
        for (const Entry& e : entered)
            if (e.tag == tag) return e.frame;
        return -1;
    }
};

}  // namespace

TEST(CarTemplates, EveryModelIsRegisteredAndTheDefaultIsModelOne) {
    Runtime rt;
    content::RegisterCarTemplates(rt.templates());
    for (int i = 0; i < content::kCarModelCount; ++i)
        EXPECT_TRUE(rt.templates().Has(content::CarTemplateName(i))) << i;
    // The indices just outside either end, -1 and the model count, fall back to the default model
    // instead of reading past the table.
    EXPECT_EQ(content::CarTemplateName(-1), content::CarTemplateName(content::kDefaultCarModel));
    EXPECT_EQ(content::CarTemplateName(content::kCarModelCount),
              content::CarTemplateName(content::kDefaultCarModel));
}

TEST(CarTemplates, EveryNameAndFieldTheComponentsLookUpIsThere) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        // A rig of its own for each model keeps the objects and listeners of one car from
        // satisfying the lookups of the next.
        CarRig f;
        MakePad();
        CarController* car = f.Spawn(model);
        f.rt.Step();
        Transform* root = car->transform();
        for (std::string_view path : content::kCarPaths)
            EXPECT_NE(root->Find(path), nullptr) << path;
        for (std::string_view path : content::kCarRigPaths)
            EXPECT_NE(root->Find(path), nullptr) << path;

        // Object name and tag are the same word for the wheels, so one string serves for both the
        // lookup and the tag check.
        for (const char* tag : {"wheel_F_L", "wheel_F_R", "wheel_B_L", "wheel_B_R"}) {
            Transform* t = root->Find(tag);
            ASSERT_NE(t, nullptr) << tag;
            EXPECT_EQ(t->gameObject()->tag(), tag);
            EXPECT_NE(t->GetComponent<WheelCollider>(), nullptr) << tag;
        }
        EXPECT_EQ(root->Find("BodyCollider")->gameObject()->tag(), "car");
        EXPECT_EQ(root->Find("FrontBumper")->gameObject()->tag(), "carFront");
        EXPECT_NE(root->Find("BodyCollider")->GetComponent<BoxCollider>(), nullptr);
        EXPECT_NE(root->Find("FrontBumper")->GetComponent<BoxCollider>(), nullptr);

        EXPECT_TRUE(car->wheelCol_F_L && car->wheelCol_F_R && car->wheelCol_B_L &&
                    car->wheelCol_B_R);
        EXPECT_TRUE(car->wheelModel_F_L && car->wheelModel_F_R && car->wheelModel_B_L &&
                    car->wheelModel_B_R);
        EXPECT_TRUE(car->discBrake_F_L && car->discBrake_F_R);
        // The first child of each rear wheel model is the mesh that spins, so a wheel without
        // children would leave nothing to turn.
        EXPECT_GT(car->wheelModel_B_L->childCount(), 0);
        EXPECT_GT(car->wheelModel_B_R->childCount(), 0);
        EXPECT_TRUE(car->centerOfMass && car->SteeringWheel && car->transRot_km &&
                    car->transRot_rpm);
        // Companions: on the car object, and the rig's own lookups.
        EXPECT_TRUE(car->carCamera && car->carSouce && car->carLine && car->carLight &&
                    car->carText);
        // Comparing the pointers makes sure that the car uses the component on its own object.
        EXPECT_EQ(car->carLine.get(), car->GetComponent<CarLine>());
        EXPECT_TRUE(car->carPosMsg);
        EXPECT_EQ(car->carPosMsg.get(), car->GetComponent<CarPosMsg>());
        CarCamera* cam = car->carCamera.get();
        EXPECT_TRUE(cam->obj_first && cam->obj_second && cam->obj_top && cam->trans_first &&
                    cam->firstRotation && cam->followRotation && cam->camera_top &&
                    cam->camera_jiesuan && cam->trans_left && cam->trans_right &&
                    cam->camera_left && cam->camera_right);
        CarSouce* s = car->carSouce.get();
        EXPECT_TRUE(s->lightSouce && s->hornsSouce && s->yinqinSouce && s->shoushaSouce &&
                    s->youmenSouce);
        CarLight* l = car->carLight.get();
        EXPECT_TRUE(l->light_l && l->obj_light_l && l->light_r && l->obj_light_r);
        EXPECT_TRUE(car->carText->cameraText && car->carText->objTex);
        EXPECT_GE(car->carText->objTex->transform()->childCount(), 2);
        EXPECT_TRUE(car->carLine->_mat);
        EXPECT_TRUE(car->carLine->frontPos && car->carLine->backPos);
    }
}

TEST(CarTemplates, DimensionsAreThoseOfACompactCar) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        const content::CarModel& m = content::CarModels()[static_cast<size_t>(model)];
        SCOPED_TRACE(m.name);
        CarRig f;
        CarController* car = f.Spawn(model);
        // The boxes are read right after the spawn, while the car still stands unturned at its
        // starting place, so world z is its length and world x its width.
        Bounds body = car->transform()->Find("BodyCollider")->GetComponent<BoxCollider>()->bounds();
        Bounds bumper =
            car->transform()->Find("FrontBumper")->GetComponent<BoxCollider>()->bounds();
        // The length runs from the rear of the body to the front of the bumper, because the body
        // box alone ends short of the bumper.
        float length = bumper.max().z - body.min().z;
        EXPECT_NEAR(length, m.length, 0.01f);
        // The first check ties the car to its table entry. This one holds the table itself to a
        // plausible size, so a wrong entry cannot pass by being wrong in both places.
        EXPECT_NEAR(length, 4.5f, 0.3f);
        EXPECT_NEAR(body.size().x, 1.7f, 0.1f);
        EXPECT_NEAR(car->wheelBase, m.wheelBase, 1e-4f);
        EXPECT_NEAR(car->wheelBase, 2.6f, 0.1f);
        EXPECT_NEAR(car->trackWidth, m.track, 1e-4f);
        float mass = f.Body()->mass();
        EXPECT_GE(mass, 1200.0f);
        EXPECT_LE(mass, 1400.0f);
        EXPECT_EQ(f.Body()->centerOfMass(), car->centerOfMass->localPosition());
        // The front bumper ends ahead of everything else of the body.
        EXPECT_GT(bumper.max().z, body.max().z);
    }
}

TEST(CarTemplates, StandsLevelAtRestAndHoldsOnTheRampWithTheHandBrake) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        {
            CarRig f;
            MakePad();
            f.Spawn(model);
            f.rt.RunFor(1.0);
            for (WheelCollider* w : f.Wheels())
                EXPECT_TRUE(w->isGrounded());
            // The origin of the car lies at ground level, so a height within 2 millimetres shows
            // that the suspension neither sinks nor lifts it.
            EXPECT_NEAR(f.Position().y, 0, 2e-3f);
            // A level car reads 90 here, not 0.
            EXPECT_NEAR(f.car->angleCar, 90, 0.05f);
            EXPECT_EQ(f.car->speed, 0.0f);
        }
        // The ramp rises towards +z, so the car faces uphill at 0 and downhill at 180. The brake
        // has to hold against a pull from either end.
        for (float yaw : {0.0f, 180.0f}) {
            CarRig f;
            MakeRamp(0.1f);
            // The surface gains 0.1 in height per metre, about 5.7 degrees, and its normal leans
            // back by the same 0.1. The car is spawned along it and so does not drop onto its
            // wheels.
            Vector3 normal = Vector3{0, 1, -0.1f}.normalized();
            f.Spawn(model, {}, yaw, true, true, normal);
            f.rt.Step();
            // False is the state in which the hand brake counts as applied, the same as the flag
            // of a newly created car.
            Raise(EventKeys::HandleState, false);
            f.rt.RunFor(1.0);
            // The place is noted only after a second of settling, so that movement of the
            // suspension is not taken for rolling.
            Vector3 from = f.Position();
            // 250 frames are five seconds. The speed must be exactly zero in each of them, since a
            // slow creep would hardly show in the distance alone.
            for (int i = 0; i < 250; ++i) {
                f.rt.Step();
                ASSERT_EQ(f.car->speed, 0.0f) << "yaw " << yaw << " frame " << i;
            }
            EXPECT_LT((f.Position() - from).magnitude(), 0.01f) << "yaw " << yaw;
        }
    }
}

TEST(CarTemplates, CourseSensorsSeeTheBodyTheBumperAndEachWheel) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        CarRig f;
        MakePad();
        GameObject* area = GameObject::Create("Area");
        // The trigger spans z from 4.75 to 5.25 and is 6 metres wide, so the car crosses it with
        // its full width on a straight drive.
        area->transform()->SetPosition({0, 0.5f, 5});
        auto* box = area->AddComponent<BoxCollider>();
        box->SetSize({6, 1, 0.5f});
        box->SetIsTrigger(true);
        auto* seen = area->AddComponent<TagRecorder>();
        f.Spawn(model);
        f.rt.Step();
        f.DriveOff(CarGears::Fire);
        // At about 10 km/h the car covers some 11 metres in four seconds, enough to bring the rear
        // wheels through the trigger as well.
        f.rt.RunFor(4.0);
        for (const char* tag :
             {"car", "carFront", "wheel_F_L", "wheel_F_R", "wheel_B_L", "wheel_B_R"})
            EXPECT_GE(seen->FrameOf(tag), 0) << tag;
        // The bumper leads, the wheels pass a wheel base apart.
        EXPECT_LE(seen->FrameOf("carFront"), seen->FrameOf("wheel_F_L"));
        int apart = seen->FrameOf("wheel_B_L") - seen->FrameOf("wheel_F_L");
        // Steps times 0.02 seconds times 10 / 3.6 metres per second: 47 steps come to about 2.61
        // metres. One step is worth nearly 0.06 metres, so the tolerance leaves room for two
        // steps.
        float metres = apart * 0.02f * 10 / 3.6f;
        EXPECT_NEAR(metres, f.car->wheelBase, 0.15f);
        // On a straight drive the two front wheels reach the trigger in the same step; a
        // difference would mean that the car pulls to one side.
        EXPECT_EQ(seen->FrameOf("wheel_F_L"), seen->FrameOf("wheel_F_R"));
    }
}

TEST(CarTemplates, ADestroyedCarTakesItsRootLevelObjectsWithIt) {
    CarRig f;
    MakePad();
    // The views' 16:9 bands make the orientation detector, which outlives every scene.
    ScreenOrientationDetector::Instance();
    // The count is taken after the pad and the detector exist, because both outlast the car and
    // would otherwise look like leftovers.
    size_t before = f.rt.objectCount();
    CarController* car = f.Spawn();
    f.rt.Step();  // the guide-line ribbons and the turn-centre marker exist at the scene root
    // Makes sure that the car did add objects, as the comparison at the end would mean nothing
    // without it.
    ASSERT_GT(f.rt.objectCount(), before);
    Destroy(car->gameObject());
    f.rt.Step();
    // An equal count covers the objects at the scene root too. They are not children of the car
    // and so do not go with it by themselves.
    EXPECT_EQ(f.rt.objectCount(), before);
}
