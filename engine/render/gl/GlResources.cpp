#include "engine/render/gl/GlResources.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Coverage is expanded and stored this many rows at a time, so that the expanded copy stays
// small beside a 2048-wide glyph atlas.
constexpr int kCoverageBandRows = 64;

}  // namespace

GlMesh::~GlMesh() {
    if (alive.expired()) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
}

GlTexture::~GlTexture() {
    if (!alive.expired()) glDeleteTextures(1, &texture);
}

GlTarget::~GlTarget() {
    if (alive.expired()) return;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

void GlTarget::Create(int w, int h, bool depthStencil) {
    // May be called in the middle of a pass (a material showing a target not drawn yet).
    GLint previousFbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean colorMask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    width = w;
    height = h;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // Blue first, as the window is (StoreGlTextureImage).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (depthStencil) {
        hasDepth = true;
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL render target {0}x{1} is incomplete", w, h);
    // A new target starts transparent black, not with whatever the memory held.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (hasDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    glDepthMask(depthMask);
}

void AllocateGlTexture(int width, int height) {
    // The software rasteriser keeps an unsized format in the order of the bytes it is first
    // given: blue first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
}

void StoreGlCoverageRows(const uint8_t* coverage, int width, int first, int count,
                         std::vector<uint8_t>& scratch) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const size_t w = static_cast<size_t>(width);
    for (int y = first; y < first + count; y += kCoverageBandRows) {
        const int rows = std::min(kCoverageBandRows, first + count - y);
        GlTextureImage::ExpandCoverage(coverage + static_cast<size_t>(y) * w,
                                       static_cast<size_t>(rows) * w, scratch);
        // White is white in either byte order: stored blue first, the bytes are copied as
        // they stand.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_BGRA, GL_UNSIGNED_BYTE,
                        scratch.data());
    }
}

void StoreGlTextureImage(const GlTextureImage& image, TextureFormat format,
                         std::vector<uint8_t>& scratch) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    AllocateGlTexture(image.width, image.height);
    if (format == TextureFormat::Alpha8) {
        StoreGlCoverageRows(image.pixels, image.width, 0, image.height, scratch);
        return;
    }
    // The picture's own bytes are reordered as they are copied in.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixels);
}

bool GlTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (alive.expired() || !rendered) return false;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

}  // namespace engine
