#pragma once
// Pictures of the in-drive overlays and panels (option switches, arrow pads, seat marks, the
// pointing hand, the right and wrong marks, the pause button, the seat and mirror icons),
// painted in code into one atlas.

#include <memory>

#include "engine/ui/SpritePainter.h"

namespace content {

struct OverlaySprites {
    std::shared_ptr<engine::SpriteAtlas> atlas;

    // An option switch, on and off.
    std::shared_ptr<engine::Sprite> switchOn, switchOff;
    // Round arrow buttons and a round plain face.
    std::shared_ptr<engine::Sprite> arrowUp, arrowDown, arrowLeft, arrowRight, roundFace;
    // A seat track's dot and the mark on the step the seat stands at.
    std::shared_ptr<engine::Sprite> trackDot, seatMark;
    // The pointing hand, its fingertip at the top left.
    std::shared_ptr<engine::Sprite> hand;
    // The question's marks.
    std::shared_ptr<engine::Sprite> markRight, markWrong;
    std::shared_ptr<engine::Sprite> pause;
    std::shared_ptr<engine::Sprite> seatIcon, mirrorIcon;
    // Captioned buttons: a quiet one and the accent one; a wide option face.
    std::shared_ptr<engine::Sprite> pill, pillAccent, option;

    static OverlaySprites Make();
};

}  // namespace content
