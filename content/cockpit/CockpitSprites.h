#pragma once
// Placeholder pictures of the cockpit controls, painted in code into one atlas once per run:
// every cockpit built afterwards (each drive scene, each restart) shares the same pictures,
// which nothing changes after they are painted.

#include <array>
#include <memory>

#include "engine/ui/SpritePainter.h"

namespace content {

struct CockpitSprites {
    std::shared_ptr<engine::SpriteAtlas> atlas;

    // Steering wheel.
    std::shared_ptr<engine::Sprite> wheel, horn;
    // Turn-count pictures, 0 one and a half turns left .. 6 one and a half turns right.
    std::array<std::shared_ptr<engine::Sprite>, 7> turnCount;
    std::shared_ptr<engine::Sprite> stalk, stalkPlate;
    std::shared_ptr<engine::Sprite> lightLeft, lightOff, lightRight;
    // Pedals and sliders.
    std::shared_ptr<engine::Sprite> accelerator, brake;
    std::shared_ptr<engine::Sprite> handleUp, handleDown;
    std::shared_ptr<engine::Sprite> sliderTrack, sliderFill, sliderHandle;
    std::shared_ptr<engine::Sprite> warning;
    // H-pattern lever: gate plan, gate button and knob per gate index ("1" .. "5", "R", "N").
    std::shared_ptr<engine::Sprite> gatePlan, gateButton;
    std::array<std::shared_ptr<engine::Sprite>, 7> gateKnob;
    // P R N D lever: position plates normal and selected, and the knob.
    std::array<std::shared_ptr<engine::Sprite>, 4> positionNormal, positionSelected;
    std::shared_ptr<engine::Sprite> autoKnob;

    // The pictures, painted and packed on the first call.
    static CockpitSprites Make();

  private:
    static CockpitSprites Paint();
};

}  // namespace content
