/*
 * Builds the car's companion objects on a bare car and checks that the references they hold are
 * filled. Both tests follow the same path: BuildCarRig creates the parts under the car's
 * transform, one frame runs, and only then are the companions read. The first test compares the
 * returned pointers with the components found on the car. The second looks at which layers the
 * cameras draw.
 */
#include "CarRigTestKit.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarLight.h"
#include "game/vehicle/CarLine.h"
#include "game/vehicle/CarSouce.h"
#include "game/vehicle/CarText.h"
#include "game/vehicle/FirstCameraRotation.h"
#include "game/vehicle/MouseFollowRotation.h"

namespace rigtest {
namespace {

TEST_F(RigFixture, TheRigBuildsEveryObjectItsPartsLookUp) {
    const content::CarRig rig = content::BuildCarRig(car->transform(), content::CarRigDimensions{});
    rt.Step();
    EXPECT_TRUE(log.errors().empty());
    // Each path is checked by itself and printed on failure, so a renamed child shows up by name
    // and not just as a null field further down.
    for (std::string_view path : content::kCarRigPaths)
        EXPECT_TRUE(car->transform()->Find(path)) << path;

    ASSERT_TRUE(rig.carCamera);
    const CarCamera& cam = *rig.carCamera;
    EXPECT_TRUE(cam.obj_first && cam.obj_second && cam.obj_top && cam.trans_first);
    EXPECT_TRUE(cam.firstRotation && cam.followRotation && cam.camera_top && cam.camera_jiesuan);
    EXPECT_TRUE(cam.trans_left && cam.trans_right && cam.camera_left && cam.camera_right);
    // The follow camera must aim at the root of the car, since that is the transform that moves.
    EXPECT_EQ(cam.followRotation->target.get(), car->transform());

    ASSERT_TRUE(rig.carLight);
    EXPECT_EQ(car->GetComponent<CarLight>(), rig.carLight);
    EXPECT_TRUE(rig.carLight->light_l && rig.carLight->obj_light_l);
    EXPECT_TRUE(rig.carLight->light_r && rig.carLight->obj_light_r);

    ASSERT_TRUE(rig.carSouce);
    EXPECT_TRUE(rig.carSouce->lightSouce && rig.carSouce->hornsSouce && rig.carSouce->yinqinSouce &&
                rig.carSouce->shoushaSouce && rig.carSouce->youmenSouce);

    ASSERT_TRUE(rig.carText);
    EXPECT_EQ(car->GetComponent<CarText>(), rig.carText);
    EXPECT_TRUE(rig.carText->cameraText && rig.carText->objTex);

    ASSERT_TRUE(rig.carLine);
    EXPECT_EQ(car->GetComponent<CarLine>(), rig.carLine);
    EXPECT_TRUE(rig.carLine->_mat);
}

TEST_F(RigFixture, TheCarsOwnCamerasLeaveTheLabelTextOut) {
    const content::CarRig rig = content::BuildCarRig(car->transform(), content::CarRigDimensions{});
    rt.Step();
    const CarCamera& cam = *rig.carCamera;
    // The first-person camera is fetched from the object of trans_first; the other four are held
    // as cameras by CarCamera.
    for (Camera* c : {cam.trans_first->gameObject()->GetComponent<Camera>(), cam.camera_top.get(),
                      cam.camera_jiesuan.get(), cam.camera_left.get(), cam.camera_right.get()})
        EXPECT_FALSE(c->DrawsLayer(content::kCarLabelLayer));
    EXPECT_TRUE(rig.carText->cameraText->DrawsLayer(content::kCarLabelLayer));
}

}  // namespace
}  // namespace rigtest
