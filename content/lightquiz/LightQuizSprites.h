#pragma once
// The light-use quiz's pictures, painted in code into one atlas: the lever positions, the
// car types' badges, the indicators, the hazard button, the stalk, the rotary switch, the
// tutorial pointers and the panels' plates.

#include <array>
#include <memory>

#include "engine/ui/SpritePainter.h"

namespace content {

struct LightQuizSprites {
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    std::shared_ptr<engine::SpriteAtlas> atlas;

    // Headlight lever at off, side lights, dipped beam; fog lever off and on.
    std::array<SpritePtr, 3> headlightLever;
    std::array<SpritePtr, 2> fogLever;
    std::array<SpritePtr, 5> badges;
    SpritePtr arrowLeft, arrowRight;  // dashboard indicators (green, tinted by the blink)
    SpritePtr hazard;
    SpritePtr stalkArm, stalkButton;
    SpritePtr rotaryPlate, rotaryKnob, fogButton, rotaryMark;
    SpritePtr pointerRing, pointerUp, pointerDown;
    // Plates, white and rounded, tinted where they are used.
    SpritePtr tab, button, board, wideBoard, disc;

    static LightQuizSprites Make();
};

}  // namespace content
