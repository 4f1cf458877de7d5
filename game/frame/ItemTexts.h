#pragma once
// The built-in texts of every exam item, as the briefing and result panels show them.

#include <array>
#include <string_view>

// The four texts of one item: deduction rules, the points each rule line costs, the item's
// requirements and a driving technique. Lines are joined by "\n".
struct ItemTexts {
    std::string_view rules;
    std::string_view score;
    std::string_view yaoqiu;
    std::string_view jiqiao;
};

namespace BuiltInTexts {

// Subject 2 by item index: 0 hill start, 1 right-angle turn, 2 S-curve, 3 parallel parking,
// 4 reverse parking.
inline constexpr int kKeErItems = 5;
// Subject 3 by slot: slot k belongs to item K(302 + k).
inline constexpr int kKeSanSlots = 15;

extern const std::array<ItemTexts, kKeErItems> keEr;
extern const std::array<ItemTexts, kKeSanSlots> keSan;

}  // namespace BuiltInTexts
