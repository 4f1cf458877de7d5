#include "content/ui/UiKit.h"

#include "engine/core/GameObject.h"

using namespace engine;

namespace content::ui {

RectTransform* Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                        Vector2 size) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

RectTransform* Fill(const std::string& name, Transform* parent, float inset) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({inset, inset});
    r->SetOffsetMax({-inset, -inset});
    return r;
}

Image* Picture(RectTransform* r, std::shared_ptr<Sprite> sprite, Color color, bool raycast) {
    auto* img = r->gameObject()->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    img->SetRaycastTarget(raycast);
    return img;
}

Image* Panel(RectTransform* r, Color color, bool raycast) {
    return Picture(r, nullptr, color, raycast);
}

Text* Label(RectTransform* r, const std::string& text, const TextStyle& style) {
    auto* t = r->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(style.size);
    t->SetColor(style.color);
    t->SetAlignment(style.alignment);
    t->SetRaycastTarget(false);
    return t;
}

Text* LabelIn(Transform* parent, const std::string& text, const TextStyle& style) {
    return Label(Fill("Text", parent), text, style);
}

}  // namespace content::ui
