/*
 * Creates the menu's building blocks: a canvas, rects laid out by anchors, and the images, labels
 * and buttons put on them. FillRect, PlaceRect and TopBand each create an object with a rect,
 * while AddImage, AddLabel and AddButton add components to a rect they are given. HeaderBar and
 * AddBackButton combine the two and take their pictures from MenuArt().
 */
#include "content/menu/MenuLook.h"

#include <string>

#include "content/menu/MenuSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace content {

RectTransform* MakeMenuCanvas(const char* name) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // The canvas is thus 1920 units wide on every screen and its height follows: a 1080 by 1920
    // screen gives about 3413 units.
    scaler->matchWidthOrHeight = 0;  // match the width
    return go->transformAs<RectTransform>();
}

RectTransform* FillRect(const char* name, Transform* parent, float inset) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({inset, inset});
    r->SetOffsetMax({-inset, -inset});
    return r;
}

RectTransform* PlaceRect(const char* name, Transform* parent, Vector2 anchor, Vector2 pos,
                         Vector2 size) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors(anchor, anchor);
    // Pivoting at the anchor makes pos an inset of the matching edge: anchor {0.5, 0} with y 60
    // puts the lower edge 60 above the parent's.
    r->SetPivot(anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

RectTransform* TopBand(const char* name, Transform* parent, float height) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors({0, 1}, {1, 1});
    r->SetPivot({0.5f, 1});
    // The anchors already span the parent's width, so x here is the difference from it: 0 means
    // equally wide.
    r->SetSizeDelta({0, height});
    r->SetAnchoredPosition({0, 0});
    return r;
}

Image* AddImage(RectTransform* rect, const std::shared_ptr<Sprite>& sprite, bool raycast) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(raycast);
    return image;
}

Text* AddLabel(RectTransform* rect, std::string_view words, int size, Color color) {
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->SetText(std::string(words));
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

Button* AddButton(RectTransform* rect, const std::shared_ptr<Sprite>& sprite,
                  std::string_view words, int size, Color color) {
    // The image takes the touches for the button, as the label ignores raycasts.
    AddImage(rect, sprite, true);
    auto* button = rect->gameObject()->AddComponent<Button>();
    if (!words.empty()) AddLabel(FillRect("Label", rect), words, size, color);
    return button;
}

RectTransform* HeaderBar(const char* name, RectTransform* parent, float height) {
    RectTransform* bar = TopBand(name, parent, height);
    AddImage(bar, height > kMenuBarHeight ? MenuArt().headerTall : MenuArt().header, true);
    return bar;
}

Button* AddBackButton(RectTransform* bar, const char* name, float scale, Vector2 anchor,
                      Vector2 pos) {
    RectTransform* r = PlaceRect(name, bar, anchor, pos, Vector2{200, 84} * scale);
    AddImage(r, MenuArt().backButton, true);
    auto* button = r->gameObject()->AddComponent<Button>();
    RectTransform* label = FillRect("Label", r);
    // Replaces the left and bottom offsets FillRect set, so it must come after; at scale 1.6 the
    // words start 89.6 in.
    label->SetOffsetMin({56 * scale, 0});  // right of the arrow
    // The cast drops the fraction: 36 times 1.6 is 57.6 and becomes 57.
    AddLabel(label, "返回", static_cast<int>(36 * scale), Color::white());
    return button;
}

}  // namespace content
