/*
 * Starts the demonstration overlay with its banner shut and its other widgets hidden, then passes
 * banner and countdown work to the overlay_banner helpers together with the widgets held here.
 */
#include "game/cockpit/UI_Panel_KeSanTeacher.h"

#include "engine/core/GameObject.h"
#include "game/cockpit/OverlayBanner.h"
#include "game/cockpit/UI_Check.h"
#include "game/cockpit/UI_Order.h"

using namespace engine;

namespace {
// Null is accepted, so a widget missing from the scene is simply skipped.
void Hide(Component* c) {
    if (c) c->gameObject()->SetActive(false);
}
}  // namespace

void UI_Panel_KeSanTeacher::Awake() {
    overlay_banner::Shut(tranTitle.get());
    if (Button* b = btn_title.get()) {
        b->onClick().AddListener(this, &UI_Panel_KeSanTeacher::OnClickBtn_Title);
        Hide(b);
    }
    Hide(text_title.get());
    Hide(ui_Order.get());
    Hide(ui_Check.get());
    Hide(text_numb.get());
}

// The routine is handed back to the caller; nothing in this class starts it.
Routine UI_Panel_KeSanTeacher::PlayViewIE(const std::string& text) {
    return overlay_banner::Open(tranTitle, text_title, text);
}

void UI_Panel_KeSanTeacher::CloseView() {
    overlay_banner::Close(tranTitle.get(), text_title.get());
}

Routine UI_Panel_KeSanTeacher::DownTimeIE() {
    return overlay_banner::Countdown(text_numb);
}
