/*
 * Keeps the canvases and grid layouts of a runtime, updates them in both the input and the render
 * phase, and finds the graphic under a screen point. Registration changes raise a structure
 * version that canvases receive when asked to rebuild. The canvas list is sorted only when read
 * through canvases(), from the lowest sorting order to the highest.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/SystemFonts.h"

namespace engine {

UiSystem::UiSystem() {
    // Dispatch and input come with the canvas.
    Runtime::Current().System<EventSystem>();
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    return Runtime::Current().System<UiSystem>();
}

void UiSystem::OnInput(Runtime&) {
    Update();
}
void UiSystem::OnRender(Runtime&) {
    Update();
}

const std::vector<Canvas*>& UiSystem::canvases() {
    if (canvasOrderDirty_) {
        std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
            if (a->sortingOrder() != b->sortingOrder())
                return a->sortingOrder() < b->sortingOrder();
            // Equal sorting orders fall back to creation order, so the later canvas counts as the
            // upper one.
            return a->creationIndex() < b->creationIndex();
        });
        canvasOrderDirty_ = false;
    }
    return canvases_;
}

void UiSystem::Register(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    canvasOrderDirty_ = true;
    MarkStructureDirty();
}

void UiSystem::Unregister(Canvas* c) {
    // Erasing keeps the remaining order, so no new sort is needed.
    std::erase(canvases_, c);
    MarkStructureDirty();
}

void UiSystem::Register(GridLayoutGroup* g) {
    if (std::find(grids_.begin(), grids_.end(), g) == grids_.end()) grids_.push_back(g);
}

void UiSystem::Unregister(GridLayoutGroup* g) {
    std::erase(grids_, g);
}

void UiSystem::Update() {
    Vector2 screen = Screen::size();
    // Screen sizes go to the canvases first, then grids lay out, and rebuilds and clips come last
    // so they see the results. This call also sorts the list that the last loop reads directly.
    for (Canvas* c : canvases())
        c->UpdateForScreen(screen);
    for (GridLayoutGroup* g : grids_)
        g->Layout();
    for (Canvas* c : canvases_) {
        c->RebuildIfNeeded(structureVersion_);
        c->UpdateClips();
    }
}

Graphic* UiSystem::Raycast(Vector2 screen) {
    const auto& list = canvases();
    // Walks from the topmost canvas down, and the first hit hides those below.
    for (size_t i = list.size(); i-- > 0;) {
        Canvas* c = list[i];
        c->RebuildIfNeeded(structureVersion_);
        if (Graphic* g = c->Raycast(screen)) return g;
    }
    return nullptr;
}

std::shared_ptr<Font> UiSystem::defaultFont() {
    if (!defaultFont_ && !fontTried_) {
        fontTried_ = true;
        defaultFont_ = Runtime::Current().System<SystemFonts>().cjk();
    }
    return defaultFont_;
}

void UiSystem::SetDefaultFont(std::shared_ptr<Font> font) {
    defaultFont_ = std::move(font);
    // Counts as tried even for null, so passing null keeps the system font from being loaded
    // later.
    fontTried_ = true;
}

}  // namespace engine
