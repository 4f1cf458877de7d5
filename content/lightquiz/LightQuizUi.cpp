/*
 * Builds canvas rects and puts pictures, labels and buttons on them. Place and Stretch create an
 * object with its rect; Picture and Label add a component to a rect they are given; Caption and
 * MakeButton chain those steps. Each returns a plain pointer that the caller can adjust further.
 */
#include "content/lightquiz/LightQuizUi.h"

#include "engine/core/GameObject.h"

using namespace engine;

namespace content::lightquiz_ui {

RectTransform* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                     Vector2 size) {
    // The anchor doubles as pivot: at kBottom, a pos of {0, 40} puts the rect's lower edge 40
    // above the parent's.
    return Place(name, parent, anchor, anchor, pos, size);
}

RectTransform* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                     Vector2 pos, Vector2 size) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

RectTransform* Stretch(const std::string& name, Transform* parent, float inset) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    // Offsets run from the parent's corners, so the far one is negative: inset 10 in a 200 by 100
    // parent leaves 180 by 80.
    r->SetOffsetMin({inset, inset});
    r->SetOffsetMax({-inset, -inset});
    return r;
}

Image* Picture(RectTransform* r, SpritePtr sprite, bool raycast, Color c) {
    auto* img = r->gameObject()->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(c);
    img->SetRaycastTarget(raycast);
    return img;
}

Text* Label(RectTransform* r, const std::string& text, int fontSize, Color c) {
    auto* t = r->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(c);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

Text* Caption(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
              const std::string& text, int fontSize, Color c) {
    return Label(Place(name, parent, kCentre, pos, size), text, fontSize, c);
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                   Vector2 size, SpritePtr plate, Color plateColour, const std::string& text,
                   int fontSize, Color textColour) {
    // The pivot is given apart from the anchor, so pos means the button's centre even at an edge:
    // from kBottom, y 100 and height 80 span 60 to 140.
    RectTransform* r = Place(name, parent, anchor, kCentre, pos, size);
    Picture(r, std::move(plate), true, plateColour);
    auto* b = r->gameObject()->AddComponent<Button>();
    // Label turns its raycasts off, so touches on the words reach the plate.
    if (!text.empty()) Label(Stretch("Text", r), text, fontSize, textColour);
    return b;
}

}  // namespace content::lightquiz_ui
