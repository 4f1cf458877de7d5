/*
 * Builds a row of cells from a template, one per text, and swaps a cell's picture when its line is
 * ticked. SetUI creates the cells and stores them by line number, IsOver uses that number to find
 * them, and Clear destroys them. The expected order is Clear, SetUI, then IsOver.
 */
#include "game/cockpit/UI_ExamStep.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

using namespace engine;

void UI_ExamStep::Awake() {
    FindParts();
}

void UI_ExamStep::FindParts() {
    if (!group && tranParent) group = tranParent->gameObject()->GetComponent<GridLayoutGroup>();
    if (!rect) rect = gameObject()->transformAs<RectTransform>();
    // SetUI calls this again on each fill, so the flag limits the error to one log entry while the
    // search itself is repeated.
    if (!group && !partsLogged_) {
        partsLogged_ = true;
        Log::Error("{0}: the cell holder has no grid layout", gameObject()->name());
    }
}

void UI_ExamStep::SetUI(const std::vector<std::string>& strList) {
    // Item scripts fill the strip while it is still hidden, before it has woken.
    FindParts();
    const size_t n = strList.size();
    // Three cells 100 wide give 100 * 3 + 30 = 330.
    if (rect && group)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        group->cellSize.x * static_cast<float>(n) + kStripMargin);
    // Both lists are replaced, so call Clear first when cells exist: afterwards it can reach only
    // the new ones. They get their full length before the template check, which leaves empty
    // entries if no cells can be made.
    contentList.assign(n, nullptr);
    bl_used.assign(n, false);
    if (!pref || !tranParent) {
        Log::Error("{0}: no cell template or holder", gameObject()->name());
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        GameObject* cell = Instantiate(pref);
        cell->transform()->SetParent(tranParent.get(), true);
        cell->transform()->SetLocalScale(Vector3::one());
        if (Image* box = cell->GetComponentInChildren<Image>(true)) box->SetSprite(spr_default);
        if (Text* text = cell->GetComponentInChildren<Text>(true)) text->SetText(strList[i]);
        contentList[i] = cell;
    }
}

void UI_ExamStep::IsOver(int index, bool isOver) {
    if (index < 0 || static_cast<size_t>(index) >= contentList.size()) {
        Log::Warning("UI_ExamStep.IsOver({0}): the strip has {1} lines", index,
                     static_cast<int>(contentList.size()));
        return;
    }
    const auto i = static_cast<size_t>(index);
    bl_used[i] = isOver;
    GameObject* cell = contentList[i].get();
    // Empty when SetUI had no template or holder; the tick is still recorded in bl_used.
    if (!cell) return;
    if (Image* box = cell->GetComponentInChildren<Image>(true))
        box->SetSprite(isOver ? spr_over : spr_default);
}

void UI_ExamStep::Clear() {
    for (const Ref<GameObject>& cell : contentList)
        if (cell) Destroy(cell.get());
    contentList.clear();
    bl_used.clear();
    gameObject()->SetActive(false);
}
