/*
 * Shows and reports a two-state lever: a tap or a forced call writes isDown, swaps the sprite,
 * then invokes ActionOnClick, so handlers that read isDown already find the new state.
 */
#include "game/cockpit/UI_Handle.h"

#include "engine/core/GameObject.h"
#include "game/cockpit/UI_Power.h"

void UI_Handle::Awake() {
    img = GetComponent<engine::Image>();
    btn = GetComponent<engine::Button>();
    if (engine::Button* b = btn.get())
        b->onClick().AddListener([this] { OnClickBtn_ChangeState(); }, this);
    // Start-up sets the up picture without invoking ActionOnClick.
    if (img) {
        img->SetSprite(spr_up);
        isDown = false;
    }
}

void UI_Handle::OnClickBtn_ChangeState() {
    isDown = !isDown;
    Show();
    ActionOnClick.Invoke(isDown);
}

void UI_Handle::SetDown() {
    isDown = true;
    Show();
    ActionOnClick.Invoke(true);
}

void UI_Handle::SetUp() {
    isDown = false;
    Show();
    ActionOnClick.Invoke(false);
}

void UI_Handle::Show() {
    if (engine::Image* i = img.get()) i->SetSprite(isDown ? spr_down : spr_up);
}
