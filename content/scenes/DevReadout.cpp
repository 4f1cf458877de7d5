/*
 * Shows text that a caller's function rewrites once a frame. Build makes the panel and its label
 * and links them to a DevReadout whose fill is still empty; LateUpdate does nothing until the
 * caller sets it. Fill functions can use Append to add formatted lines to the buffer.
 */
#include "content/scenes/DevReadout.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace content {

namespace {

constexpr float kPadding = 14;
constexpr Color kPanel{0.05f, 0.05f, 0.06f, 0.72f};
constexpr Color kInk{0.95f, 0.95f, 0.9f, 1};
// Longest line a readout writes at once.
constexpr size_t kLineLimit = 512;

}  // namespace

void DevReadout::LateUpdate() {
    if (!text || !fill) return;
    buffer_.clear();
    fill(buffer_);
    // Unchanged text is not set again, so steady numbers cost only a comparison.
    if (buffer_ != text->text()) text->SetText(buffer_);
}

DevReadout* DevReadout::Build(Transform* canvas, float x, Vector2 size, float top, int fontSize) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("DevReadout", canvas);
    auto* r = panel->transformAs<RectTransform>();
    // Anchor and pivot share x, so the panel's own left edge, middle or right edge meets the
    // matching point of the canvas.
    r->SetAnchors({x, 1}, {x, 1});
    r->SetPivot({x, 1});
    r->SetSizeDelta(size);
    // Off the canvas edge it touches, if any.
    const float inset = x <= 0 ? kMargin : (x >= 1 ? -kMargin : 0);
    r->SetAnchoredPosition({inset, -top});
    auto* back = panel->AddComponent<Image>();
    back->SetColor(kPanel);
    back->SetRaycastTarget(false);

    GameObject* label = GameObject::CreateWith<RectTransform>("Text", r);
    auto* lr = label->transformAs<RectTransform>();
    lr->SetAnchors({0, 0}, {1, 1});
    lr->SetOffsetMin({kPadding, kPadding});
    lr->SetOffsetMax({-kPadding, -kPadding});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetColor(kInk);
    text->SetAlignment(TextAnchor::UpperLeft);
    text->SetSupportRichText(false);
    text->SetRaycastTarget(false);

    auto* readout = panel->AddComponent<DevReadout>();
    readout->text = text;
    return readout;
}

void DevReadout::Append(std::string& out, const char* format, ...) {
    char line[kLineLimit];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the whole line needed, not what it wrote: a 600-character line
    // gives 600, and the 511 that fit are appended. A negative result, an error, appends nothing.
    if (n > 0) out.append(line, std::min(static_cast<size_t>(n), sizeof line - 1));
}

}  // namespace content
