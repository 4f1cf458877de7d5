/*
 * Finds a font file, opens the face of a wanted family in it, and answers measuring and
 * rasterising requests from that face. Loading runs from fontconfig's match through a list of
 * fixed paths, and the first file that opens with the right family wins. Measuring reads unscaled
 * outline numbers once per character and scales them on each call, while rendering sets a pixel
 * size on the face and copies the bitmap out. Both go through the same FreeType face and its
 * single glyph slot, so a result must be taken before the next load.
 */
#include "engine/ui/FreeTypeFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

namespace engine {

namespace {
const char* const kPackageHint =
    "No CJK font found (Noto Sans CJK SC); install the Debian package fonts-noto-cjk";

// Measures in font units, independent of any pixel size, so one cached record serves every size.
struct UnitMetrics {
    long advance = 0, bearingX = 0, bearingY = 0, width = 0, height = 0;
    bool found = false;
};
}  // namespace

// Owns the FreeType handles. Either may still be null when Open gives up early, and the face must
// go before the library, which would otherwise free it first.
struct FreeTypeFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;
    std::string family;
    int index = 0;
    float unitsPerEm = 1000;
    // The pixel size last set on the face; 0 until the first render.
    int renderSize = 0;
    std::unordered_map<char32_t, UnitMetrics> cache;

    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // Pixels per font unit: size 20 with 1000 units per em gives 0.02, so an advance of 500 units
    // becomes 10 pixels.
    float Scale(int size) const { return static_cast<float>(size) / unitsPerEm; }
};

FreeTypeFont::FreeTypeFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
FreeTypeFont::~FreeTypeFont() = default;

std::shared_ptr<FreeTypeFont> FreeTypeFont::Open(const std::string& path, std::string_view family,
                                                 std::string* error) {
    // Holds the handles from the start, so each early return below releases whatever was opened.
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        if (error) *error = "FreeType could not be initialised";
        return nullptr;
    }
    FT_Face probe = nullptr;
    // A negative index asks FreeType only about the file, here for the number of faces in a
    // collection.
    if (FT_New_Face(impl->library, path.c_str(), -1, &probe) != 0) {
        if (error) *error = "Font file cannot be read: " + path;
        return nullptr;
    }
    long faces = probe->num_faces;
    FT_Done_Face(probe);
    for (long i = 0; i < faces; ++i) {
        FT_Face face = nullptr;
        // One unreadable face does not end the search; the next ones are still tried.
        if (FT_New_Face(impl->library, path.c_str(), i, &face) != 0) continue;
        std::string name = face->family_name ? face->family_name : "";
        if (family.empty() || name == family) {
            impl->face = face;
            impl->index = static_cast<int>(i);
            impl->family = name;
            break;
        }
        FT_Done_Face(face);
    }
    if (!impl->face) {
        if (error)
            *error = "Font file " + path + " has no face of the family " + std::string(family);
        return nullptr;
    }
    impl->path = path;
    if (impl->face->units_per_EM > 0)
        impl->unitsPerEm = static_cast<float>(impl->face->units_per_EM);
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<FreeTypeFont>(new FreeTypeFont(std::move(impl)));
}

std::shared_ptr<FreeTypeFont> FreeTypeFont::OpenFirst(const std::vector<std::string>& paths,
                                                      std::string_view family, std::string* error) {
    for (const std::string& p : paths) {
        // Errors of single paths are dropped, since a missing candidate is expected; the caller
        // gets one message when all fail.
        if (auto f = Open(p, family, nullptr)) return f;
    }
    if (error) *error = kPackageHint;
    return nullptr;
}

namespace {
// The file fontconfig matches for the family, only when it truly is that family (fontconfig
// always answers with some fallback).
std::string FindWithFontconfig(std::string_view family) {
    // A configuration of its own, which this function must destroy on its way out.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string result;
    std::string fam(family);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(fam.c_str()));
    if (pattern) {
        // Fontconfig expects both substitutions on the pattern before matching.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &res);
        if (match) {
            FcChar8* name = nullptr;
            bool same = false;
            // A match can list several family names, so all are compared, exactly, before the file
            // is accepted.
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
                if (fam == reinterpret_cast<const char*>(name)) same = true;
            }
            FcChar8* file = nullptr;
            if (same && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                // Copied now, because `file` points into the match destroyed just below.
                result = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return result;
}
}  // namespace

std::shared_ptr<FreeTypeFont> FreeTypeFont::LoadSystemCjk(std::string* error) {
    std::vector<std::string> paths;
    std::string found = FindWithFontconfig(kCjkFamily);
    // Fontconfig's answer goes first, so the fixed paths are only a fallback.
    if (!found.empty()) paths.push_back(found);
    for (const char* p : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
                          "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc"}) {
        paths.emplace_back(p);
    }
    // The family is checked again on opening, which also picks the right face out of a .ttc
    // collection.
    return OpenFirst(paths, kCjkFamily, error);
}

const std::string& FreeTypeFont::path() const {
    return impl_->path;
}
int FreeTypeFont::faceIndex() const {
    return impl_->index;
}
std::string FreeTypeFont::familyName() const {
    return impl_->family;
}

GlyphMetrics FreeTypeFont::Metrics(char32_t c, int pixelSize) {
    auto it = impl_->cache.find(c);
    if (it == impl_->cache.end()) {
        UnitMetrics u;
        FT_UInt index = FT_Get_Char_Index(impl_->face, c);
        // Index 0 is the missing-glyph box: it is still loaded and measured, but reported as not
        // found.
        u.found = index != 0;
        // Unscaled loading ignores the face's current pixel size, so measuring and rendering can
        // alternate freely. If it fails, the zero measures are cached too.
        if (FT_Load_Glyph(impl_->face, index, FT_LOAD_NO_SCALE) == 0) {
            const FT_Glyph_Metrics& m = impl_->face->glyph->metrics;
            u.advance = m.horiAdvance;
            u.bearingX = m.horiBearingX;
            u.bearingY = m.horiBearingY;
            u.width = m.width;
            u.height = m.height;
        }
        it = impl_->cache.emplace(c, u).first;
    }
    const UnitMetrics& u = it->second;
    float s = impl_->Scale(pixelSize);
    GlyphMetrics g;
    g.advance = static_cast<float>(u.advance) * s;
    g.bearingX = static_cast<float>(u.bearingX) * s;
    g.bearingY = static_cast<float>(u.bearingY) * s;
    g.width = static_cast<float>(u.width) * s;
    g.height = static_cast<float>(u.height) * s;
    g.found = u.found;
    return g;
}

float FreeTypeFont::LineHeight(int pixelSize) {
    return static_cast<float>(impl_->face->height) * impl_->Scale(pixelSize);
}
float FreeTypeFont::Ascender(int pixelSize) {
    return static_cast<float>(impl_->face->ascender) * impl_->Scale(pixelSize);
}
float FreeTypeFont::Descender(int pixelSize) {
    return static_cast<float>(impl_->face->descender) * impl_->Scale(pixelSize);
}

bool FreeTypeFont::HasGlyph(char32_t c) {
    return FT_Get_Char_Index(impl_->face, c) != 0;
}

bool FreeTypeFont::RenderGlyph(char32_t c, int pixelSize, GlyphBitmap& out) {
    if (pixelSize <= 0) return false;
    // The size is state of the face, so it is set only on a change. A failure leaves renderSize as
    // it was, and the next call tries again.
    if (impl_->renderSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        impl_->renderSize = pixelSize;
    }
    FT_UInt index = FT_Get_Char_Index(impl_->face, c);
    if (FT_Load_Glyph(impl_->face, index, FT_LOAD_RENDER) != 0) return false;
    FT_GlyphSlot slot = impl_->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    // The advance is in 1/64 pixel: 640 means 10 pixels.
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, not width, because they may be padded.
        const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
        for (int x = 0; x < out.width; ++x) {
            // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: x = 10
            // reads bit 5 of byte 1. Set bits become full coverage.
            uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO
                            ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                            : row[x];
            out.coverage[static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                         static_cast<size_t>(x)] = v;
        }
    }
    return true;
}

}  // namespace engine
