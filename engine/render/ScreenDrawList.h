#pragma once
// The canvas pass: 2D triangles in screen pixels (origin at the bottom left) drawn over every
// camera of the screen, last in the frame. A ScreenPass (the UI canvas) fills one list per frame;
// the lists keep their storage, so a steady frame allocates nothing.
//
// Clip rectangles cut drawing to a pixel rectangle; masks cut it to the shape drawn between
// BeginMask() and EndMask() (stencil), until the matching PopMask(). Both nest.
//
// Geometry added between BeginItem(source) and EndItem() is one item named by its source (the
// canvas pass names each graphic), so that records and tests can tell what drew what.
//
// A pass may keep its list from one frame to the next and only rewrite the vertices of
// geometry that moved; `clearCount()` tells it whether anyone emptied the list meanwhile.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace engine {

struct ScreenVertex {
    Vector2 position;  // pixels
    Vector2 uv;
    Color32 color;
};

class ScreenDrawList {
  public:
    enum class Kind : uint8_t {
        Draw,       // colour × texture (white when null)
        MaskWrite,  // adds the shape to the mask stack (no colour)
        MaskErase,  // removes a shape that MaskWrite added
    };
    struct Command {
        Kind kind;
        const Texture* texture;  // Texture2D or RenderTexture; null = white
        uint32_t firstIndex;
        uint32_t indexCount;
        bool clipped;  // drawing is cut to `clip` (nothing at all when `clip` is empty)
        PixelRect clip;
        // Draw: where the mask stack is this deep. MaskWrite: the depth it grows from.
        // MaskErase: the depth it shrinks back to.
        int maskDepth;
    };

    // One thing's geometry: its triangles and how they were drawn.
    struct Item {
        const void* source;
        uint32_t firstIndex;
        uint32_t indexCount;
        const Texture* texture;
        bool clipped;
        PixelRect clip;
    };

    void Clear();
    // Bumped by every Clear().
    uint64_t clearCount() const { return clearCount_; }

    // A quad with corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color,
                 const Texture* texture);
    // An axis-aligned rectangle showing the whole texture.
    void AddRect(Rect pixels, Color32 color, const Texture* texture);
    // Triangles of vertices added together (indices relative to `vertices`).
    void AddTriangles(const ScreenVertex* vertices, uint32_t vertexCount, const uint32_t* indices,
                      uint32_t indexCount, const Texture* texture);

    // Overwrites vertices already added (the same shape, moved or recoloured).
    void ReplaceVertices(uint32_t first, const ScreenVertex* vertices, uint32_t count);

    void BeginItem(const void* source);
    void EndItem();

    void PushClipRect(PixelRect r);
    void PopClipRect();

    // Geometry added between BeginMask and EndMask forms the mask shape.
    void BeginMask();
    void EndMask();
    void PopMask();

    const std::vector<ScreenVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Command>& commands() const { return commands_; }
    const std::vector<Item>& items() const { return items_; }
    bool empty() const { return commands_.empty(); }

  private:
    struct MaskShape {
        uint32_t firstCommand, commandCount;
    };
    void Emit(Kind kind, const Texture* texture, uint32_t first, uint32_t count);

    std::vector<ScreenVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Command> commands_;
    std::vector<PixelRect> clips_;
    std::vector<MaskShape> masks_;
    std::vector<Item> items_;
    const void* itemSource_ = nullptr;
    uint32_t itemStart_ = 0;
    const Texture* lastTexture_ = nullptr;
    bool writingMask_ = false;
    uint32_t maskStart_ = 0;
    uint64_t clearCount_ = 0;
};

// Something drawn in the canvas pass (the UI canvas). Lower order draws first.
class ScreenPass {
  public:
    virtual ~ScreenPass() = default;
    virtual int ScreenPassOrder() const { return 0; }
    // Fills `list` for a screen of `width` × `height` pixels. The list comes cleared, unless
    // the pass keeps its list: then it holds what the pass left in it, or was cleared since.
    virtual void BuildScreenDrawList(ScreenDrawList& list, int width, int height) = 0;
    virtual bool KeepsScreenDrawList() const { return false; }
};

}  // namespace engine
