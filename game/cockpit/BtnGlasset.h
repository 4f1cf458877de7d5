#pragma once
// The five buttons of one outside mirror on the mirror panel: four arrows that turn it while
// held (`MyBtn` reports press and release) and one that sets it back to its factory angles.
// A plain record; the mirror panel binds it.

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/cockpit/MyBtn.h"

struct BtnGlasset {
    engine::Ref<MyBtn> btn_x_left, btn_x_right, btn_y_up, btn_y_down;
    engine::Ref<engine::Button> btn_default;

    // The buttons named so among the children of `side`; a missing one is logged for `owner`.
    static BtnGlasset Find(const engine::Transform* side, std::string_view owner);
};
