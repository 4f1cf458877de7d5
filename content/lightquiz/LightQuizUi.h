#pragma once
// Small builders of the light-use quiz's canvas trees: rects placed by anchor, pictures,
// labels and buttons. Sizes and positions are canvas units.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace content::lightquiz_ui {

using SpritePtr = std::shared_ptr<engine::Sprite>;

inline const engine::Vector2 kCentre{0.5f, 0.5f};
inline const engine::Vector2 kBottom{0.5f, 0};
inline const engine::Vector2 kTop{0.5f, 1};

// A rect anchored at a point of its parent (and pivoted there unless told otherwise).
engine::RectTransform* Place(const std::string& name, engine::Transform* parent,
                             engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
engine::RectTransform* Place(const std::string& name, engine::Transform* parent,
                             engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 pos,
                             engine::Vector2 size);
// Fills the parent, less `inset` on every side.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent, float inset = 0);
engine::Image* Picture(engine::RectTransform* r, SpritePtr sprite, bool raycast,
                       engine::Color c = engine::Color::white());
engine::Text* Label(engine::RectTransform* r, const std::string& text, int fontSize,
                    engine::Color c = engine::Color::white());
// A label in a rect of its own under `parent`, touch-transparent.
engine::Text* Caption(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                      engine::Vector2 size, const std::string& text, int fontSize,
                      engine::Color c = engine::Color::white());
// A button centred at `pos` from `anchor`, with its plate picture and, when `text` is not
// empty, a centred label "Text".
engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                           SpritePtr plate, engine::Color plateColour, const std::string& text,
                           int fontSize, engine::Color textColour = engine::Color::white());

}  // namespace content::lightquiz_ui
