/*
 * Writes the name from GameInfo into whichever of the five texts are set, and shows or hides the
 * child objects by the car-label option.
 */
#include "game/course/SceneText.h"

#include "engine/core/GameObject.h"
#include "game/frame/GameInfo.h"

using namespace engine;

std::string SceneText::Band(const std::string& name, int times) {
    std::string unit = name + std::string(kGap, ' ');
    std::string out;
    // A 4-byte name with the gap makes a 42-byte unit, so 15 repetitions reserve 630 bytes at
    // once.
    out.reserve(unit.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

void SceneText::Start() {
    const GameInfo* info = GameInfo::Instance();
    for (Transform* child : transform()->children())
        child->gameObject()->SetActive(info->CarText);
    const std::string& name = info->str_name;
    for (TextMesh* t : {text_lou1.get(), text_lou2.get()})
        if (t) t->SetText(name);
    if (text_1) text_1->SetText(Band(name, kLongBand));
    const std::string band = Band(name, kShortBand);
    for (TextMesh* t : {text_2.get(), text_3.get()})
        if (t) t->SetText(band);
}
