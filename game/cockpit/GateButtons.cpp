/*
 * Renames the children of a lever's parent and ties each button's click to its child index.
 */
#include "game/cockpit/GateButtons.h"

#include <string>

#include "engine/core/GameObject.h"

using namespace engine;

void BindGateButtons(Transform* parent, std::span<const std::string_view> gateNames,
                     std::vector<Ref<Button>>& buttons, const Object* owner,
                     const std::function<void(int)>& onTap) {
    // Cleared before the null check, so a missing parent leaves an empty list rather than old
    // entries.
    buttons.clear();
    if (!parent) return;
    for (int j = 0; j < parent->childCount(); ++j) {
        GameObject* go = parent->GetChild(j)->gameObject();
        // Children past the end of `gateNames` count as neutral: with two names, child 2 becomes
        // "2_N".
        std::string_view gate = j < static_cast<int>(gateNames.size())
                                    ? gateNames[static_cast<size_t>(j)]
                                    : std::string_view("N");
        std::string name = std::to_string(j);
        name += '_';
        name += gate;
        go->SetName(std::move(name));
        Button* button = go->GetComponent<Button>();
        // Stored even when null, so that `buttons[j]` stays matched to child j.
        buttons.emplace_back(button);
        if (button) button->onClick().AddListener([onTap, j] { onTap(j); }, owner);
    }
}
