#pragma once
// How a surface is drawn: colour, textures by property name ("_BaseMap" is the main one),
// an emission switched by the keyword "_EMISSION", render queue and transparency.
// Shared through std::shared_ptr; a renderer's `materials()` gives it copies of its own.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class MaterialShading {
    Lit,    // base colour × texture under the scene's directional light and ambient light
    Unlit,  // base colour × texture as it is (text, screens showing render targets)
};

class Material {
  public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr std::string_view kBaseMap = "_BaseMap";
    static constexpr std::string_view kEmission = "_EMISSION";

    explicit Material(std::string name, MaterialShading shading = MaterialShading::Lit);
    // A copy (an instance) with the same properties, named "<name> (Instance)".
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    MaterialShading shading() const { return shading_; }
    void SetShading(MaterialShading s) { shading_ = s; }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // Added to the lit colour while the "_EMISSION" keyword is enabled.
    Color emissionColor() const { return emissionColor_; }
    void SetEmissionColor(Color c) { emissionColor_ = c; }

    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;
    // The "_BaseMap" texture, or null.
    Texture* mainTexture() const { return baseMap_; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    bool emissionEnabled() const { return emission_; }

    // Lower queues draw first; within a queue opaque surfaces are grouped by material and
    // transparent ones drawn back to front.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    // Alpha-blended, without depth writes.
    bool transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    // Drawn from both sides (ribbons seen from above and below).
    bool twoSided() const { return twoSided_; }
    void SetTwoSided(bool twoSided) { twoSided_ = twoSided; }

  private:
    std::string name_;
    MaterialShading shading_;
    Color color_ = Color::white();
    Color emissionColor_ = Color::black();
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
    std::vector<std::string> keywords_;
    Texture* baseMap_ = nullptr;
    bool emission_ = false;
    bool transparent_ = false;
    bool twoSided_ = false;
    int renderQueue_ = kGeometryQueue;
};

}  // namespace engine
