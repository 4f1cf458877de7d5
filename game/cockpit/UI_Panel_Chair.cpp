/*
 * Keeps the seat position as two whole-number steps, numb_x and numb_y, and shows each by
 * switching on one mark in a row. The buttons change a step, raise the event with both values and
 * then move the mark; Set_Message takes the same values from outside but raises nothing, so
 * loading does not echo back as a change. Awake must have gathered the marks before a position can
 * be seen.
 */
#include "game/cockpit/UI_Panel_Chair.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {

constexpr std::string_view kOwner = "UI_Panel_Chair";

// Marks are taken in child order, so the order of the children in the scene decides which step
// each one stands for. A wrong count is logged but the marks found are still used.
void Collect(Transform* parent, std::vector<Ref<GameObject>>& out, size_t expected,
             const char* what) {
    out.clear();
    if (!parent) return;
    for (Transform* child : parent->children())
        out.emplace_back(child->gameObject());
    if (out.size() != expected)
        Log::Error("{0}: {1} {2} marks, {3} expected", kOwner, static_cast<int>(out.size()), what,
                   static_cast<int>(expected));
}

}  // namespace

void UI_Panel_Chair::Awake() {
    if (Transform* buttons = part_lookup::Find(transform(), "Img/BtnList", kOwner)) {
        btn_x_left = part_lookup::Find<Button>(buttons, "btn_x_left", kOwner);
        btn_x_right = part_lookup::Find<Button>(buttons, "btn_x_right", kOwner);
        btn_y_up = part_lookup::Find<Button>(buttons, "btn_y_up", kOwner);
        btn_y_down = part_lookup::Find<Button>(buttons, "btn_y_down", kOwner);
        btn_default = part_lookup::Find<Button>(buttons, "btn_default", kOwner);
    }
    btn_close = part_lookup::Find<Button>(transform(), "btn_close", kOwner);
    if (btn_x_left) btn_x_left->onClick().AddListener(this, &UI_Panel_Chair::OnClickBtn_XLeft);
    if (btn_x_right) btn_x_right->onClick().AddListener(this, &UI_Panel_Chair::OnClickBtn_XRight);
    if (btn_y_up) btn_y_up->onClick().AddListener(this, &UI_Panel_Chair::OnClickBtn_YUp);
    if (btn_y_down) btn_y_down->onClick().AddListener(this, &UI_Panel_Chair::OnClickBtn_YDown);
    if (btn_default) btn_default->onClick().AddListener(this, &UI_Panel_Chair::OnClickBtn_Default);
    if (btn_close) btn_close->onClick().AddListener(this, &UI_Panel_Chair::OnClickBtn_Close);
    list_x_parent = part_lookup::Find(transform(), "Img/Img_x/list", kOwner);
    list_y_parent = part_lookup::Find(transform(), "Img/Img_y/list", kOwner);
    // A track from -2 to 2 needs 2 * 2 + 1 = 5 marks, one from -3 to 3 needs 7.
    Collect(list_x_parent.get(), objList_x, 2 * kMaxX + 1, "fore-aft");
    Collect(list_y_parent.get(), objList_y, 2 * kMaxY + 1, "height");
}

// An index without a mark simply leaves the whole row dark.
void UI_Panel_Chair::ShowMark(const std::vector<Ref<GameObject>>& marks, int index) {
    for (size_t i = 0; i < marks.size(); ++i)
        if (GameObject* m = marks[i].get()) m->SetActive(static_cast<int>(i) == index);
}

void UI_Panel_Chair::Set_Message(int x, int y) {
    const int cx = std::clamp(x, -kMaxX, kMaxX), cy = std::clamp(y, -kMaxY, kMaxY);
    if (cx != x || cy != y)
        Log::Warning("{0}: seat steps ({1}, {2}) lie off the tracks; ({3}, {4}) is shown", kOwner,
                     x, y, cx, cy);
    numb_x = cx;
    numb_y = cy;
    // Adding the bound turns a signed step into a list index: x = -2 is mark 0, the middle is mark
    // 2 and x = 2 is mark 4.
    ShowMark(objList_x, numb_x + kMaxX);
    ShowMark(objList_y, numb_y + kMaxY);
}

// Both steps are sent even if one changed, so a receiver needs no memory of the other axis.
void UI_Panel_Chair::Raise() {
    EventTriggerExt::TriggerEvent(this, EventKeys::SetChair, numb_x, numb_y);
}

void UI_Panel_Chair::MoveX(int step) {
    // At the bound the value stays put: 2 + 1 is clamped back to 2, and the event and mark follow
    // as usual.
    numb_x = std::clamp(numb_x + step, -kMaxX, kMaxX);
    Raise();
    ShowMark(objList_x, numb_x + kMaxX);
}

void UI_Panel_Chair::MoveY(int step) {
    numb_y = std::clamp(numb_y + step, -kMaxY, kMaxY);
    Raise();
    ShowMark(objList_y, numb_y + kMaxY);
}

void UI_Panel_Chair::OnClickBtn_Default() {
    numb_x = 0;
    numb_y = 0;
    Raise();
    ShowMark(objList_x, kMaxX);
    ShowMark(objList_y, kMaxY);
}

void UI_Panel_Chair::OnClickBtn_Close() {
    // Resume and save are raised while the panel is still active; hiding it comes last.
    EventTriggerExt::TriggerEvent(this, EventKeys::RePlay);
    EventTriggerExt::TriggerEvent(this, EventKeys::SaveMsg);
    gameObject()->SetActive(false);
}
