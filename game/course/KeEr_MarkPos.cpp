/*
 * Finds the marks by name among the car's parts and hides them on waking.
 */
#include "game/course/KeEr_MarkPos.h"

#include "game/frame/PartLookup.h"

using namespace engine;

void KeEr_MarkPos::Awake() {
    // Pairs each field with its part's name; a new mark needs a row here to be found and hidden.
    const std::pair<Ref<GameObject>*, const char*> marks[] = {
        {&mark_steer, "mark_steer"},     {&mark_yugua_L, "mark_yugua_L"},
        {&mark_front_L, "mark_front_L"}, {&line_grass_L, "line_grass_L"},
        {&line_carHead, "line_carHead"}, {&line_car_L, "line_car_L"},
        {&mark_grass_L, "mark_grass_L"},
    };
    for (const auto& [mark, name] : marks) {
        Transform* t = part_lookup::Find(transform(), name, "KeEr_MarkPos");
        *mark = t ? t->gameObject() : nullptr;
        if (*mark) (*mark)->SetActive(false);
    }
}
