// The system font through fontconfig and FreeType; nothing of either leaves this file.

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlyphSource.h"

namespace engine {

namespace {

// A preference rather than a demand: fontconfig may answer with another family, and FindFontFile
// takes that one if it covers Chinese.
constexpr const char* kFamily = "Noto Sans CJK SC";

// Asks fontconfig for the closest match to kFamily and writes `path` and `index` only when it
// returns true. Both substitution calls must come before FcFontMatch, which expects a pattern
// already completed by the configuration's rules and defaults.
bool FindFontFile(std::string& path, int& index) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* file = nullptr;
        int faceIndex = 0;
        FcCharSet* chars = nullptr;
        // Accept any match that covers Chinese, should the exact family be missing.
        const bool hasChinese =
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, 0x5B66);  // 学
        if (hasChinese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // One font file can hold several faces, so the index matters as much as the path. It
            // stays 0 when the match names none.
            FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
            // The string belongs to `match`, so it is copied before the pattern is destroyed.
            path = reinterpret_cast<const char*>(file);
            index = faceIndex;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

// One FreeType face shared by all sizes. The face holds a single current size, so each query sets
// its own first. Open must have returned true before any of them is called, since they use `face_`
// unchecked.
class FreeTypeGlyphSource : public GlyphSource {
  public:
    // The face goes first, because closing the library also frees its faces. Either handle may be
    // null if Open stopped early.
    ~FreeTypeGlyphSource() override {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }

    bool Open() {
        std::string path;
        int index = 0;
        if (!FindFontFile(path, index)) return false;
        if (FT_Init_FreeType(&library_) != 0) return false;
        return FT_New_Face(library_, path.c_str(), index, &face_) == 0;
    }

    bool RenderGlyph(char32_t codepoint, int pixelSize, GlyphMetrics& m,
                     std::vector<uint8_t>& coverage) override {
        SetSize(pixelSize);
        const FT_UInt glyph = FT_Get_Char_Index(face_, codepoint);
        // Index 0 is the font's placeholder for missing characters; returning false lets the
        // caller treat the glyph as absent instead of drawing a box.
        if (glyph == 0 || FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER) != 0) return false;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bmp = slot->bitmap;
        m.width = static_cast<int>(bmp.width);
        m.height = static_cast<int>(bmp.rows);
        m.left = slot->bitmap_left;
        m.top = slot->bitmap_top;
        // FreeType gives the advance in 1/64 pixel: 832 becomes 13.0. The face metrics below use
        // the same unit.
        m.advance = static_cast<float>(slot->advance.x) / 64.0f;
        coverage.resize(static_cast<size_t>(m.width) * m.height);
        // Rows in FreeType's bitmap lie `pitch` bytes apart, which may be more than the width, so
        // they are copied one at a time into a tightly packed buffer.
        for (int y = 0; y < m.height; ++y) {
            const unsigned char* row = bmp.buffer + static_cast<ptrdiff_t>(y) * bmp.pitch;
            for (int x = 0; x < m.width; ++x)
                coverage[static_cast<size_t>(y) * m.width + x] = row[x];
        }
        return true;
    }

    float Ascent(int pixelSize) override {
        SetSize(pixelSize);
        return static_cast<float>(face_->size->metrics.ascender) / 64.0f;
    }

    float LineHeight(int pixelSize) override {
        SetSize(pixelSize);
        return static_cast<float>(face_->size->metrics.height) / 64.0f;
    }

  private:
    void SetSize(int pixelSize) {
        if (pixelSize == size_) return;
        // A width of 0 means the same as the height. The size is remembered so that a run of
        // glyphs at one size sets it once.
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
        size_ = pixelSize;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int size_ = 0;
};

}  // namespace

std::unique_ptr<GlyphSource> CreateSystemGlyphSource() {
    auto source = std::make_unique<FreeTypeGlyphSource>();
    if (!source->Open()) {
        Log::Warning("No font with Chinese glyphs found (wanted {0}); text stays empty", kFamily);
        return nullptr;
    }
    return source;
}

}  // namespace engine
