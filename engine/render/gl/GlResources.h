#pragma once
// What the GL backend keeps for the engine's resources: a mesh's vertex array and buffers, a
// texture, a render target's framebuffer with its colour texture and depth buffer. Each holds
// a token of the backend; once the backend is gone (and the context with it), they leave the
// GL names alone. Only the GL backend includes this header.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlTextureImage.h"

namespace engine {

using GlAliveToken = std::weak_ptr<int>;

struct GlMesh : NativeResource {
    GlAliveToken alive;
    GLuint vao = 0, vbo = 0, ibo = 0;
    struct Range {
        GLsizei first, count;
    };
    std::vector<Range> ranges;
    ~GlMesh() override;
};

struct GlTexture : NativeResource {
    GlAliveToken alive;
    GLuint texture = 0;
    Vector2 uvScale{1, 1};  // of the picture into its stored image (GlTextureImage)
    int coverageRows = 0;   // the rows of a coverage texture stored, when not all of them
    ~GlTexture() override;
};

struct GlTarget : NativeResource {
    GlAliveToken alive;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool hasDepth = false;
    bool rendered = false;

    ~GlTarget() override;
    // Makes the framebuffer, cleared to transparent black; leaves the bindings as they were.
    // Colour (blue first), depth and stencil are stored as in the window, so that the drawing
    // code a software rasteriser compiles for one serves the other.
    void Create(int w, int h, bool depthStencil);
    bool ReadPixels(std::vector<uint8_t>& rgba) const override;
};

// Stores `image` in the bound 2D texture. Colour is stored blue first, as the window and the
// render targets are, and coverage as white with the coverage in alpha (expanded in
// `scratch`): a software rasteriser compiles its drawing code for each kind of texture it
// samples, so pictures, glyphs and render targets shown alike then share it.
void StoreGlTextureImage(const GlTextureImage& image, TextureFormat format,
                         std::vector<uint8_t>& scratch);
// Makes the bound texture's storage, blue first, its texels undefined.
void AllocateGlTexture(int width, int height);
// Stores rows [first, first + count) of coverage rows `width` wide into the bound texture.
void StoreGlCoverageRows(const uint8_t* coverage, int width, int first, int count,
                         std::vector<uint8_t>& scratch);

}  // namespace engine
