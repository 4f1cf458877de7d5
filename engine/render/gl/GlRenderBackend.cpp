#include "engine/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenDrawBatches.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextureImage.h"

namespace engine {

namespace {

// A software rasteriser takes fresh memory for its bins in every pass and frees it when the
// pass is drawn, megabytes a frame. Trimmed back to the system each time, that memory comes
// back as new pages to be faulted in: about as much of the frame's time as all the binning.
// Freed memory up to this much stays with the process for the next pass.
constexpr int kKeptFreeHeapBytes = 64 << 20;
// Grown in steps this large, so that a frame's bins take a few calls to the system, not dozens.
constexpr int kHeapGrowthBytes = 16 << 20;

// Draws looked past when bringing a later one forward into a batch: beyond this many the
// checks cost more than the draws they save.
constexpr size_t kMaxPassedDraws = 48;

// What each drawn instance carries: where it stands and its material's values.
struct InstanceData {
    Matrix4x4 model;
    float color[4];
    float emissionLit[4];  // emission, and 1 when lit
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
        if (fragmentQuery_) glDeleteQueries(1, &fragmentQuery_);
    }

    bool Init() {
        meshProgram_ = LinkGlProgram(kGlMeshVertexShader, kGlMeshFragmentShader);
        screenProgram_ = LinkGlProgram(kGlScreenVertexShader, kGlScreenFragmentShader);
        if (!meshProgram_ || !screenProgram_) return false;
        uViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
        uLightDirection_ = glGetUniformLocation(meshProgram_, "uLightDirection");
        uLightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
        uAmbient_ = glGetUniformLocation(meshProgram_, "uAmbient");
        uScreenSize_ = glGetUniformLocation(screenProgram_, "uScreenSize");
        uMaskWrite_ = glGetUniformLocation(screenProgram_, "uMaskWrite");
        meshUvScale_.location = glGetUniformLocation(meshProgram_, "uUvScale");
        screenUvScale_.location = glGetUniformLocation(screenProgram_, "uUvScale");
        glUseProgram(meshProgram_);
        glUniform1i(glGetUniformLocation(meshProgram_, "uTexture"), 0);
        glUniform2f(meshUvScale_.location, 1, 1);
        glUseProgram(screenProgram_);
        glUniform1i(glGetUniformLocation(screenProgram_, "uTexture"), 0);
        glUniform2f(screenUvScale_.location, 1, 1);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide_);

        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        StoreGlTextureImage(GlTextureImage{1, 1, {1, 1}, white}, TextureFormat::RGBA32,
                            expandScratch_);
        // Sampled like every other texture (one pixel reads the same either way), so that a
        // software rasteriser compiles one shader variant for both.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenBuffers(1, &instanceVbo_);
        baseInstance_ = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");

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

        // Drawing straight into the window needs its depth and stencil buffers.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint depthBits = 0, stencilBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
        windowDepthStencil_ = depthBits >= 24 && stencilBits >= 8;
        return glGetError() == GL_NO_ERROR;
    }

    // A software rasteriser compiles a shader variant for each blend, stencil and texture
    // state the first time it draws with it. The canvas state of a first frame (drawing
    // without masks, which few screens show) is drawn over one pixel of the window, which
    // the first frame clears: pictures, plain fills and glyphs are stored alike.
    void PrepareFirstFrame() override {
        if (inFrame_ || !windowDepthStencil_) return;
        int dw = 0, dh = 0;
        surface_.DrawableSize(dw, dh);
        if (dw <= 0 || dh <= 0) return;
        ScreenDrawList list;
        list.AddRect(Rect{0, 0, 1, 1}, Color32{255, 255, 255, 255}, nullptr);
        inFrame_ = true;
        screenFbo_ = 0;
        screenCleared_ = true;
        DrawScreenList(list, dw, dh);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ClearScreen();
        inFrame_ = false;
    }

    const char* name() const override { return "gl"; }
    bool hasPixels() const override { return true; }

    void BeginFrame(int screenWidth, int screenHeight) override {
        int dw = 0, dh = 0;
        surface_.DrawableSize(dw, dh);
        // Offscreen when the frame is to be read back, or cannot be drawn into the window as
        // it is (no depth and stencil there, or a size that is still changing).
        offscreen_ = keepScreen_ || readBackRequested_ || !windowDepthStencil_ ||
                     dw != screenWidth || dh != screenHeight;
        readBackRequested_ = false;
        keptFrame_ = false;
        inFrame_ = true;
        if (offscreen_) {
            if (!screen_ || screen_->width != screenWidth || screen_->height != screenHeight) {
                screen_ = std::make_unique<GlTarget>();
                screen_->alive = alive_;
                screen_->Create(screenWidth, screenHeight, true);
            }
            screen_->rendered = true;
            screenFbo_ = screen_->fbo;
        } else {
            screen_.reset();
            screenFbo_ = 0;
        }
        if (fragmentQuery_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, fragmentQuery_);
        // Cleared by the first screen camera that clears it whole, else before it is drawn on.
        screenCleared_ = false;
    }

    void RenderCamera(const CameraPass& pass, const DrawItem* items, size_t count) override {
        GlTarget* target =
            pass.target ? TargetOf(*pass.target, pass.renderWidth, pass.renderHeight) : nullptr;
        if (!target && !inFrame_) return;
        if (target) target->rendered = true;
        const bool hasDepth = !target || target->hasDepth;
        const bool whole = pass.clearWhole;
        glBindFramebuffer(GL_FRAMEBUFFER, target ? target->fbo : screenFbo_);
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
        // A target's stencil holds nothing: cleared with its depth, the two are one plain store
        // instead of a depth clear that keeps the stencil bits.
        const GLbitfield targetStencil = pass.target && hasDepth ? GL_STENCIL_BUFFER_BIT : 0;
        if (pass.clearFlags == CameraClearFlags::SolidColor) {
            const Color c = pass.clearColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | (hasDepth ? GL_DEPTH_BUFFER_BIT : 0) | targetStencil |
                    (!pass.target && whole ? GL_STENCIL_BUFFER_BIT : 0));
        } else if (pass.clearFlags == CameraClearFlags::Depth && hasDepth) {
            glClear(GL_DEPTH_BUFFER_BIT | targetStencil);
        }
        glEnable(GL_SCISSOR_TEST);
        if (count == 0) return;

        if (hasDepth) {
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

        PlanBatches(items, count);
        // Every instance of the pass in one upload where each draw can start at its own.
        if (baseInstance_) FillInstances(batched_.data(), count);
        size_t first = 0;
        for (size_t n : batchSizes_) {
            DrawBatch(batched_.data() + first, n, first);
            first += n;
        }
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    void DrawScreenList(const ScreenDrawList& list, int screenWidth, int screenHeight) override {
        if (!inFrame_ || list.commands().empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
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
        screenBatches_.Plan(list);
        const std::vector<uint32_t>& indices = screenBatches_.indices();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        for (const ScreenDrawBatches::Batch& b : screenBatches_.batches()) {
            const ScreenDrawList::Command& c = list.commands()[b.command];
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
            Vector2 uvScale;
            glBindTexture(GL_TEXTURE_2D, TextureName(c.texture, &uvScale));
            screenUvScale_.Set(uvScale);
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    void EndFrame() override {
        if (!inFrame_) return;
        inFrame_ = false;
        if (!screenCleared_) {
            glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
            ClearScreen();
        }
        if (offscreen_) {
            int dw = 0, dh = 0;
            surface_.DrawableSize(dw, dh);
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            const bool same = dw == screen_->width && dh == screen_->height;
            glBlitFramebuffer(0, 0, screen_->width, screen_->height, 0, 0, dw, dh,
                              GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
            keptFrame_ = true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (fragmentQuery_) {
            glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
            GLuint64 n = 0;
            glGetQueryObjectui64v(fragmentQuery_, GL_QUERY_RESULT, &n);
            fragments_ = n;
        }
        surface_.Present();
        if (GLenum e = glGetError(); e != GL_NO_ERROR && !errorLogged_) {
            errorLogged_ = true;
            Log::Error("GL error {0} in the frame", static_cast<unsigned>(e));
        }
    }

    void RequestScreenReadBack() override { readBackRequested_ = true; }
    void SetKeepScreen(bool keep) override { keepScreen_ = keep; }

    bool ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        if (!keptFrame_ || !screen_ || !screen_->rendered) return false;
        width = screen_->width;
        height = screen_->height;
        return screen_->ReadPixels(rgba);
    }

    bool SetCountFragments(bool on) override {
        if (!on) {
            if (fragmentQuery_) glDeleteQueries(1, &fragmentQuery_);
            fragmentQuery_ = 0;
            return true;
        }
        if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return false;
        if (!fragmentQuery_) glGenQueries(1, &fragmentQuery_);
        return true;
    }
    uint64_t lastFrameFragments() const override { return fragments_; }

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

    // The storage of a target: at `width` × `height` when given (made anew at another size),
    // else as it is (full size when there is none yet).
    GlTarget* TargetOf(const RenderTexture& rt, int width = 0, int height = 0) {
        NativeSlot& slot = rt.native();
        auto* existing = slot.owner == this ? static_cast<GlTarget*>(slot.resource.get()) : nullptr;
        if (existing && (width <= 0 || (existing->width == width && existing->height == height)))
            return existing;
        auto t = std::make_unique<GlTarget>();
        t->alive = alive_;
        t->Create(width > 0 ? width : rt.width(), height > 0 ? height : rt.height(),
                  rt.depth() > 0);
        slot.resource = std::move(t);
        slot.owner = this;
        return static_cast<GlTarget*>(slot.resource.get());
    }

    // The texture to bind for `texture`, and the scale of its texture coordinates.
    GLuint TextureName(const Texture* texture, Vector2* uvScale = nullptr) {
        if (uvScale) *uvScale = Vector2{1, 1};
        if (!texture) return white_;
        if (texture->isRenderTarget())
            return TargetOf(*static_cast<const RenderTexture*>(texture))->color;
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
            slot.resource = std::move(t);
            slot.owner = this;
            slot.version = 0;
        }
        auto* gt = static_cast<GlTexture*>(slot.resource.get());
        glBindTexture(GL_TEXTURE_2D, gt->texture);
        if (slot.version != t2->version()) {
            // The version after the one stored: only its changed rows are new.
            const bool next = slot.version != 0 && slot.version + 1 == t2->version();
            slot.version = t2->version();
            if (t2->format() == TextureFormat::Alpha8) {
                StoreCoverage(*t2, *gt, next);
            } else {
                const GlTextureImage image =
                    GlTextureImage::For(*t2, maxTextureSide_, pixelScratch_);
                gt->uvScale = image.uvScale;
                StoreGlTextureImage(image, t2->format(), expandScratch_);
            }
        }
        if (uvScale) *uvScale = gt->uvScale;
        return gt->texture;
    }

    // A glyph atlas fills from the bottom up and changes a few rows at a time: it is stored
    // only up to the rows it uses (GlTextureImage::CoverageRows), the changed rows alone while
    // they stay below the top of what is stored, and anew, taller, when they reach it.
    void StoreCoverage(const Texture2D& t, GlTexture& gt, bool next) {
        const GlTextureImage image = GlTextureImage::For(t, maxTextureSide_, pixelScratch_);
        if (image.pixels != t.data().data()) {  // padded: stored whole
            gt.uvScale = image.uvScale;
            gt.coverageRows = 0;
            StoreGlTextureImage(image, TextureFormat::Alpha8, expandScratch_);
            return;
        }
        const Texture2D::RowSpan changed = t.changedRows();
        if (next && changed.first + changed.count < gt.coverageRows) {
            StoreGlCoverageRows(t.data().data(), t.width(), changed.first, changed.count,
                                expandScratch_);
            return;
        }
        const int rows = GlTextureImage::CoverageRows(t);
        if (rows != gt.coverageRows) AllocateGlTexture(t.width(), rows);
        gt.coverageRows = rows;
        StoreGlCoverageRows(t.data().data(), t.width(), 0, rows, expandScratch_);
        // Both powers of two: the scaled coordinates are exact.
        gt.uvScale = {1, static_cast<float>(t.height()) / static_cast<float>(rows)};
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
            // Four columns of the model matrix, the material's colour, emission and lighting.
            for (int c = 0; c < 6; ++c) {
                glEnableVertexAttribArray(4 + c);
                glVertexAttribPointer(
                    4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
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

    // Opaque draws of one mesh in one drawing state (material values travel per instance)
    // become one instanced draw. A draw is brought forward to join an earlier one only past
    // opaque draws whose bounds are apart from its own: what is brought forward cannot meet
    // them at equal depth, so the depth test gives the same picture in either order.
    // Transparent draws keep their order and batch only with the same material next to them.
    void PlanBatches(const DrawItem* items, size_t count) {
        batched_.clear();
        batchSizes_.clear();
        taken_.assign(count, false);
        for (size_t i = 0; i < count; ++i) {
            if (taken_[i]) continue;
            const DrawItem& head = items[i];
            const size_t start = batched_.size();
            batched_.push_back(head);
            taken_[i] = true;
            if (head.material->transparent()) {
                for (size_t j = i + 1;
                     j < count && items[j].mesh == head.mesh && items[j].submesh == head.submesh &&
                     items[j].material == head.material;
                     ++j) {
                    batched_.push_back(items[j]);
                    taken_[j] = true;
                }
            } else {
                passed_.clear();
                for (size_t j = i + 1; j < count; ++j) {
                    if (taken_[j]) continue;
                    const DrawItem& d = items[j];
                    if (d.material->transparent() ||
                        d.material->renderQueue() != head.material->renderQueue())
                        break;
                    if (SameDrawState(head, d) && ApartFromPassed(d)) {
                        batched_.push_back(d);
                        taken_[j] = true;
                        continue;
                    }
                    if (passed_.size() == kMaxPassedDraws || d.renderer->dependsOnView()) break;
                    passed_.push_back(&d);
                }
            }
            batchSizes_.push_back(batched_.size() - start);
        }
    }

    static bool SameDrawState(const DrawItem& a, const DrawItem& b) {
        const Material& ma = *a.material;
        const Material& mb = *b.material;
        return a.mesh == b.mesh && a.submesh == b.submesh && !a.renderer->dependsOnView() &&
               !b.renderer->dependsOnView() && ma.mainTexture() == mb.mainTexture() &&
               ma.twoSided() == mb.twoSided();
    }

    bool ApartFromPassed(const DrawItem& d) const {
        const RendererDrawCache& a = d.renderer->drawCache;
        for (const DrawItem* p : passed_) {
            const RendererDrawCache& b = p->renderer->drawCache;
            bool apart = false;
            for (int axis = 0; axis < 3 && !apart; ++axis)
                apart =
                    std::fabs(a.center[axis] - b.center[axis]) > a.extents[axis] + b.extents[axis];
            if (!apart) return false;
        }
        return true;
    }

    void FillInstances(const DrawItem* items, size_t n) {
        instanceScratch_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const Material& m = *items[i].material;
            const Color c = m.color();
            const Color e = m.emissionEnabled() ? m.emissionColor() : Color::black();
            instanceScratch_[i] = {
                *items[i].model,
                {c.r, c.g, c.b, c.a},
                {e.r, e.g, e.b, m.shading() == MaterialShading::Lit ? 1.0f : 0.0f}};
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(InstanceData)),
                     instanceScratch_.data(), GL_STREAM_DRAW);
    }

    // `first`: the batch's place in its pass.
    void DrawBatch(const DrawItem* items, size_t n, size_t first) {
        const Material& m = *items[0].material;
        GlMesh* gm = MeshOf(*items[0].mesh);
        const auto& range = gm->ranges[static_cast<size_t>(
            std::min<int>(items[0].submesh, static_cast<int>(gm->ranges.size()) - 1))];
        if (range.count == 0) return;

        if (!baseInstance_) FillInstances(items, n);
        Vector2 uvScale;
        glBindTexture(GL_TEXTURE_2D, TextureName(m.mainTexture(), &uvScale));
        meshUvScale_.Set(uvScale);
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
        const void* indices =
            reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t));
        if (baseInstance_)
            glDrawElementsInstancedBaseInstance(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, indices,
                                                static_cast<GLsizei>(n),
                                                static_cast<GLuint>(first));
        else
            glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, indices,
                                    static_cast<GLsizei>(n));
    }

    GlSurface& surface_;
    std::shared_ptr<int> alive_;
    std::unique_ptr<GlTarget> screen_;
    GLuint meshProgram_ = 0, screenProgram_ = 0, white_ = 0, instanceVbo_ = 0;
    GLuint screenVao_ = 0, screenVbo_ = 0, screenIbo_ = 0;
    GLint uViewProjection_ = -1, uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1,
          uScreenSize_ = -1, uMaskWrite_ = -1;
    std::vector<MeshVertex> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
    std::vector<InstanceData> instanceScratch_;
    // A pass's draws in the order drawn, as batches of these sizes.
    std::vector<DrawItem> batched_;
    std::vector<size_t> batchSizes_;
    std::vector<bool> taken_;
    std::vector<const DrawItem*> passed_;
    ScreenDrawBatches screenBatches_;
    std::vector<uint8_t> pixelScratch_, expandScratch_;
    GLint maxTextureSide_ = 0;
    // A program's texture-coordinate scale, set only when it changes.
    struct UvScaleUniform {
        GLint location = -1;
        Vector2 value{1, 1};
        void Set(Vector2 v) {
            if (v.x == value.x && v.y == value.y) return;
            value = v;
            glUniform2f(location, v.x, v.y);
        }
    };
    UvScaleUniform meshUvScale_, screenUvScale_;
    GLuint fragmentQuery_ = 0;
    uint64_t fragments_ = 0;
    bool baseInstance_ = false;  // a draw can start at any instance of the instance buffer
    bool errorLogged_ = false;
    bool screenCleared_ = false;
    bool windowDepthStencil_ = false;
    bool readBackRequested_ = false;
    bool keepScreen_ = false;
    bool inFrame_ = false;
    bool offscreen_ = true;   // this frame draws the screen into `screen_`
    bool keptFrame_ = false;  // the last finished frame's picture is in `screen_`
    GLuint screenFbo_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateGlRenderBackend(GlSurface& surface) {
    mallopt(M_TRIM_THRESHOLD, kKeptFreeHeapBytes);
    mallopt(M_TOP_PAD, kHeapGrowthBytes);
    auto backend = std::make_unique<GlRenderBackend>(surface);
    if (!backend->Init()) {
        Log::Error("The OpenGL backend cannot start");
        return nullptr;
    }
    return backend;
}

}  // namespace engine
