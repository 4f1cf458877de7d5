/*
 * Draws one signal head's state from outside calls: CurrentLight sets the brightness of the lamps,
 * ViewNumb writes the countdown and switches digits and lamps on or off together. The two work
 * independently on image references that Awake looks up by name, so Awake has to run first. A
 * missing image is skipped.
 */
#include "game/cockpit/UI_Numb.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {

constexpr std::string_view kOwner = "UI_Numb";

void Show(Image* image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}

}  // namespace

void UI_Numb::Awake() {
    Transform* root = transform();
    imgTen = part_lookup::Find<Image>(root, "Ten", kOwner);
    imgOne = part_lookup::Find<Image>(root, "One", kOwner);
    Transform* l = part_lookup::Find(root, "Light", kOwner);
    light = l ? l->gameObject() : nullptr;
    if (!l) return;
    img_green = part_lookup::Find<Image>(l, "green", kOwner);
    img_yellow = part_lookup::Find<Image>(l, "yellow", kOwner);
    img_red = part_lookup::Find<Image>(l, "red", kOwner);
}

void UI_Numb::CurrentLight(int type) {
    // An unknown phase leaves the lamps as they were instead of dimming all three.
    if (type < 0 || type > 2) return;
    Image* lamps[] = {img_green.get(), img_yellow.get(), img_red.get()};
    for (int i = 0; i < 3; ++i) {
        const float v = i == type ? kLitLevel : kDimLevel;
        if (lamps[i]) lamps[i]->SetColor(Color{v, v, v, 1});
    }
}

void UI_Numb::ViewNumb(int type, int time, bool isView) {
    Log::Info("ViewNumb");
    // Clamping first keeps both digits within 0..9: 120 becomes 99, a negative time becomes 00.
    time = std::clamp(time, 0, kMaxSeconds);
    SetDigit(imgTen.get(), time / 10);
    SetDigit(imgOne.get(), time % 10);
    // The digits are recoloured just on a phase change; oldType starts at -1, so the first real
    // phase always sets the colour.
    if (type != oldType) {
        const Color c = type == 2 ? kRedDigits : type == 1 ? kYellowDigits : kGreenDigits;
        if (imgTen) imgTen->SetColor(c);
        if (imgOne) imgOne->SetColor(c);
        oldType = type;
    }
    // Yellow never blinks. A red at 3 seconds is hidden when isView is false and back when it is
    // true; at 4 seconds it stays on either way.
    const bool shown = type == 1 || time > kBlinkFrom || isView;
    for (Image* image :
         {imgTen.get(), imgOne.get(), img_green.get(), img_yellow.get(), img_red.get()})
        Show(image, shown);
}

void UI_Numb::SetDigit(Image* image, int digit) {
    // With too few pictures the digit keeps its last sprite.
    if (!image || digit < 0 || static_cast<size_t>(digit) >= sprs.size()) return;
    image->SetSprite(sprs[static_cast<size_t>(digit)]);
}
