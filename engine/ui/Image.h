#pragma once
// Image: a sprite (or a plain colour when none) drawn simple or filled; RawImage: a texture
// the renderer produced (a camera's render target).

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class RenderTexture;

class Image final : public Graphic {
  public:
    Image() { SkipFrameCalls(); }

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 lower
    // left, 1 upper left, 2 upper right, 3 lower right; Radial180 0 bottom, 1 left, 2 top,
    // 3 right; Radial360 0 bottom, 1 right, 2 top, 3 left.

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type t);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw);
    // A hit needs the sprite's alpha at the point to reach this (0 = every point of the rect).
    float alphaHitTestMinimumThreshold() const { return alphaThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float t) { alphaThreshold_ = t; }
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    bool IsRaycastLocationValid(Vector2 localPoint) const override;
    void PopulateMesh(UiMesh& mesh) const override;

  private:
    void AddRadial(UiMesh& mesh, Rect r, Rect uv, Color c) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float alphaThreshold_ = 0;
};

class RawImage final : public Graphic {
  public:
    RawImage() { SkipFrameCalls(); }

    const std::shared_ptr<RenderTexture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<RenderTexture> texture);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);

    void PopulateMesh(UiMesh& mesh) const override;

  private:
    std::shared_ptr<RenderTexture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
