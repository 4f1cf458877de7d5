#pragma once
// A transform laid out as a rectangle inside its parent's rectangle.
//
// The stored state is anchors (fractions of the parent rect), pivot (fraction of the own
// rect), anchoredPosition (pivot offset from the anchor reference point) and sizeDelta (size
// minus the anchor span). The local position is derived from them and kept in step: setting
// anchors, pivot, size or anchored position moves the local position; moving the transform
// directly (SetLocalPosition, SetPosition) re-derives the anchored position. A change of
// this rect re-lays out the children at once. A rect created under a parent lays itself out
// on its first use or at the UI's next pass.

#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    // Keeps the anchored position, so the rect moves around the new pivot.
    void SetPivot(Vector2 v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rect in local space: position is the lower-left corner relative to the pivot.
    Rect rect() const;
    // Corners in the order lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners (screen pixels on an overlay canvas).
    Rect worldRect() const;

    // Maps a screen point (an overlay canvas's world space) into this rect's local plane;
    // false when the rect is degenerate (a zero scale).
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Bumped whenever the size or pivot (thus the local rect) changes.
    uint64_t rectVersion() const;
    RectTransform* parentRect() const;

    // Lays out from the anchored state now if the parent changed since the last layout.
    void EnsureLayout() const;

  protected:
    void OnLocalChanged() override;
    void OnParentChanged() override;

  private:
    void ComputeFromParent(Vector2& size, Vector2& reference) const;
    // Recomputes rect and local position from the anchored state.
    void Relayout();
    // Stores a new rect; re-lays out the children when it changed.
    void SetRectInternal(Rect r);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Rect rect_{-50, -50, 100, 100};
    uint64_t rectVersion_ = 1;
    const Transform* parentSeen_ = nullptr;
    bool laidOut_ = false;
    bool applying_ = false;

    // Inverse of the world mapping, cached by world version (hit tests).
    mutable uint64_t inverseVersion_ = 0;
    mutable bool inverseValid_ = false;
    mutable float inv_[6] = {};
};

}  // namespace engine
