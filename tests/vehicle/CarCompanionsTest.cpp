// The companions on a real car, driven by the bus events the cockpit raises.

#include "VehicleTestKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarLight.h"
#include "game/vehicle/CarLine.h"
#include "game/vehicle/CarSouce.h"
#include "game/vehicle/FirstCameraRotation.h"

namespace vehicletest {
namespace {

// One step runs after the car is spawned, so its companions have started before a test raises the
// first event.
struct CompanionFixture : CarFixture {
    CompanionFixture() {
        MakePad();
        Spawn();
        rt.Step();
    }
    const Mesh& RibbonMesh(bool front) const {
        const GameObject* ribbon =
            front ? car->carLine->obj_front.get() : car->carLine->obj_back.get();
        return *ribbon->GetComponent<MeshFilter>()->sharedMesh();
    }
};

// The state is noted before each step, so the first character is the light straight after the
// event. A phase lasts 25 frames, half a second at 0.02 s a frame: 60 frames give 25 on, 25 off
// and 10 on. The ticking has to go on through the dark phase as well.
TEST_F(CompanionFixture, TurnSignalBlinksFromTheFirstFrameAndTicksUntilSwitchedOff) {
    CarLight& light = *car->carLight;
    AudioSource& tick = *car->carSouce->lightSouce;
    Raise(EventKeys::TurnLight, 1);
    std::string pattern;
    for (int i = 0; i < 60; ++i) {
        pattern += light.light_r->activeSelf() && light.obj_light_r->activeSelf() ? '1' : '0';
        EXPECT_TRUE(tick.isPlaying());
        rt.Step();
    }
    EXPECT_EQ(pattern, std::string(25, '1') + std::string(25, '0') + std::string(10, '1'));
    EXPECT_FALSE(light.light_l->activeSelf());
    // Started once: 1.2 s on, it stands 0.2 s into its second round of the 1 s loop.
    EXPECT_NEAR(tick.time(), 0.2f, 0.03f);

    // No step follows the event: lamp, arrow and sound must all stop within the raise itself.
    Raise(EventKeys::TurnLight, 0);
    EXPECT_FALSE(light.light_r->activeSelf());
    EXPECT_FALSE(light.obj_light_r->activeSelf());
    EXPECT_FALSE(tick.isPlaying());
}

TEST_F(CompanionFixture, GuideLinesFollowTheSteeringAndTheGear) {
    Raise(EventKeys::CarViewLine, true);
    rt.Step();
    CarLine& line = *car->carLine;
    EXPECT_TRUE(line.obj_front->activeSelf());
    EXPECT_FALSE(line.obj_back->activeSelf());
    // Two edges of 20 points each: indices 0 to 19 are one edge and 20 to 39 the other, so 19 and
    // 39 are the far ends and their midpoint is the tip. Heights are set to 0 to measure along the
    // ground.
    ASSERT_EQ(RibbonMesh(true).vertexCount(), 40);
    // Straight ahead of the front axle, 5.7 m long.
    const Vector3 front = line.frontPos->position();
    const Vector3 tip = (line.vect_front[19] + line.vect_front[39]) * 0.5f;
    EXPECT_NEAR(Vector3::Distance(Vector3(front.x, 0, front.z), Vector3(tip.x, 0, tip.z)), 5.7f,
                0.01f);

    // Steered right: both edges round the car's turn centre.
    Raise(EventKeys::CarWheelAngle, 270.0f);
    rt.Step();
    EXPECT_FLOAT_EQ(line.steerAngle, -car->wheelAngle);
    const Vector3 c = car->center;
    // Distance from the turn centre in the ground plane. Each edge is an arc if all its points
    // keep the distance of its first point.
    auto flat = [&](Vector3 p) { return Vector2(p.x - c.x, p.z - c.z).magnitude(); };
    for (int i = 1; i < 20; ++i) {
        EXPECT_NEAR(flat(line.vect_front[static_cast<size_t>(i)]), flat(line.vect_front[0]), 1e-3f);
        EXPECT_NEAR(flat(line.vect_front[static_cast<size_t>(20 + i)]), flat(line.vect_front[20]),
                    1e-3f);
    }
    EXPECT_LT(flat(line.vect_front[0]), flat(line.vect_front[20]));  // the inner edge first
    // The axle position was read before the steering event, so this also relies on the car
    // standing still.
    EXPECT_NEAR(line.allRadius, flat(front), 1e-3f);

    // Reverse: only the rear ribbon; neutral keeps it.
    Raise(EventKeys::ShiftGears, CarGears::R);
    rt.Step();
    EXPECT_FALSE(line.obj_front->activeSelf());
    EXPECT_TRUE(line.obj_back->activeSelf());
    EXPECT_EQ(RibbonMesh(false).vertexCount(), 40);
    Raise(EventKeys::ShiftGears, CarGears::N);
    rt.Step();
    EXPECT_TRUE(line.obj_back->activeSelf());

    // Off: both hidden and no longer rebuilt.
    Raise(EventKeys::CarViewLine, false);
    EXPECT_FALSE(line.obj_front->activeSelf());
    EXPECT_FALSE(line.obj_back->activeSelf());
    const std::vector<Vector3> kept = line.vect_back;
    // The angle differs from the one the ribbon was built with, so a rebuild would change its
    // points and fail the comparison with the copy.
    Raise(EventKeys::CarWheelAngle, -400.0f);
    rt.Step();
    EXPECT_EQ(line.vect_back, kept);
}

TEST_F(CompanionFixture, CameraButtonsSeatAndLookReachTheRig) {
    CarCamera& cam = *car->carCamera;
    Info().isKeEr = false;
    // Three presses take the index from 1 to 2, then 0, then back to 1.
    Raise(EventKeys::CarCameraChoose);
    EXPECT_EQ(cam.index, 2);
    Raise(EventKeys::CarCameraChoose);
    Raise(EventKeys::CarCameraChoose);
    EXPECT_EQ(cam.index, 1);

    Raise(EventKeys::SetChair, 3, 2);
    EXPECT_NEAR(cam.trans_first->localPosition().z, -0.045f, 1e-6f);
    // The first argument picks the mirror, false being the right one. The angle also reaches the
    // store, so this event takes the storing route.
    Raise(EventKeys::CarCameraAngle, false, 8.0f, -3.0f);
    EXPECT_FLOAT_EQ(Info().right_x, 8.0f);
    Raise(EventKeys::CarCameraOnOff, true);
    EXPECT_TRUE(cam.firstRotation->isOpen);

    Raise(EventKeys::CarLookAt_First, true);
    EXPECT_TRUE(cam.firstRotation->isAuto);
    // The automatic look ends by itself: it is on as soon as the event is raised and has to be
    // over 1.7 s later.
    rt.RunFor(1.7);
    EXPECT_FALSE(cam.firstRotation->isAuto);
}

}  // namespace
}  // namespace vehicletest
