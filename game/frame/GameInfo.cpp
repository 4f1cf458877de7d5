/*
 * Hands out the one shared store and serves item texts from it. Instance builds the object on the
 * first call and returns the same one while it lives. The two text getters copy no text: an
 * ItemTexts is four views into the store's own strings, so a result holds only until the matching
 * string is assigned again.
 */
#include "game/frame/GameInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

engine::Ref<GameInfo> GameInfo::_instance;

GameInfo* GameInfo::Instance() {
    if (!_instance) {
        engine::GameObject* go = engine::GameObject::Create("GameInfo");
        _instance = go->AddComponent<GameInfo>();
        engine::DontDestroyOnLoad(go);
    }
    return _instance.get();
}

void GameInfo::Start() {
    str_name = "岚途学车";
}

ItemTexts GameInfo::KeErTexts(int keErPos) const {
    switch (keErPos) {
        case 1:
            return {str_zjzw, str_zjzw1, str_zjzw_yaoqiu, str_zjzw_jiqiao};
        case 2:
            return {str_qxxs, str_qxxs1, str_qxxs_yaoqiu, str_qxxs_jiqiao};
        case 3:
            return {str_cftc, str_cftc1, str_cftc_yaoqiu, str_cftc_jiqiao};
        case 4:
            return {str_dcrk, str_dcrk1, str_dcrk_yaoqiu, str_dcrk_jiqiao};
        default:
            return {str_xpqb, str_xpqb1, str_xpqb_yaoqiu, str_xpqb_jiqiao};
    }
}

ItemTexts GameInfo::KeSanTexts(int slot) const {
    if (slot < 0 || slot >= BuiltInTexts::kKeSanSlots) {
        engine::Log::Warning("No item texts for Subject 3 slot {0}", slot);
        return {};
    }
    auto k = static_cast<size_t>(slot);
    return {keSan_rules[k], keSan_score[k], keSan_yaoqiu[k], keSan_jiqiao[k]};
}

// Copies one field of each built-in slot into owned strings: &ItemTexts::score gives the score
// texts, slot k at index k.
std::array<std::string, BuiltInTexts::kKeSanSlots> GameInfo::SlotTexts(
    std::string_view ItemTexts::*which) {
    std::array<std::string, BuiltInTexts::kKeSanSlots> out;
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = std::string(BuiltInTexts::keSan[k].*which);
    return out;
}
