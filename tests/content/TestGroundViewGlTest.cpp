// The test ground drawn from above on a real GL context (run under xvfb-run; skipped without a
// display): the whole ground and each minimap camera's picture, written as PNG files to
// $DRIVESIM_ARTIFACTS for a person to look at.

#include <cstdlib>
#include <memory>
#include <set>

#include "TestGroundKit.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"
#include "tools/GlTestWindow.h"

using namespace groundtest;

namespace {

class RenderGl : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string why = gl_.Open(); !why.empty()) GTEST_SKIP() << why;
        rt_ = gl_.rt.get();
    }
    void TearDown() override { gl_.Close(); }

    // Writes the target as `name`.png into the artifact folder, if one is given.
    static void Save(const RenderTexture& target, const std::string& name) {
        const char* dir = std::getenv("DRIVESIM_ARTIFACTS");
        if (!dir || !*dir) return;
        std::vector<uint8_t> px;
        ASSERT_TRUE(target.ReadPixels(px));
        Files::CreateDirectories(dir);
        EXPECT_TRUE(WritePng(Files::Join(dir, name + ".png"), target.width(), target.height(), px));
    }
    // Distinct colours, coarsely binned: a picture of one flat colour has one.
    static size_t Colours(const RenderTexture& target) {
        std::vector<uint8_t> px;
        EXPECT_TRUE(target.ReadPixels(px));
        std::set<int> bins;
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            bins.insert((px[i] / 32) * 64 + (px[i + 1] / 32) * 8 + px[i + 2] / 32);
        return bins.size();
    }

    GlTestWindow gl_;
    Runtime* rt_ = nullptr;
};

}  // namespace

TEST_F(RenderGl, TestGroundFromAboveAndThroughEachMinimapCamera) {
    Skeleton s = Skeleton::Make();
    content::BuiltTestGround built =
        content::BuildTestGround(LoadDesc(), Car(content::kDefaultCarModel), s.parents);
    ASSERT_TRUE(built.built);
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->SetEulerAngles({60, 30, 0});

    auto whole = std::make_shared<RenderTexture>(2000, 1200, 24);
    GameObject* top = GameObject::Create("Overview");
    top->transform()->SetPositionAndRotation({0, 80, -25}, Quaternion::Euler(90, 0, 0));
    Camera* cam = top->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(72);
    cam->SetFarClipPlane(200);
    cam->SetTargetTexture(whole);
    cam->SetBackgroundColor(Color::black());
    rt_->Step();
    Save(*whole, "keer-overview");
    EXPECT_GE(Colours(*whole), 4u);  // grass, asphalt, white and yellow paint at least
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
            Save(*target, std::string("keer-") + sides[side] + "-" +
                              std::string(content::kTestGroundItemKeys[static_cast<size_t>(k)]));
            EXPECT_GE(Colours(*target), 3u) << sides[side] << " " << k;
            t->gameObject()->SetActive(false);
        }
    }
}
