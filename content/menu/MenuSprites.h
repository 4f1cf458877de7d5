#pragma once
// The menu's and the loading scene's pictures, painted in code once per process and shared
// by every menu built after that: those of the first screen when made (the desktop host has
// that done, and the other subject's tab, while its window opens), each of the others when
// first drawn. Titles, tabs, item cards, item pictures and the car buttons carry their words
// (painted with the system's CJK font), so swapping a sprite swaps the words; each sprite is
// named after the words it carries.

#include <array>
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {
class Font;
}

namespace content {

// Counts of the menu's choices.
inline constexpr int kKeErItemCount = 6;    // the Subject 2 grid: five items and all five
inline constexpr int kKeSanItemCount = 17;  // the Subject 3 grid: the quiz, K302..K316, full route
inline constexpr int kTabCount = 3;         // a spacer, Subject 2, Subject 3

// The words on the grid buttons, in button order.
extern const std::array<const char*, kKeErItemCount> kKeErButtonNames;
extern const std::array<const char*, kKeSanItemCount> kKeSanButtonNames;
// The words of Subject 2 items by item index (0 hill start .. 4 reverse parking, 5 all five).
extern const std::array<const char*, kKeErItemCount> kKeErItemNames;

using SpriteRef = std::shared_ptr<engine::Sprite>;

struct MenuSprites {
    // Loading scene.
    SpriteRef loadingPicture;
    // Bars and buttons without words (their words are text on top).
    SpriteRef header, headerTall, backButton, backButtonTall, actionButton, actionButtonTall;
    SpriteRef modeButton, confirmButton, confirmButtonTall, closeButton, heroBanner;
    SpriteRef waitCard, spinner;
    // Subject titles and tabs (selected and plain, by tab index; the spacer's are empty).
    SpriteRef title2, title3;
    std::vector<SpriteRef> tabSelected, tabPlain;
    // Grid cards in button order.
    std::vector<SpriteRef> keErCards, keSanCards;
    // Item titles and pictures: Subject 2 by item index 0..5, Subject 3 by menu item 0..16.
    std::vector<SpriteRef> keErTitles, keErPictures, keSanTitles, keSanPictures;
    // Car choice: C1 and C2 selected and plain for both layouts, model buttons by model.
    SpriteRef c1Selected, c1Plain, c2Selected, c2Plain;
    SpriteRef c1SelectedTall, c1PlainTall, c2SelectedTall, c2PlainTall;
    std::vector<SpriteRef> modelSelected, modelPlain;
    SpriteRef previewFrame, stageBackdrop;
    // Car settings: the options' card, the toggle switch on and off.
    SpriteRef settingsCard, switchOn, switchOff;
};

// The pictures, made on first use with the runtime's CJK font.
const MenuSprites& MenuArt();
// Makes the pictures now with `font`, on the calling thread, and paints those of the first
// screen and the other subject's tab, unless they are made already (a call made meanwhile
// waits for this one). Any thread may do so while no other uses `font`; the rest are painted
// with it on the thread that first draws them.
void PaintMenuArt(std::shared_ptr<engine::Font> font);

}  // namespace content
