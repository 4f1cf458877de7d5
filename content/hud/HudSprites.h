#pragma once
// Pictures of the in-drive interface (HUD buttons, checklist boxes, score badge, traffic-light
// lamps and digits, touch marker), painted in code into one atlas.

#include <array>
#include <memory>

#include "engine/ui/SpritePainter.h"

namespace content {

struct HudSprites {
    std::shared_ptr<engine::SpriteAtlas> atlas;

    // Round HUD buttons with their icon.
    std::shared_ptr<engine::Sprite> camera, map, info, setting, rotate, lookLeft, lookRight;
    // A plain round button face for captioned buttons of the panels.
    std::shared_ptr<engine::Sprite> pill, pillAccent;
    // Checklist tick box: not done, done.
    std::shared_ptr<engine::Sprite> tickDefault, tickOver;
    std::shared_ptr<engine::Sprite> badge, badgeRed;
    // Seven-segment digits 0..9, white (the lamp widget colours them).
    std::array<std::shared_ptr<engine::Sprite>, 10> digits;
    // Lamps by head (0 left arrow, 1 straight on, 2 right arrow) and phase (0 green, 1 yellow,
    // 2 red).
    std::array<std::array<std::shared_ptr<engine::Sprite>, 3>, 3> lamps;
    std::shared_ptr<engine::Sprite> marker;
    // A white frame round a picture of the result panel's 960 x 607 shape (tinted there).
    std::shared_ptr<engine::Sprite> frame;

    static HudSprites Make();
};

}  // namespace content
