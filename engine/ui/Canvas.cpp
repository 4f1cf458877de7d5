/*
 * Fits a canvas to the screen and flattens the transform tree under it into a list of graphics and
 * a list of clips. UpdateForScreen sets scale and rect, RebuildIfNeeded collects the lists again
 * when the structure version differs from the one last built, and UpdateClips works out the mask
 * rectangles. Raycast only reads these results, so it is as current as the last pass. A canvas
 * registers with the UI system only if it is a root when enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Canvas::rectTransform() const {
    // A separate flag, since null is also a valid result: a canvas on a plain transform is not
    // cast again on each call.
    if (!rectFound_) {
        rect_ = dynamic_cast<RectTransform*>(transform());
        rectFound_ = true;
    }
    return rect_;
}

// A disabled canvas further up does not count, so a canvas below it can still be a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    if (registered_) UiSystem::Get().Register(this);  // re-sorts
}

void Canvas::Awake() {
    creationIndex_ = sequence();
}

void Canvas::OnEnable() {
    UiSystem& ui = UiSystem::Get();
    if (isRootCanvas()) {
        ui.Register(this);
        registered_ = true;
    }
    ui.MarkStructureDirty();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>()) {
        // Asks the flag and not isRootCanvas(), whose answer may have changed since OnEnable.
        if (registered_) ui->Unregister(this);
        ui->MarkStructureDirty();
    }
    registered_ = false;
    drawList_.clear();
    clips_.clear();
    // Forgets the built version, so the next RebuildIfNeeded with a non-zero version collects
    // again.
    builtVersion_ = 0;
}

void Canvas::UpdateForScreen(Vector2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    CanvasScaler* scaler = scaler_.get();
    if (!scaler || scaler->destroyRequested()) {
        scaler = GetComponent<CanvasScaler>();
        scaler_ = scaler;
    }
    float s = 1;
    if (scaler && scaler->enabled()) s = scaler->ComputeScale(screen);
    // Written so that NaN fails too, as s divides the screen size below. A screen of width 0 with
    // match 0 gives logW = -infinity, and infinity times 0 in the blend is NaN.
    if (!(s > 0)) s = 1;
    scaleFactor_ = s;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(screen / s);
    if (!(rt->localScale() == Vector3{s, s, s})) rt->SetLocalScale({s, s, s});
    if (!(rt->localRotation() == Quaternion::identity()))
        rt->SetLocalRotation(Quaternion::identity());
    rt->SetAnchoredPosition3D({screen.x * 0.5f, screen.y * 0.5f, 0});
}

void Canvas::Collect(Transform* t, int clip) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // Masks go first, so a mask also clips graphics on its own object whatever the component
    // order. Each clip is appended after its parent, which UpdateClips relies on. The index is
    // passed by value, so siblings are not affected.
    for (const auto& c : go->components()) {
        if (c->destroyRequested()) continue;
        if (auto* m = dynamic_cast<RectMask2D*>(c.get()); m && m->enabled()) {
            clips_.push_back({m, clip, {}});
            clip = static_cast<int>(clips_.size()) - 1;
        }
    }
    for (const auto& c : go->components()) {
        if (c->destroyRequested()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
            // The walk does not stop at nested canvases, so their graphics point to the canvas
            // that collected them.
            g->canvas_ = this;
            drawList_.push_back({g, clip});
        }
    }
    for (Transform* child : t->children())
        Collect(child, clip);
}

void Canvas::RebuildIfNeeded(uint64_t structureVersion) {
    if (builtVersion_ == structureVersion) return;
    builtVersion_ = structureVersion;
    drawList_.clear();
    clips_.clear();
    if (isActiveAndEnabled()) Collect(transform(), -1);
    UpdateClips();
}

// One forward pass is enough because a parent's rectangle is finished before its children need it.
// A mask spanning x 100 to 300 in a parent spanning 0 to 200 keeps 100 to 200; one spanning 300 to
// 400 would get width -100, which is raised to 0.
void Canvas::UpdateClips() {
    for (Clip& c : clips_) {
        const RectTransform* rt = c.mask->rectTransform();  // a cast: looked up once
        Rect r = rt ? rt->worldRect() : Rect{};
        if (c.parent >= 0) {
            const Rect& p = clips_[static_cast<size_t>(c.parent)].screenRect;
            float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
            float x1 = std::min(r.xMax(), p.xMax()), y1 = std::min(r.yMax(), p.yMax());
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        c.screenRect = r;
    }
}

Graphic* Canvas::Raycast(Vector2 screen) const {
    for (size_t i = drawList_.size(); i-- > 0;) {
        const DrawItem& d = drawList_[i];
        Graphic* g = d.graphic;
        if (!g->raycastTarget()) continue;
        // Testing the innermost clip covers the outer ones, as its rectangle is already cut by
        // them.
        if (d.clip >= 0) {
            const Rect& r = clips_[static_cast<size_t>(d.clip)].screenRect;
            if (screen.x < r.x || screen.x > r.xMax() || screen.y < r.y || screen.y > r.yMax())
                continue;
        }
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Vector2 local;
        if (!rt->ScreenPointToLocalPoint(screen, local)) continue;
        Rect r = rt->rect();
        if (local.x < r.x || local.x > r.xMax() || local.y < r.y || local.y > r.yMax()) continue;
        if (!g->IsRaycastLocationValid(local)) continue;
        return g;
    }
    return nullptr;
}

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float sx = screen.x / referenceResolution.x;
    float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float m = Mathf::Clamp01(matchWidthOrHeight);
            // Blending logarithms makes opposite ratios cancel: sx = 2 and sy = 0.5 at m = 0.5
            // give logs 1 and -1, blend 0 and scale 1, where a plain average would give 1.25.
            float logW = std::log2(sx), logH = std::log2(sy);
            return std::exp2(logW + (logH - logW) * m);
        }
    }
}

}  // namespace engine
