/*
 * Records each frame's cameras, draws and canvas items in place of drawing them, and counts the
 * textures and targets that hold storage from it. BeginFrame empties the record, RenderCamera and
 * DrawScreenList append to it, and readers take ranges of it by first index and count. Canvas
 * lists are only copied while drawing; ExpandScreenVertices turns them into plain triangles when
 * lastFrame() is first asked for them.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

namespace {
// Stands for one piece of storage: the count goes up when it is made and down when it is
// destroyed. Sharing ownership of the counter lets a texture release its storage even after the
// backend is gone.
class NullStorage : public NativeResource {
  public:
    explicit NullStorage(std::shared_ptr<int> counter) : counter_(std::move(counter)) {
        ++*counter_;
    }
    ~NullStorage() override { --*counter_; }

  private:
    std::shared_ptr<int> counter_;
};
}  // namespace

NullRenderBackend::NullRenderBackend()
    : liveTargets_(std::make_shared<int>(0)), liveTextures_(std::make_shared<int>(0)) {}

NullRenderBackend::~NullRenderBackend() = default;

void NullRenderBackend::Touch(const Texture* texture, bool target) {
    if (!texture) return;
    NativeSlot& slot = texture->native();
    // Storage this backend already gave the texture is kept, so drawing it again does not count it
    // twice. A slot owned by another backend is replaced.
    if (slot.owner == this && slot.resource) return;
    slot.resource = std::make_unique<NullStorage>(target ? liveTargets_ : liveTextures_);
    slot.owner = this;
}

void NullRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    frame_.screenWidth = screenWidth;
    frame_.screenHeight = screenHeight;
    frame_.cameras.clear();
    frame_.draws.clear();
    frame_.screenLists = 0;
    frame_.screenCommands = 0;
    frame_.screenItems.clear();
    frame_.screenVertices.clear();
    listVertices_.clear();
    listIndices_.clear();
    screenSources_.clear();
    screenPending_ = false;
}

void NullRenderBackend::RenderCamera(const CameraPass& pass, const DrawItem* items, size_t count) {
    Touch(pass.target, true);
    // draws.size() is read before this camera's items are appended, so it is the index of its
    // first draw. If the first camera draws 3 items, its range is 0 to 2 and the next camera's
    // starts at 3.
    frame_.cameras.push_back({pass.camera, pass.target, pass.targetWidth, pass.targetHeight,
                              pass.renderWidth, pass.renderHeight, pass.viewport, pass.scissor,
                              pass.clearFlags, pass.clearColor, frame_.draws.size(), count});
    for (size_t i = 0; i < count; ++i) {
        const DrawItem& it = items[i];
        const Material* m = it.material;
        Texture* base = m->mainTexture();
        Touch(base, base && base->isRenderTarget());
        // Colour and emission are copied by value, so changing the material later does not alter
        // the record.
        frame_.draws.push_back({it.renderer, it.mesh, it.submesh, m, m->color(),
                                m->emissionEnabled(), m->emissionColor(), base, m->renderQueue()});
    }
}

void NullRenderBackend::DrawScreenList(const ScreenDrawList& list, int, int) {
    ++frame_.screenLists;
    frame_.screenCommands += list.commands().size();
    for (const auto& c : list.commands())
        Touch(c.texture, c.texture && c.texture->isRenderTarget());
    // Taken before the insertions below, these are the offsets at which this list's vertices and
    // indices begin in the joined copies.
    const size_t vertexBase = listVertices_.size(), indexBase = listIndices_.size();
    listVertices_.insert(listVertices_.end(), list.vertices().begin(), list.vertices().end());
    listIndices_.insert(listIndices_.end(), list.indices().begin(), list.indices().end());
    // Continues where the last recorded item ends. Items of 6 and 3 indices start at 0 and 6, and
    // the next one at 9.
    size_t firstVertex = frame_.screenItems.empty() ? 0
                                                    : frame_.screenItems.back().firstVertex +
                                                          frame_.screenItems.back().vertexCount;
    for (const auto& item : list.items()) {
        frame_.screenItems.push_back(
            {item.source, item.texture, item.clipped, item.clip, firstVertex, item.indexCount});
        screenSources_.push_back({vertexBase, indexBase + item.firstIndex});
        firstVertex += item.indexCount;
    }
    screenPending_ = !frame_.screenItems.empty();
}

void NullRenderBackend::ExpandScreenVertices() const {
    screenPending_ = false;
    auto& out = frame_.screenVertices;
    // Everything is laid out again from the first item, so a list drawn after an earlier read is
    // included without repeating the older ones.
    out.clear();
    for (size_t k = 0; k < frame_.screenItems.size(); ++k) {
        const ScreenSource& from = screenSources_[k];
        // vertexCount is the item's index count: each index becomes a vertex of its own. Indices
        // count from the start of their own list, hence the added firstVertex.
        for (size_t i = 0; i < frame_.screenItems[k].vertexCount; ++i)
            out.push_back(listVertices_[from.firstVertex + listIndices_[from.firstIndex + i]]);
    }
}

const NullRenderBackend::ScreenItemRecord* NullRenderBackend::FindScreenItem(
    const void* source) const {
    for (const auto& i : frame_.screenItems)
        if (i.source == source) return &i;
    return nullptr;
}

const NullRenderBackend::CameraRecord* NullRenderBackend::Find(const Camera* camera) const {
    for (const auto& c : frame_.cameras)
        if (c.camera == camera) return &c;
    return nullptr;
}

}  // namespace engine
