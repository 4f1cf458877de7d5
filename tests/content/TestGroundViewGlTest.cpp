// The test ground drawn from above on a real GL context (run under xvfb-run; skipped without a
// display): the whole ground and each minimap camera's picture, written as PNG files to
// $DRIVESIM_ARTIFACTS for a person to look at.

#include <memory>

#include "PictureKit.h"
#include "TestGroundKit.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"

using namespace groundtest;

TEST_F(RenderGl, TestGroundFromAboveAndThroughEachMinimapCamera) {
    Skeleton s = Skeleton::Make();
    content::BuiltTestGround built =
        content::BuildTestGround(LoadDesc(), Car(content::kDefaultCarModel), s.parents);
    ASSERT_TRUE(built.built);
    picture::Sun();

    auto whole = std::make_shared<RenderTexture>(2000, 1200, 24);
    Camera* cam = picture::Above({0, 0, -25}, 72, 0, whole);
    GameObject* top = cam->gameObject();
    rt_->Step();
    picture::Save(*whole, "keer-overview");
    EXPECT_GE(picture::Colours(*whole), 4u);  // grass, asphalt, white and yellow paint at least
    top->SetActive(false);

    const char* sides[2] = {"left", "right"};
    Transform* parents[2] = {s.parents.camerasLeft, s.parents.camerasRight};
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < content::kTestGroundItemCount; ++k) {
            Transform* t = parents[side]->GetChild(k);
            auto target = std::make_shared<RenderTexture>(920, 560, 24);
            Camera* mini = t->gameObject()->GetComponent<Camera>();
            mini->SetTargetTexture(target);
            t->gameObject()->SetActive(true);
            rt_->Step();
            picture::Save(*target,
                          std::string("keer-") + sides[side] + "-" +
                              std::string(content::kTestGroundItemKeys[static_cast<size_t>(k)]));
            EXPECT_GE(picture::Colours(*target), 3u) << sides[side] << " " << k;
            t->gameObject()->SetActive(false);
        }
    }
}
