// The animated driver as every car template carries it: every part and clip the driver's
// controller looks up, the hands and feet where the rig holds them, the eye of the first-person
// view inside the head it leaves out, and the walk round the car clear of its body.

#include <gtest/gtest.h>

#include <string>

#include "content/vehicle/DriverAvatar.h"
#include "content/vehicle/DriverClips.h"
#include "content/vehicle/DriverFigure.h"
#include "engine/render/Camera.h"
#include "game/vehicle/CarCamera.h"
#include "vehicle/DriverTestKit.h"

using namespace vehicletest;

namespace {

// Matches the exact name anywhere in the animator's clip list, without regard to order. The order
// is checked separately, for the driver's own animator.
bool HasClip(const Animator& a, std::string_view name) {
    for (const auto& c : a.controller()->clips())
        if (c->name() == name) return true;
    return false;
}

// The car's footprint, car-local, with `margin` round it.
bool InsideBody(const CarController* car, Vector3 world, float margin) {
    // The sizes come from the model that shares the car object's name, so the object must keep its
    // template's name. The pointer is used after the loop, which needs CarModels() to hand out
    // lasting storage.
    const content::CarModel* model = nullptr;
    for (const content::CarModel& m : content::CarModels())
        if (m.name == car->gameObject()->name()) model = &m;
    // In the car's own space the test does not depend on where the car stands or which way it
    // faces. Height is ignored.
    const Vector3 p = car->transform()->InverseTransformPoint(world);
    // The origin lies midway between the axles. With a wheelbase of 2.6, a front overhang of 0.9
    // and a length of 4.5, the front is at 1.3 + 0.9 = 2.2 and the rear at 2.2 - 4.5 = -2.3; a
    // margin of 0.15 widens that to 2.35 and -2.45.
    const float front = model->wheelBase * 0.5f + model->frontOverhang;
    return std::fabs(p.x) < model->width * 0.5f + margin && p.z < front + margin &&
           p.z > front - model->length - margin;
}

}  // namespace

// Names and references are checked first, and Ready() is called only after them, so a missing part
// is reported by its path before the driver's own start-up is judged.
TEST(DriverContent, EveryTemplateHasEveryPartAndClipTheDriverLooksUp) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        DriverRig f(false, model);
        AnimatorControl_KeSan* d = f.driver;
        ASSERT_NE(d, nullptr);
        for (std::string_view path : content::kDriverRigPaths)
            EXPECT_NE(f.car->transform()->Find(path), nullptr) << path;
        // These are asserted because the lines below dereference several of them. A failure ends
        // the whole test, so the models after this one are not checked.
        ASSERT_TRUE(d->carPoint && d->rigBuilder && d->rig_head && d->headTarget && d->rig_hand &&
                    d->handAnim_L && d->handAnim_R && d->manAnimator && d->carAnimator &&
                    d->ball_L_Animator && d->ball_R_Animator && d->obj_wheel);
        const CarAnimPoint& p = *d->carPoint;
        EXPECT_TRUE(p.pos_checkID && p.pos_gears && p.pos_handle && p.pos_horn && p.pos_light &&
                    p.pos_fxp_R && p.pos_fxp_L && p.pos_chair && p.pos_glass);
        EXPECT_TRUE(d->isSlider && d->isSlider_L && d->isSlider_R);
        EXPECT_EQ(d->manAnimator->layerCount(), 4);
        EXPECT_EQ(d->manAnimator->skeleton().size(), content::kBoneCount);

        // Every clip of the driver's, by name, in both animators and on every driver layer.
        const auto& clips = d->manAnimator->controller()->clips();
        // The loop uses a clip's index to read kDriverClipNames, so the two sizes must agree
        // first. Equal sizes also rule out a clip beyond the listed ones.
        ASSERT_EQ(clips.size(), std::size(content::kDriverClipNames));
        for (size_t i = 0; i < clips.size(); ++i) {
            const std::string_view name = content::kDriverClipNames[i];
            EXPECT_EQ(clips[i]->name(), name);  // the stored order
            EXPECT_TRUE(HasClip(*d->carAnimator, name)) << name;
            for (int layer = 0; layer < 4; ++layer)
                EXPECT_TRUE(d->manAnimator->HasState(layer, AnimationNameHash(name))) << name;
            EXPECT_TRUE(d->carAnimator->HasState(0, AnimationNameHash(name))) << name;
        }
        EXPECT_TRUE(d->carAnimator->HasState(0, AnimationNameHash("New State")));
        EXPECT_TRUE(d->ball_L_Animator->HasState(0, AnimationNameHash("zuoyoudasi")));
        EXPECT_TRUE(d->ball_R_Animator->HasState(0, AnimationNameHash("zuoyoudasi")));
        // Every bone every clip moves is found, and the clip file is read without a fault.
        f.Ready();
        EXPECT_TRUE(d->isOK);
        // The message is evaluated only when the check fails, and then the list holds at least one
        // error, so front() has something to return.
        EXPECT_TRUE(f.log.errors().empty()) << f.log.errors().front();
    }
}

TEST(DriverContent, TheRigHoldsTheHandsOnTheGripsAndTheFeetOnThePedals) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        DriverRig f(true, model);
        Transform* man = f.Man().transform();
        // Both positions are in world space, so it does not matter that bone and target hang under
        // different parents.
        auto gap = [&](const char* bone, Transform* target) {
            return Vector3::Distance(man->FindDeep(bone)->position(), target->position());
        };
        Transform* footL = f.car->transform()->FindDeep("FootTarget_L");
        Transform* footR = f.car->transform()->FindDeep("FootTarget_R");
        // At rest, a quarter turn, a half turn the other way and one and a half turns, so the
        // grips are followed past a full circle too.
        for (float angle : {0.0f, 90.0f, -180.0f, 540.0f}) {
            SCOPED_TRACE(angle);
            // The event only announces the angle; frames must run before the wheel and the hands
            // can be measured at it.
            Raise(EventKeys::CarWheelAngle, angle);
            f.rt.RunFrames(2);
            EXPECT_LT(gap("Hand_L", f.Grip(false)), 1e-3f);
            EXPECT_LT(gap("Hand_R", f.Grip(true)), 1e-3f);
            EXPECT_LT(gap("Foot_L", footL), 1e-3f);
            EXPECT_LT(gap("Foot_R", footR), 1e-3f);
        }
        // Pressing the clutch takes the left foot down with the pedal.
        const Vector3 before = footL->position();
        f.driver->PlayAnim(AnimType::DownClutch);
        f.rt.RunFor(0.5);
        // Two checks are needed: this one shows that the pedal's target moved, the next that the
        // foot went with it. A foot left behind would pass the first alone.
        EXPECT_GT(Vector3::Distance(footL->position(), before), 0.03f);
        EXPECT_LT(gap("Foot_L", footL), 1e-3f);
    }
}

TEST(DriverContent, TheFirstPersonEyeIsInsideTheHeadThatItsCameraLeavesOut) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        DriverRig f(true, model);
        Transform* face = f.Man().transform()->FindDeep("Face");
        Camera* first =
            f.car->carCamera->transform()->Find("FirstPos/Camera_First")->GetComponent<Camera>();
        // Taken in Face's own space, the eye must lie within half a unit of the origin on each
        // axis, which is a unit cube centred on it.
        const Vector3 eye = face->InverseTransformPoint(first->transform()->position());
        EXPECT_LT(std::fabs(eye.x), 0.5f);
        EXPECT_LT(std::fabs(eye.y), 0.5f);
        EXPECT_LT(std::fabs(eye.z), 0.5f);
        // Leaving out this layer hides the head only if Face is on it, which the last check
        // confirms.
        EXPECT_FALSE(first->DrawsLayer(content::kDriverHeadLayer));
        EXPECT_TRUE(first->DrawsLayer(f.Man().gameObject()->layer()));  // the arms still show
        EXPECT_EQ(face->gameObject()->layer(), content::kDriverHeadLayer);
    }
}

TEST(DriverContent, TheWalkRoundTheCarKeepsClearOfItsBodyAndPassesTheRearAndTheFront) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        DriverRig f(true, model);
        Transform* hips = f.Man().transform()->FindDeep("Hips");
        const Vector3 seated = hips->position();
        // Both the seat position and the start time are read before the animation is played, as
        // every later time counts from here.
        const float start = Time::time();
        f.driver->PlayAnim(AnimType::AroundCar);
        bool behind = false, ahead = false;
        // The window leaves out the beginning and the end, when the hips are at the seat and so
        // inside the body.
        for (float t = 2.4f; t < 16.6f; t += 0.1f) {
            f.RunUntil(start, t);
            EXPECT_FALSE(InsideBody(f.car, hips->position(), 0.15f)) << t;
            const Vector3 p = f.car->transform()->InverseTransformPoint(hips->position());
            // One sample is enough to set each flag. The two time ranges also fix the direction of
            // the walk: the rear is passed around 7 s and the front around 13 s.
            if (t > 6.5f && t < 7.5f && p.z < -2) behind = true;
            if (t > 12.5f && t < 13.5f && p.z > 2) ahead = true;
        }
        EXPECT_TRUE(behind);
        EXPECT_TRUE(ahead);
        // The seat was recorded in world space, so this also needs the car to have stayed where it
        // was.
        f.RunUntil(start, 21.0f);
        EXPECT_LT(Vector3::Distance(hips->position(), seated), 1e-3f);  // seated again
    }
}
