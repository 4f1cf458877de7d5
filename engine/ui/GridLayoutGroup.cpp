/*
 * Places the active RectTransform children of the component's own rect in a grid of equal cells.
 * Layout() gathers the children, gets column and row counts from the constraint or from the free
 * space, aligns the block of used cells inside the padding, then overwrites each child's anchors,
 * size and anchored position. Enabling registers with UiSystem and lays out at once; disabling
 * unregisters.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void GridLayoutGroup::OnEnable() {
    UiSystem::Get().Register(this);
    Layout();
}

void GridLayoutGroup::OnDisable() {
    if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>()) ui->Unregister(this);
}

void GridLayoutGroup::Layout() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self || !isActiveAndEnabled()) return;
    RectTransform* kids[256];
    int n = 0;
    for (Transform* t : self->children()) {
        // Active rect children beyond the 256th are left where they are.
        if (n == 256) break;
        auto* r = dynamic_cast<RectTransform*>(t);
        if (r && r->gameObject()->activeSelf()) kids[n++] = r;
    }
    if (n == 0) return;
    Rect rect = self->rect();
    int countX = 1, countY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        countX = std::max(1, constraintCount);
        // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        countY = (n + countX - 1) / countX;
    } else if (constraint == Constraint::FixedRowCount) {
        countY = std::max(1, constraintCount);
        countX = (n + countY - 1) / countY;
    } else {
        // One spacing is added to the free space because k cells need only k - 1 gaps: width 320,
        // cell 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps float error from
        // dropping an exact fit.
        float w = rect.width - padding.left - padding.right;
        float h = rect.height - padding.top - padding.bottom;
        if (cellSize.x + spacing.x > 0)
            countX = std::max(1, static_cast<int>(std::floor((w + spacing.x + 0.001f) /
                                                             (cellSize.x + spacing.x))));
        if (cellSize.y + spacing.y > 0)
            countY = std::max(1, static_cast<int>(std::floor((h + spacing.y + 0.001f) /
                                                             (cellSize.y + spacing.y))));
    }
    // The corner's value splits into two bits, so LowerRight (3) gives cornerX 1 and cornerY 1.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        perMain = countX;
        // Alignment measures only cells in use: 2 children where 5 columns fit make a block 2
        // wide.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMain - 1) / perMain);
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    float alignX = (static_cast<int>(childAlignment) % 3) * 0.5f;
    float alignY = (static_cast<int>(childAlignment) / 3) * 0.5f;
    float startX = padding.left + (rect.width - required.x - padding.left - padding.right) * alignX;
    float startY = padding.top + (rect.height - required.y - padding.top - padding.bottom) * alignY;
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == StartAxis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors within the used block: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* k = kids[i];
        Vector2 pivot = k->pivot();
        float x = startX + (cellSize.x + spacing.x) * static_cast<float>(px);
        float y = startY + (cellSize.y + spacing.y) * static_cast<float>(py);
        k->SetAnchors({0, 1}, {0, 1});
        k->SetSizeDelta(cellSize);
        // x and y run right and down from the parent's upper-left corner, where the anchors now
        // sit, so y is negated. The first 100 x 100 cell with a centred pivot lands at (50, -50).
        k->SetAnchoredPosition({x + cellSize.x * pivot.x, -y - cellSize.y * (1 - pivot.y)});
    }
}

}  // namespace engine
