/*
 * Keeps a material's textures and keywords in small lists searched from the front, and mirrors two
 * of the entries in plain members: the base map and the emission switch. SetTexture, EnableKeyword
 * and DisableKeyword update list and mirror together, because mainTexture() and emissionEnabled()
 * read only the mirror.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::string name, MaterialShading shading)
    : name_(std::move(name)), shading_(shading) {}

// Only the texture pointers are copied, so both materials share the textures. The raw baseMap_ can
// be copied as it is, because the copied list holds its own reference to the same object.
Material::Material(const Material& other)
    : name_(other.name_ + " (Instance)"),
      shading_(other.shading_),
      color_(other.color_),
      emissionColor_(other.emissionColor_),
      textures_(other.textures_),
      keywords_(other.keywords_),
      baseMap_(other.baseMap_),
      emission_(other.emission_),
      transparent_(other.transparent_),
      twoSided_(other.twoSided_),
      renderQueue_(other.renderQueue_) {}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    // Must run before the move below empties `texture`. A null texture clears the mirror too; its
    // entry stays in the list holding null, which HasTexture reports as absent.
    if (property == kBaseMap) baseMap_ = texture.get();
    for (auto& [name, tex] : textures_) {
        if (name == property) {
            tex = std::move(texture);
            return;
        }
    }
    textures_.emplace_back(std::string(property), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    for (const auto& [name, tex] : textures_)
        if (name == property) return tex;
    return nullptr;
}

bool Material::HasTexture(std::string_view property) const {
    return GetTexture(property) != nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keyword == kEmission) emission_ = true;
    // Adding a keyword only when it is missing keeps the list free of duplicates.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (keyword == kEmission) emission_ = false;
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
