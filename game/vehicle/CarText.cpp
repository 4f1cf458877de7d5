/*
 * Connects the label's camera to the label's surfaces through one shared render texture at start,
 * and shows or hides the label object on request.
 */
#include "game/vehicle/CarText.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/frame/GameInfo.h"

using engine::Material;

void CarText::Start() {
    auto target = std::make_shared<engine::RenderTexture>(kTargetSize, kTargetSize, 24);
    if (cameraText) cameraText->SetTargetTexture(target);
    // The camera has its target by now, even when there is no label object to show it.
    if (!objTex) return;
    engine::Transform* label = objTex->transform();
    const int shown = label->childCount() < 2 ? label->childCount() : 2;
    for (int i = 0; i < shown; ++i) {
        auto* renderer = label->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        std::shared_ptr<Material> material = renderer->material();
        if (!material) continue;
        material->SetTexture(Material::kBaseMap, target);
        // Drawn after ordinary geometry, over the body it sits on.
        material->SetRenderQueue(material->renderQueue() + 2000);
    }
}

// The option is read only during this call, so a later change needs another one. Without a store
// the label is hidden.
void CarText::SetCarTextView() {
    if (!objTex) return;
    const GameInfo* info = GameInfo::Instance();
    objTex->SetActive(info && info->CarText);
}
