#pragma once
// Base of everything a canvas draws: colour (with alpha), raycast target flag, and the
// screen-space mesh the renderer draws. A selectable's tint is kept apart from the colour,
// so code that sets the colour and the pressed look do not overwrite each other.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

struct UiVertex {
    Vector2 position;  // screen pixels
    Vector2 uv;
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
};

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c);
    // Multiplied into the colour when drawing (the selectable transitions set it).
    Color tint() const { return tint_; }
    void SetTint(Color c);
    Color drawColor() const { return color_ * tint_; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    // The root canvas this graphic was last collected by (null when not drawn).
    Canvas* canvas() const { return canvas_; }

    // Whether a point inside the rect counts as a hit (the alpha test of an image).
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;
    // Appends this graphic's triangles in screen space.
    virtual void PopulateMesh(UiMesh& mesh) const;
    // Bumped on every change that alters the look (renderer caches).
    uint64_t visualVersion() const { return visualVersion_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void MarkVisualDirty() { ++visualVersion_; }
    // Quad of the rect with the given local rect and uv rect.
    void AddRectQuad(UiMesh& mesh, Rect local, Rect uv, Color c) const;

  private:
    friend class Canvas;
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    Canvas* canvas_ = nullptr;
    uint64_t visualVersion_ = 1;
    mutable RectTransform* rect_ = nullptr;
    mutable bool rectLooked_ = false;
};

// Clips the graphics below it (drawing and hit tests) to its rect.
class RectMask2D final : public Component {
  public:
    RectMask2D() { SkipFrameCalls(); }

    RectTransform* rectTransform() const;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
