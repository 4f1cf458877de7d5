#include "game/lightquiz/LightJudge.h"

#include "game/lightquiz/GameControl_LS.h"

namespace {

constexpr int kDipped = 2;
constexpr int kSideLights = 1;
constexpr int kSignalLeft = 1;
constexpr int kSignalRight = 2;
// High beam and dipped beam in turn: at least two flashes.
constexpr int kAlternations = 2;

}  // namespace

bool IsLightStateRight(int index, const GameControl_LS& s) {
    const bool dipped = s.light_0_w_n_index == kDipped;
    switch (index) {
        case 1:
        case 2:
        case 5:
        case 6:
        case 8:
        case 10:
        case 12:
            return dipped;
        case 3:
        case 13:
        case 16:
            return dipped && s.farNumb >= kAlternations;
        case 4:
        case 7:
            return s.light_0_w_n_index == kSideLights && s.isDoudle;
        case 9:
            return dipped && s.isFog && s.isDoudle;
        case 11:
            return dipped && s.isFar;
        case 14:
            return dipped && s.light_0_l_r == kSignalLeft;
        case 15:
            return dipped && s.light_0_l_r == kSignalRight;
        case 17:
            return s.light_0_w_n_index == 0 && s.light_0_l_r == 0 && !s.isFar && !s.isFog &&
                   !s.isDoudle;
        default:
            return false;
    }
}
