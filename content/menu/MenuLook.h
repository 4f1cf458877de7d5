#pragma once
// The look the menu and the loading scene share: their colours, their canvas (scaled from
// 1920 × 1080 matching the width) and the small helpers that place rectangles, pictures,
// words and buttons on it.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace content {

struct MenuColors {
    engine::Color primary{0.184f, 0.482f, 0.918f, 1};      // #2F7BEA
    engine::Color primaryDark{0.114f, 0.373f, 0.769f, 1};  // #1D5FC4
    engine::Color accent{1.0f, 0.541f, 0.239f, 1};         // #FF8A3D
    engine::Color background{0.933f, 0.953f, 0.976f, 1};   // #EEF3F9
    engine::Color text{0.122f, 0.176f, 0.239f, 1};         // #1F2D3D
    engine::Color muted{0.42f, 0.478f, 0.549f, 1};         // #6B7A8C
    engine::Color onDark{1, 1, 1, 1};
    engine::Color sky{0.78f, 0.88f, 0.98f, 1};
    engine::Color grass{0.55f, 0.78f, 0.52f, 1};
    engine::Color road{0.36f, 0.39f, 0.44f, 1};
    engine::Color dim{0.05f, 0.08f, 0.14f, 0.6f};  // behind the wait cover's card
};
inline constexpr MenuColors kMenuColors{};

// A root canvas scaled from 1920 × 1080 matching the width.
engine::RectTransform* MakeMenuCanvas(const char* name);
// A rectangle stretched over its parent, inset by `inset` on every side.
engine::RectTransform* FillRect(const char* name, engine::Transform* parent, float inset = 0);
// A rectangle of `size` whose pivot sits at `anchor` of the parent, moved by `pos`.
engine::RectTransform* PlaceRect(const char* name, engine::Transform* parent,
                                 engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
// A stretched band along the top of the parent, `height` high.
engine::RectTransform* TopBand(const char* name, engine::Transform* parent, float height);
engine::Image* AddImage(engine::RectTransform* rect, const std::shared_ptr<engine::Sprite>& sprite,
                        bool raycast = false);
// Words filling `rect`, centred; no touches.
engine::Text* AddLabel(engine::RectTransform* rect, std::string_view words, int size,
                       engine::Color color);
// A button whose image shows `sprite`; `words` (if any) as a centred child "Label".
engine::Button* AddButton(engine::RectTransform* rect,
                          const std::shared_ptr<engine::Sprite>& sprite,
                          std::string_view words = {}, int size = 36,
                          engine::Color color = engine::Color::white());

// The blue title bar along the top of `parent`.
engine::RectTransform* HeaderBar(const char* name, engine::RectTransform* parent, float height);
// The bar's back button, with the words "返回": at the bar's left end, or with its pivot at
// `anchor` of the bar moved by `pos`; `scale` enlarges it (portrait bars).
engine::Button* AddBackButton(engine::RectTransform* bar, const char* name, float scale = 1,
                              engine::Vector2 anchor = {0, 0.5f}, engine::Vector2 pos = {24, 0});

inline constexpr float kMenuBarHeight = 120;      // landscape
inline constexpr float kMenuBarHeightTall = 200;  // portrait, where the canvas is tall
// The words' size on the bars.
inline constexpr int kBarWords = 48, kBarWordsTall = 72;

}  // namespace content
