/*
 * Sets the image's alpha hit threshold once, when the component starts.
 */
#include "game/frame/alphaHitImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void alphaHitImage::Start() {
    if (auto* image = GetComponent<engine::Image>())
        image->SetAlphaHitTestMinimumThreshold(kThreshold);
}
