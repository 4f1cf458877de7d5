#pragma once
// Pictures of courses for a person to look at: written as PNG files to $DRIVESIM_ARTIFACTS
// (nothing when unset), and a coarse count of their colours so that a test can tell a drawn
// picture from a flat one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"
#include "tools/GlTestWindow.h"

namespace picture {

inline void Save(const engine::RenderTexture& target, const std::string& name) {
    const char* dir = std::getenv("DRIVESIM_ARTIFACTS");
    if (!dir || !*dir) return;
    std::vector<uint8_t> px;
    ASSERT_TRUE(target.ReadPixels(px));
    engine::Files::CreateDirectories(dir);
    EXPECT_TRUE(engine::WritePng(engine::Files::Join(dir, name + ".png"), target.width(),
                                 target.height(), px));
}

// Distinct colours, binned by 32 per channel.
inline size_t Colours(const engine::RenderTexture& target) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(target.ReadPixels(px));
    std::set<int> bins;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        bins.insert((px[i] / 32) * 64 + (px[i + 1] / 32) * 8 + px[i + 2] / 32);
    return bins.size();
}

// A camera straight above `centre`, `size` metres from the picture's middle to its top, the
// picture's top facing `heading`.
inline engine::Camera* Above(engine::Vector3 centre, float size, float heading,
                             std::shared_ptr<engine::RenderTexture> target) {
    engine::GameObject* go = engine::GameObject::Create("Above");
    go->transform()->SetPositionAndRotation(centre + engine::Vector3{0, 80, 0},
                                            engine::Quaternion::Euler(90, heading, 0));
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(size);
    cam->SetFarClipPlane(200);
    cam->SetTargetTexture(std::move(target));
    return cam;
}

inline void Sun() {
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->SetEulerAngles({60, 30, 0});
}

}  // namespace picture

// The fixture of the course pictures: a runtime drawing through a hidden GL window.
class RenderGl : public GlFixture {};
