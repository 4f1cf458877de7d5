#pragma once
// The backend of tests and headless runs: it draws nothing, keeps a storage record for every
// target and texture it is handed, and records what each frame asked for. Pointers in the
// records stay valid as long as the objects they name.

#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

class Texture;

class NullRenderBackend : public RenderBackend {
  public:
    struct DrawRecord {
        const Renderer* renderer;
        const Mesh* mesh;
        int submesh;
        const Material* material;
        // The material as it was drawn.
        Color color;
        bool emission;
        Color emissionColor;
        const Texture* baseMap;
        int renderQueue;
    };
    struct CameraRecord {
        const Camera* camera;
        const RenderTexture* target;  // null = the screen
        int targetWidth, targetHeight;
        int renderWidth, renderHeight;  // the storage drawn into
        PixelRect viewport, scissor;
        CameraClearFlags clearFlags;
        Color clearColor;
        size_t firstDraw, drawCount;  // into FrameRecord::draws
    };
    // One item of the canvas pass (a graphic of a canvas), in drawing order.
    struct ScreenItemRecord {
        const void* source;  // what drew it (the canvas pass: the Graphic)
        const Texture* texture;
        bool clipped;
        PixelRect clip;
        size_t firstVertex, vertexCount;  // into FrameRecord::screenVertices, 3 per triangle
    };
    struct FrameRecord {
        int screenWidth = 0, screenHeight = 0;
        std::vector<CameraRecord> cameras;
        std::vector<DrawRecord> draws;
        size_t screenLists = 0;
        size_t screenCommands = 0;
        std::vector<ScreenItemRecord> screenItems;
        std::vector<ScreenVertex> screenVertices;
    };

    NullRenderBackend();
    ~NullRenderBackend() override;

    const char* name() const override { return "null"; }
    bool hasPixels() const override { return false; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void RenderCamera(const CameraPass& pass, const DrawItem* items, size_t count) override;
    void DrawScreenList(const ScreenDrawList& list, int screenWidth, int screenHeight) override;
    void EndFrame() override { ++frames_; }
    bool ReadScreenPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    const FrameRecord& lastFrame() const {
        if (screenPending_) ExpandScreenVertices();
        return frame_;
    }
    uint64_t frames() const { return frames_; }
    // Render targets and textures whose storage is alive (released with their last holder).
    int liveTargets() const { return *liveTargets_; }
    int liveTextures() const { return *liveTextures_; }

    // The draws of one camera of the last frame.
    const DrawRecord* begin(const CameraRecord& c) const {
        return frame_.draws.data() + c.firstDraw;
    }
    const DrawRecord* end(const CameraRecord& c) const { return begin(c) + c.drawCount; }
    // The last frame's record of `camera`, or null when it did not render.
    const CameraRecord* Find(const Camera* camera) const;
    // The last frame's canvas item drawn by `source`, or null when it drew nothing.
    const ScreenItemRecord* FindScreenItem(const void* source) const;
    const ScreenVertex* begin(const ScreenItemRecord& i) const {
        return lastFrame().screenVertices.data() + i.firstVertex;
    }
    const ScreenVertex* end(const ScreenItemRecord& i) const { return begin(i) + i.vertexCount; }

  private:
    // Where an item's triangles lie in the copies of the lists drawn.
    struct ScreenSource {
        size_t firstVertex, firstIndex;
    };

    void Touch(const Texture* texture, bool target);
    // Most frames are never looked at: the canvas triangles are laid out when first read.
    void ExpandScreenVertices() const;

    mutable FrameRecord frame_;
    mutable bool screenPending_ = false;
    std::vector<ScreenVertex> listVertices_;
    std::vector<uint32_t> listIndices_;
    std::vector<ScreenSource> screenSources_;
    uint64_t frames_ = 0;
    std::shared_ptr<int> liveTargets_;
    std::shared_ptr<int> liveTextures_;
};

}  // namespace engine
