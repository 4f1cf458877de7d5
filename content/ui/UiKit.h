#pragma once
// Small builders for the canvas trees of the in-drive interface, beside the rect placers of
// content/menu/MenuLook.h: tinted pictures and plain panels, styled texts and buttons of any
// button class. Sizes are canvas units of the 1920 x 1080 reference. They make only what they
// are asked; the callers name the objects the components look up.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace content::ui {

inline const engine::Vector2 kCentre{0.5f, 0.5f};
inline const engine::Vector2 kTop{0.5f, 1.0f};
inline const engine::Vector2 kBottom{0.5f, 0.0f};
inline const engine::Vector2 kTopLeft{0.0f, 1.0f};
inline const engine::Vector2 kTopRight{1.0f, 1.0f};
inline const engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline const engine::Vector2 kBottomRight{1.0f, 0.0f};
inline const engine::Vector2 kLeft{0.0f, 0.5f};
inline const engine::Vector2 kRight{1.0f, 0.5f};

engine::Image* Picture(engine::RectTransform* r, std::shared_ptr<engine::Sprite> sprite,
                       engine::Color color = engine::Color::white(), bool raycast = false);
// A plain coloured panel (no sprite).
engine::Image* Panel(engine::RectTransform* r, engine::Color color, bool raycast = false);

struct TextStyle {
    int size = 36;
    engine::Color color = engine::Color::white();
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
};
engine::Text* Label(engine::RectTransform* r, const std::string& text, const TextStyle& style);
// A child "Text" filling `parent` with the given words.
engine::Text* LabelIn(engine::Transform* parent, const std::string& text, const TextStyle& style);

// A button on a picture; a child "Text" carries `caption` when it is not empty.
template <typename TButton = engine::Button>
TButton* MakeButton(engine::RectTransform* r, std::shared_ptr<engine::Sprite> sprite,
                    const std::string& caption = {}, const TextStyle& style = {}) {
    Picture(r, std::move(sprite), engine::Color::white(), true);
    if (!caption.empty()) LabelIn(r, caption, style);
    return r->gameObject()->template AddComponent<TButton>();
}

}  // namespace content::ui
