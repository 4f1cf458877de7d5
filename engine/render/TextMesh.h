#pragma once
// Text standing in the world: one quad per glyph in the object's XY plane, read from the -Z
// side (by a camera looking along +Z), lines going down. Unlit, blended, in the render system's
// default font (the CJK font the UI uses too).

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class GlyphAtlas;

class TextMesh final : public Renderer {
  public:
    TextMesh();

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // Pixel size the glyphs are drawn at (their sharpness).
    int fontSize() const { return fontSize_; }
    void SetFontSize(int pixels);
    // World height of one line (before the object's scale).
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    Color color() const { return color_; }
    void SetColor(Color c);
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a);

    const Mesh& mesh() const { return mesh_; }

    void OnEnable() override;
    const Mesh* PrepareMesh(const CameraView& view, const Matrix4x4*& model) override;

  private:
    void Rebuild(GlyphAtlas& atlas);

    std::string text_;
    int fontSize_ = 64;
    float characterSize_ = 1;
    Color color_ = Color::white();
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    Mesh mesh_{"Text"};
    bool dirty_ = true;
    // The atlas the mesh was built from and its generation then.
    const GlyphAtlas* atlas_ = nullptr;
    uint64_t atlasGeneration_ = 0;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
};

}  // namespace engine
