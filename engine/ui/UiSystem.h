#pragma once
// The UI's frame work: before pointer dispatch and again before rendering it sizes every
// root canvas to the screen, runs the layout groups, and rebuilds the draw lists when the
// hierarchy under a canvas changed. It also owns the default font.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class Canvas;
class Font;
class Graphic;
class GridLayoutGroup;

class UiSystem : public RuntimeSystem {
  public:
    UiSystem();
    ~UiSystem() override;

    // Creates the UI, event and input systems on first use. Do not call it for the first
    // time from inside another system's frame phase.
    static UiSystem& Get();

    int Order() const override { return -100; }
    void OnInput(Runtime& rt) override;
    void OnRender(Runtime& rt) override;

    // Sizes canvases, lays out and rebuilds draw lists now.
    void Update();
    // Topmost raycast target under a screen point, over all canvases.
    Graphic* Raycast(Vector2 screen);

    void MarkStructureDirty() { ++structureVersion_; }
    uint64_t structureVersion() const { return structureVersion_; }

    // Root canvases, in draw order (lowest sorting order first).
    const std::vector<Canvas*>& canvases();
    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void Register(GridLayoutGroup* g);
    void Unregister(GridLayoutGroup* g);

    // The system's CJK font, loaded on first use; null (with one error line) when missing.
    std::shared_ptr<Font> defaultFont();
    void SetDefaultFont(std::shared_ptr<Font> font);

  private:
    std::vector<Canvas*> canvases_;
    std::vector<GridLayoutGroup*> grids_;
    bool canvasOrderDirty_ = true;
    uint64_t structureVersion_ = 1;
    std::shared_ptr<Font> defaultFont_;
    bool fontTried_ = false;
};

}  // namespace engine
