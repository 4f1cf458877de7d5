#pragma once
// A screen-space overlay canvas: its rect covers the screen in canvas units (screen pixels
// divided by the scale factor), so world space under it is screen pixels, origin
// bottom-left. Graphics under it draw in tree order (later siblings on top) and are hit in
// the reverse order. A canvas under another canvas is part of its parent's lists.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler;
class Graphic;
class RectMask2D;
class RectTransform;

class Canvas final : public Component {
  public:
    Canvas() { SkipFrameCalls(); }

    struct DrawItem {
        Graphic* graphic;
        int clip;  // index into clips(), -1 when unclipped
    };
    struct Clip {
        RectMask2D* mask;
        int parent;
        Rect screenRect;  // intersection with every enclosing mask
    };

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;

    // Valid after the UI's pass (UiSystem::Update).
    const std::vector<DrawItem>& drawList() const { return drawList_; }
    const std::vector<Clip>& clips() const { return clips_; }
    // Topmost raycast target of this canvas under a screen point.
    Graphic* Raycast(Vector2 screen) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // UI pass internals.
    void UpdateForScreen(Vector2 screen);
    void RebuildIfNeeded(uint64_t structureVersion);
    void UpdateClips();
    uint64_t creationIndex() const { return creationIndex_; }

  private:
    void Collect(class Transform* t, int clip);

    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    uint64_t builtVersion_ = 0;
    uint64_t creationIndex_ = 0;
    std::vector<DrawItem> drawList_;
    std::vector<Clip> clips_;
    bool registered_ = false;
    // Looked up once: the transform is the object's for life, and the first scaler stays the
    // first while it lives.
    mutable RectTransform* rect_ = nullptr;
    mutable bool rectFound_ = false;
    Ref<CanvasScaler> scaler_;
};

// Scales a canvas from a reference resolution. Match blends width (0) and height (1) in
// logarithmic space, so 0.5 scales a screen twice as wide as the reference like one twice as
// tall.
class CanvasScaler final : public Component {
  public:
    CanvasScaler() { SkipFrameCalls(); }

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    float ComputeScale(Vector2 screen) const;
};

}  // namespace engine
