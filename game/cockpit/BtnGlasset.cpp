/*
 * Looks up each button by its fixed child name and returns the set by value. With a null `side` no
 * lookup runs, so nothing is logged.
 */
#include "game/cockpit/BtnGlasset.h"

#include "game/frame/PartLookup.h"

BtnGlasset BtnGlasset::Find(const engine::Transform* side, std::string_view owner) {
    BtnGlasset set;
    if (!side) return set;
    set.btn_x_left = part_lookup::Find<MyBtn>(side, "btn_x_left", owner);
    set.btn_x_right = part_lookup::Find<MyBtn>(side, "btn_x_right", owner);
    set.btn_y_up = part_lookup::Find<MyBtn>(side, "btn_y_up", owner);
    set.btn_y_down = part_lookup::Find<MyBtn>(side, "btn_y_down", owner);
    set.btn_default = part_lookup::Find<engine::Button>(side, "btn_default", owner);
    return set;
}
