#pragma once
// A font file read with FreeType (kept private to the engine). Metrics are taken unhinted
// from the outlines, so they scale linearly with the size; bitmaps are rendered at the size
// asked for.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"

namespace engine {

class FreeTypeFont : public Font {
  public:
    ~FreeTypeFont() override;

    // Opens the face of `path` whose family is `family` (the first face when empty); null
    // with `error` set when the file cannot be read or has no such face.
    static std::shared_ptr<FreeTypeFont> Open(const std::string& path, std::string_view family,
                                              std::string* error);
    // The first of `paths` that opens with that family; the error names the package to
    // install when none does.
    static std::shared_ptr<FreeTypeFont> OpenFirst(const std::vector<std::string>& paths,
                                                   std::string_view family, std::string* error);
    // The system's simplified-Chinese sans font (Noto Sans CJK SC), found through fontconfig
    // or else at the usual Debian paths.
    static std::shared_ptr<FreeTypeFont> LoadSystemCjk(std::string* error);

    static constexpr const char* kCjkFamily = "Noto Sans CJK SC";

    const std::string& path() const;
    int faceIndex() const;
    std::string familyName() const override;
    GlyphMetrics Metrics(char32_t codepoint, int pixelSize) override;
    float LineHeight(int pixelSize) override;
    float Ascender(int pixelSize) override;
    float Descender(int pixelSize) override;
    bool HasGlyph(char32_t codepoint) override;
    bool RenderGlyph(char32_t codepoint, int pixelSize, GlyphBitmap& out) override;

  private:
    struct Impl;
    explicit FreeTypeFont(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
