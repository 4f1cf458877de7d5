/*
 * Maps a question index to the kind of light use it asks for and tests the controller's current
 * light state against that kind. The table lines up by position with the question and answer
 * texts, so an entry added or moved in one needs the same change in the others.
 */
#include "game/lightquiz/LightJudge.h"

#include <array>

#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/LightQuizTexts.h"

namespace {

constexpr int kDipped = 2;
constexpr int kSideLights = 1;
constexpr int kSignalLeft = 1;
constexpr int kSignalRight = 2;
// High beam and dipped beam in turn: at least two flashes.
constexpr int kAlternations = 2;

using enum LightItem;
// By item index; index 0 is the introduction.
constexpr std::array<LightItem, LightQuizTexts::kCount> kItems{
    None,   Dipped,        Dipped,   Alternate,    SideAndHazard, Dipped,
    Dipped, SideAndHazard, Dipped,   FogAndHazard, Dipped,        HighBeam,
    Dipped, Alternate,     LeftTurn, RightTurn,    Alternate,     AllOff};

}  // namespace

LightItem ItemOf(int index) {
    // Both ends are checked before the cast, since a negative index would become a huge size_t.
    if (index < 0 || index >= static_cast<int>(kItems.size())) return None;
    return kItems[static_cast<size_t>(index)];
}

bool IsLightStateRight(int index, const GameControl_LS& s) {
    const bool dipped = s.light_0_w_n_index == kDipped;
    switch (ItemOf(index)) {
        case Dipped:
            return dipped;
        case Alternate:
            // For question 3 with the dipped beam on, farNumb 1 is still wrong, while 2 or more is
            // right.
            return dipped && s.farNumb >= kAlternations;
        case SideAndHazard:
            return s.light_0_w_n_index == kSideLights && s.isDoudle;
        case FogAndHazard:
            return dipped && s.isFog && s.isDoudle;
        case HighBeam:
            return dipped && s.isFar;
        case LeftTurn:
            return dipped && s.light_0_l_r == kSignalLeft;
        case RightTurn:
            return dipped && s.light_0_l_r == kSignalRight;
        case AllOff:
            return s.light_0_w_n_index == 0 && s.light_0_l_r == 0 && !s.isFar && !s.isFog &&
                   !s.isDoudle;
        case None:
            return false;
    }
    return false;
}
