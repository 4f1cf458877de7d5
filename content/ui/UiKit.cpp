/*
 * Adds image and text components to rects the caller has placed, and returns them for further
 * setup.
 */
#include "content/ui/UiKit.h"
#include "content/menu/MenuLook.h"

#include "content/menu/MenuLook.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace content::ui {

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
    // Words never take pointer hits, so a caption does not block the button picture beneath it.
    t->SetRaycastTarget(false);
    return t;
}

Text* LabelIn(Transform* parent, const std::string& text, const TextStyle& style) {
    // The text gets a rect of its own, leaving the parent's object free for a picture.
    return Label(FillRect("Text", parent), text, style);
}

}  // namespace content::ui
