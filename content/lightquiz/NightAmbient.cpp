/*
 * Swaps the render system's ambient light for its own on enable and restores the saved one on
 * disable, once per enable through applied_.
 */
#include "content/lightquiz/NightAmbient.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace content {

void NightAmbient::OnEnable() {
    auto& render = engine::Runtime::Current().System<engine::RenderSystem>();
    // Read before the write below, or the night value itself would be restored.
    saved_ = render.ambientLight();
    render.SetAmbientLight(ambient);
    applied_ = true;
}

void NightAmbient::OnDisable() {
    if (!applied_) return;
    applied_ = false;
    if (auto* render = engine::Runtime::Current().FindSystem<engine::RenderSystem>())
        render->SetAmbientLight(saved_);
}

}  // namespace content
