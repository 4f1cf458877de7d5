/*
 * `FitText` measures a text and returns the height that a caller can put in a `Box`; `LayOut` then
 * applies those heights and stacks the column.
 */
#include "game/cockpit/TextColumn.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace text_column {

float FitText(Text* text, std::string& preferred) {
    const float h = text ? text->preferredHeight() : 0.0f;
    // Holds the height without the margin, unlike the returned value.
    preferred = FormatFloat(h);
    const float height = h + kTextMargin;
    if (auto* r = text ? text->gameObject()->transformAs<RectTransform>() : nullptr)
        r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    return height;
}

void LayOut(RectTransform* content, std::initializer_list<Box> boxes) {
    float sum = 0;
    for (const Box& b : boxes) {
        if (b.box) b.box->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, b.height);
        // A null box still adds its height to the sum.
        sum += b.height;
    }
    if (!content) return;
    // Boxes of 140 and 90 give a content height of 140 + 90 + 280 = 510.
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sum + kTitlesHeight);
    content->SetAnchoredPosition3D({0, 0, 0});
    // Down is negative: the first child sits at -10, and if it is 50 tall the next sits at -70.
    float y = -kGap;
    for (Transform* child : content->children()) {
        auto* r = child->gameObject()->transformAs<RectTransform>();
        // Inactive children take up no room.
        if (!r || !child->gameObject()->activeSelf()) continue;
        r->SetAnchoredPosition({r->anchoredPosition().x, y});
        y -= r->rect().height + kGap;
    }
}

}  // namespace text_column
