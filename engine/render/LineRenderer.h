#pragma once
// A polyline drawn as a flat strip that faces each camera, its width and vertex colour
// running from the start values to the end values.

#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
  public:
    LineRenderer() { SkipFrameCalls(); }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    // Positions are in world space (true) or in the object's space.
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    const Mesh* PrepareMesh(const CameraView& view, const Matrix4x4*& model) override;
    bool dependsOnView() const override { return true; }

  private:
    std::vector<Vector3> positions_;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::white(), endColor_ = Color::white();
    bool useWorldSpace_ = true;
    Mesh mesh_{"Line"};
    std::vector<Vector3> world_, vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<int> triangles_;
};

}  // namespace engine
