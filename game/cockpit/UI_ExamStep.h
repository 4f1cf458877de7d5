#pragma once
// The checklist strip of the Subject 3 driving screen: one cell per required action of the
// current item, each showing the action's text and a tick box that turns to its "done" picture
// when the item script ticks the line. Item scripts clear it, fill it, show it and write its
// title; the strip knows nothing of items or rules.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class UI_ExamStep : public engine::Component {
  public:
    // The strip is this much wider than its cells.
    static constexpr float kStripMargin = 30;

    // One cell: its first image is the tick box, its first text the action.
    engine::Template pref;
    // The holder of the cells, with the grid layout.
    engine::Ref<engine::RectTransform> tranParent;
    std::shared_ptr<engine::Sprite> spr_default, spr_over;
    engine::Ref<engine::Text> text_Title;
    std::vector<bool> bl_used;
    std::vector<engine::Ref<engine::GameObject>> contentList;

    void Awake() override;

    // Adds one cell per text; earlier cells stay, and the strip is not shown.
    void SetUI(const std::vector<std::string>& strList);
    // Ticks (or unticks) line `index`; an index without a cell is logged and skipped.
    void IsOver(int index, bool isOver);
    // Removes every cell and hides the strip.
    void Clear();

  private:
    void FindParts();

    bool partsLogged_ = false;
    engine::Ref<engine::GridLayoutGroup> group;
    engine::Ref<engine::RectTransform> rect;
};
