/*
 * Writes the hint text and switches the picture, skipping whichever reference is unset.
 */
#include "game/cockpit/UI_TiShi.h"

void UI_TiShi::ViewText(const std::string& str) {
    if (text) text->SetText(str);
}

void UI_TiShi::ViewImg(bool isView) {
    if (transImg) transImg->SetActive(isView);
}
