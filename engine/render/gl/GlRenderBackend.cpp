#include "engine/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // Inverse transpose of a rotation-and-scale matrix: M scaled by the inverse squared scale.
    mat3 m3 = mat3(model);
    vec3 scale2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vNormal = m3 * (aNormal / max(scale2, vec3(1e-12)));
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        // A mesh without normals is lit fully, as if facing the light.
        float len = length(vNormal);
        float diffuse = 1.0;
        if (len > 1e-4) {
            vec3 n = vNormal / len;
            if (!gl_FrontFacing) n = -n;
            diffuse = max(dot(n, -uLightDirection), 0.0);
        }
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    fragColor = vec4(rgb + uEmission, base.a);
}
)";

constexpr const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kScreenFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMaskWrite;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (uMaskWrite != 0 && c.a < 0.01) discard;
    fragColor = c;
}
)";

GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("GL shader does not compile: {0}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("GL program does not link: {0}", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Backend objects hold a token of the backend; once it is gone (the context with it) they
// leave the GL names alone.
using AliveToken = std::weak_ptr<int>;

struct GlMesh : NativeResource {
    AliveToken alive;
    GLuint vao = 0, vbo = 0, ibo = 0;
    struct Range {
        GLsizei first, count;
    };
    std::vector<Range> ranges;
    ~GlMesh() override {
        if (alive.expired()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct GlTexture : NativeResource {
    AliveToken alive;
    GLuint texture = 0;
    ~GlTexture() override {
        if (!alive.expired()) glDeleteTextures(1, &texture);
    }
};

struct GlTarget : NativeResource {
    AliveToken alive;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool hasDepth = false;
    bool rendered = false;

    ~GlTarget() override {
        if (alive.expired()) return;
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }

    void Create(int w, int h, int depthBits, bool stencil) {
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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (depthBits > 0 || stencil) {
            hasDepth = true;
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            const GLenum format =
                stencil ? GL_DEPTH24_STENCIL8
                        : (depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24);
            glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                      stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                      GL_RENDERBUFFER, depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("GL render target {0}x{1} is incomplete", w, h);
        // A new target starts transparent black, not with whatever the memory held.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | (hasDepth ? GL_DEPTH_BUFFER_BIT : 0) |
                (stencil ? GL_STENCIL_BUFFER_BIT : 0));
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        glDepthMask(depthMask);
    }

    bool ReadPixels(std::vector<uint8_t>& rgba) const override {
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
};

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

class GlRenderBackend : public RenderBackend {
  public:
    explicit GlRenderBackend(GlSurface& surface)
        : surface_(surface), alive_(std::make_shared<int>(0)) {}

    ~GlRenderBackend() override {
        alive_.reset();
        screen_.reset();
        glDeleteProgram(meshProgram_);
        glDeleteProgram(screenProgram_);
        glDeleteTextures(1, &white_);
        glDeleteBuffers(1, &instanceVbo_);
        glDeleteVertexArrays(1, &screenVao_);
        glDeleteBuffers(1, &screenVbo_);
        glDeleteBuffers(1, &screenIbo_);
    }

    bool Init() {
        meshProgram_ = Link(kMeshVertex, kMeshFragment);
        screenProgram_ = Link(kScreenVertex, kScreenFragment);
        if (!meshProgram_ || !screenProgram_) return false;
        uViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
        uColor_ = glGetUniformLocation(meshProgram_, "uColor");
        uEmission_ = glGetUniformLocation(meshProgram_, "uEmission");
        uLit_ = glGetUniformLocation(meshProgram_, "uLit");
        uLightDirection_ = glGetUniformLocation(meshProgram_, "uLightDirection");
        uLightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
        uAmbient_ = glGetUniformLocation(meshProgram_, "uAmbient");
        uScreenSize_ = glGetUniformLocation(screenProgram_, "uScreenSize");
        uMaskWrite_ = glGetUniformLocation(screenProgram_, "uMaskWrite");
        glUseProgram(meshProgram_);
        glUniform1i(glGetUniformLocation(meshProgram_, "uTexture"), 0);
        glUseProgram(screenProgram_);
        glUniform1i(glGetUniformLocation(screenProgram_, "uTexture"), 0);

        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenBuffers(1, &instanceVbo_);

        glGenVertexArrays(1, &screenVao_);
        glGenBuffers(1, &screenVbo_);
        glGenBuffers(1, &screenIbo_);
        glBindVertexArray(screenVao_);
        glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, screenIbo_);
        const GLsizei stride = sizeof(ScreenVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ScreenVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ScreenVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(ScreenVertex, color)));
        glBindVertexArray(0);
        return glGetError() == GL_NO_ERROR;
    }

    const char* name() const override { return "gl"; }
    bool hasPixels() const override { return true; }

    void BeginFrame(int screenWidth, int screenHeight) override {
        if (!screen_ || screen_->width != screenWidth || screen_->height != screenHeight) {
            screen_ = std::make_unique<GlTarget>();
            screen_->alive = alive_;
            screen_->Create(screenWidth, screenHeight, 24, true);
        }
        screen_->rendered = true;
        // Cleared by the first screen camera that clears it whole, else before it is drawn on.
        screenCleared_ = false;
    }

    void RenderCamera(const CameraPass& pass, const DrawItem* items, size_t count) override {
        GlTarget* target = pass.target ? TargetOf(*pass.target) : screen_.get();
        target->rendered = true;
        const bool whole = pass.scissor == PixelRect{0, 0, target->width, target->height};
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        if (!pass.target && !screenCleared_ &&
            !(whole && pass.clearFlags == CameraClearFlags::SolidColor))
            ClearScreen();
        if (!pass.target) screenCleared_ = true;
        // A clear of the whole target is far cheaper for a tiled rasteriser than a cut one.
        if (whole)
            glDisable(GL_SCISSOR_TEST);
        else
            glEnable(GL_SCISSOR_TEST);
        glScissor(pass.scissor.x, pass.scissor.y, pass.scissor.width, pass.scissor.height);
        if (pass.clearFlags == CameraClearFlags::SolidColor) {
            const Color c = pass.clearColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | (target->hasDepth ? GL_DEPTH_BUFFER_BIT : 0) |
                    (!pass.target && whole ? GL_STENCIL_BUFFER_BIT : 0));
        } else if (pass.clearFlags == CameraClearFlags::Depth && target->hasDepth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_SCISSOR_TEST);
        if (count == 0) return;

        if (target->hasDepth) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glFrontFace(GL_CW);
        glUseProgram(meshProgram_);
        glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &pass.viewProjection.m[0][0]);
        const Vector3 d = pass.light.direction;
        const Color lc = pass.light.enabled ? pass.light.color : Color::black();
        glUniform3f(uLightDirection_, d.x, d.y, d.z);
        glUniform3f(uLightColor_, lc.r, lc.g, lc.b);
        glUniform3f(uAmbient_, pass.ambient.r, pass.ambient.g, pass.ambient.b);
        glActiveTexture(GL_TEXTURE0);

        for (size_t i = 0; i < count;) {
            const DrawItem& first = items[i];
            size_t end = i + 1;
            while (end < count && items[end].mesh == first.mesh &&
                   items[end].submesh == first.submesh && items[end].material == first.material)
                ++end;
            DrawBatch(items + i, end - i);
            i = end;
        }
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    void DrawScreenList(const ScreenDrawList& list, int screenWidth, int screenHeight) override {
        if (!screen_ || list.commands().empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, screen_->fbo);
        if (!screenCleared_) ClearScreen();
        glViewport(0, 0, screenWidth, screenHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_SCISSOR_TEST);
        // The stencil is cleared and tested only for lists with masks: both cost a pass over
        // every pixel in a software rasteriser.
        const bool masks =
            std::any_of(list.commands().begin(), list.commands().end(),
                        [](const auto& c) { return c.kind != ScreenDrawList::Kind::Draw; });
        if (masks) {
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            glEnable(GL_STENCIL_TEST);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        glUseProgram(screenProgram_);
        glUniform2f(uScreenSize_, static_cast<float>(screenWidth),
                    static_cast<float>(screenHeight));
        glBindVertexArray(screenVao_);
        glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.vertices().size() * sizeof(ScreenVertex)),
                     list.vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                     list.indices().data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        for (const auto& c : list.commands()) {
            if (c.clipped) {
                if (c.clip.empty()) continue;
                glEnable(GL_SCISSOR_TEST);
                glScissor(c.clip.x, c.clip.y, c.clip.width, c.clip.height);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            const bool mask = c.kind != ScreenDrawList::Kind::Draw;
            glColorMask(!mask, !mask, !mask, !mask);
            glUniform1i(uMaskWrite_, mask ? 1 : 0);
            switch (c.kind) {
                case ScreenDrawList::Kind::Draw:
                    glStencilFunc(GL_EQUAL, c.maskDepth, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                    break;
                case ScreenDrawList::Kind::MaskWrite:
                    glStencilFunc(GL_EQUAL, c.maskDepth, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                    break;
                case ScreenDrawList::Kind::MaskErase:
                    glStencilFunc(GL_EQUAL, c.maskDepth + 1, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                    break;
            }
            glBindTexture(GL_TEXTURE_2D, TextureName(c.texture));
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    void EndFrame() override {
        if (!screen_) return;
        if (!screenCleared_) {
            glBindFramebuffer(GL_FRAMEBUFFER, screen_->fbo);
            ClearScreen();
        }
        int dw = 0, dh = 0;
        surface_.DrawableSize(dw, dh);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const bool same = dw == screen_->width && dh == screen_->height;
        glBlitFramebuffer(0, 0, screen_->width, screen_->height, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        surface_.Present();
        if (GLenum e = glGetError(); e != GL_NO_ERROR && !errorLogged_) {
            errorLogged_ = true;
            Log::Error("GL error {0} in the frame", static_cast<unsigned>(e));
        }
    }

    bool ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        if (!screen_ || !screen_->rendered) return false;
        width = screen_->width;
        height = screen_->height;
        return screen_->ReadPixels(rgba);
    }

  private:
    // The screen starts each frame black; expects the screen framebuffer bound.
    void ClearScreen() {
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        screenCleared_ = true;
    }

    GlTarget* TargetOf(const RenderTexture& rt) {
        NativeSlot& slot = rt.native();
        if (slot.owner != this || !slot.resource) {
            auto t = std::make_unique<GlTarget>();
            t->alive = alive_;
            t->Create(rt.width(), rt.height(), rt.depth(), false);
            slot.resource = std::move(t);
            slot.owner = this;
        }
        return static_cast<GlTarget*>(slot.resource.get());
    }

    GLuint TextureName(const Texture* texture) {
        if (!texture) return white_;
        if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) return TargetOf(*rt)->color;
        const auto* t2 = static_cast<const Texture2D*>(texture);
        NativeSlot& slot = texture->native();
        if (slot.owner != this || !slot.resource) {
            auto t = std::make_unique<GlTexture>();
            t->alive = alive_;
            glGenTextures(1, &t->texture);
            glBindTexture(GL_TEXTURE_2D, t->texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            if (t2->format() == TextureFormat::Alpha8) {
                const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
                glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
            }
            slot.resource = std::move(t);
            slot.owner = this;
            slot.version = 0;
        }
        auto* gt = static_cast<GlTexture*>(slot.resource.get());
        glBindTexture(GL_TEXTURE_2D, gt->texture);
        if (slot.version != t2->version()) {
            slot.version = t2->version();
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const bool alpha = t2->format() == TextureFormat::Alpha8;
            glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t2->width(), t2->height(), 0,
                         alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t2->data().data());
        }
        return gt->texture;
    }

    GlMesh* MeshOf(const Mesh& mesh) {
        NativeSlot& slot = mesh.native();
        if (slot.owner != this || !slot.resource) {
            auto m = std::make_unique<GlMesh>();
            m->alive = alive_;
            glGenVertexArrays(1, &m->vao);
            glGenBuffers(1, &m->vbo);
            glGenBuffers(1, &m->ibo);
            glBindVertexArray(m->vao);
            glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
            const GLsizei stride = sizeof(MeshVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, color)));
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            for (int c = 0; c < 4; ++c) {
                glEnableVertexAttribArray(4 + c);
                glVertexAttribPointer(
                    4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                    reinterpret_cast<void*>(static_cast<uintptr_t>(c) * 4 * sizeof(float)));
                glVertexAttribDivisor(4 + c, 1);
            }
            slot.resource = std::move(m);
            slot.owner = this;
            slot.version = 0;
        }
        auto* gm = static_cast<GlMesh*>(slot.resource.get());
        glBindVertexArray(gm->vao);
        if (slot.version != mesh.version()) {
            slot.version = mesh.version();
            Upload(mesh, *gm);
        }
        return gm;
    }

    void Upload(const Mesh& mesh, GlMesh& gm) {
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uv();
        const auto& col = mesh.colors();
        vertexScratch_.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            MeshVertex& o = vertexScratch_[i];
            const Vector3 nn = i < n.size() ? n[i] : Vector3{};
            const Vector2 tt = i < uv.size() ? uv[i] : Vector2{};
            const Color32 cc = i < col.size() ? col[i] : Color32{255, 255, 255, 255};
            o = {{v[i].x, v[i].y, v[i].z},
                 {nn.x, nn.y, nn.z},
                 {tt.x, tt.y},
                 {cc.r, cc.g, cc.b, cc.a}};
        }
        indexScratch_.clear();
        gm.ranges.clear();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& t = mesh.GetTriangles(s);
            gm.ranges.push_back(
                {static_cast<GLsizei>(indexScratch_.size()), static_cast<GLsizei>(t.size())});
            indexScratch_.insert(indexScratch_.end(), t.begin(), t.end());
        }
        glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(MeshVertex)),
                     vertexScratch_.data(), GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
                     indexScratch_.data(), GL_DYNAMIC_DRAW);
    }

    void DrawBatch(const DrawItem* items, size_t n) {
        const Material& m = *items[0].material;
        GlMesh* gm = MeshOf(*items[0].mesh);
        const auto& range = gm->ranges[static_cast<size_t>(
            std::min<int>(items[0].submesh, static_cast<int>(gm->ranges.size()) - 1))];
        if (range.count == 0) return;

        instanceScratch_.resize(n);
        for (size_t i = 0; i < n; ++i)
            instanceScratch_[i] = items[i].model;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Matrix4x4)),
                     instanceScratch_.data(), GL_STREAM_DRAW);

        const Color c = m.color();
        glUniform4f(uColor_, c.r, c.g, c.b, c.a);
        const Color e = m.emissionEnabled() ? m.emissionColor() : Color::black();
        glUniform3f(uEmission_, e.r, e.g, e.b);
        glUniform1i(uLit_, m.shading() == MaterialShading::Lit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, TextureName(m.mainTexture()));
        if (m.twoSided())
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        if (m.transparent()) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(gm->vao);
        glDrawElementsInstanced(
            GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)),
            static_cast<GLsizei>(n));
    }

    GlSurface& surface_;
    std::shared_ptr<int> alive_;
    std::unique_ptr<GlTarget> screen_;
    GLuint meshProgram_ = 0, screenProgram_ = 0, white_ = 0, instanceVbo_ = 0;
    GLuint screenVao_ = 0, screenVbo_ = 0, screenIbo_ = 0;
    GLint uViewProjection_ = -1, uColor_ = -1, uEmission_ = -1, uLit_ = -1, uLightDirection_ = -1,
          uLightColor_ = -1, uAmbient_ = -1, uScreenSize_ = -1, uMaskWrite_ = -1;
    std::vector<MeshVertex> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
    std::vector<Matrix4x4> instanceScratch_;
    bool errorLogged_ = false;
    bool screenCleared_ = false;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateGlRenderBackend(GlSurface& surface) {
    auto backend = std::make_unique<GlRenderBackend>(surface);
    if (!backend->Init()) {
        Log::Error("The OpenGL backend cannot start");
        return nullptr;
    }
    return backend;
}

}  // namespace engine
