/*
 * Copies the dashboard picture's visibility and brightness to the lamps, reading brightness from
 * the red channel.
 */
#include "content/lightquiz/IndicatorLamps.h"

#include "engine/render/Material.h"

namespace content {

void IndicatorLamps::LateUpdate() {
    const bool on = indicator && indicator->gameObject()->activeInHierarchy();
    if (lamps && lamps->activeSelf() != on) lamps->SetActive(on);
    if (!on) return;
    const float b = engine::Mathf::Clamp01(indicator->color().r);
    for (const auto& r : glass)
        if (r) r->material()->SetColor({lit.r * b, lit.g * b, lit.b * b, 1});
    // Halos keep their colour and fade by alpha, where the glass darkens.
    for (const auto& r : halos)
        if (r) r->material()->SetColor({lit.r, lit.g, lit.b, b});
}

}  // namespace content
