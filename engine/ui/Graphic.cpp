/*
 * Turns a graphic's rect and colours into a screen-space quad and signals when earlier results are
 * stale. A change of look raises the graphic's version; enabling or disabling it does so too and,
 * as for a mask, marks the UI structure dirty. Meshes are built from the current transform when
 * PopulateMesh is called.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
void MarkUiDirty() {
    // Without a runtime or a UI system there is nothing to mark, so the call does nothing.
    if (!Runtime::HasCurrent()) return;
    if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>()) ui->MarkStructureDirty();
}
}  // namespace

// Corners must follow the outline, as the triangles are 0-1-2 and 2-3-0; a second quad starts at
// base 4 and uses 4, 5, 6, 6, 7, 4.
void UiMesh::AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
        indices.push_back(base + i);
}

void Graphic::SetColor(Color c) {
    // An equal colour leaves the version alone, so caches keyed on it stay valid.
    if (c == color_) return;
    color_ = c;
    MarkVisualDirty();
}

void Graphic::SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    MarkVisualDirty();
}

RectTransform* Graphic::rectTransform() const {
    // An object's transform never changes kind, so the lookup is done once.
    if (!rectLooked_) {
        rect_ = dynamic_cast<RectTransform*>(transform());
        // Set even when the cast gives null, so a plain transform is not looked up again.
        rectLooked_ = true;
    }
    return rect_;
}

bool Graphic::IsRaycastLocationValid(Vector2) const {
    return true;
}

void Graphic::AddRectQuad(UiMesh& mesh, Rect local, Rect uv, Color c) const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    auto v = [&](float x, float y, float u, float w) {
        // Each corner is transformed by itself, so rotation and scale carry over; z is dropped.
        Vector3 p = m.MultiplyPoint3x4({x, y, 0});
        return UiVertex{{p.x, p.y}, {u, w}, c};
    };
    mesh.AddQuad(v(local.xMin(), local.yMin(), uv.xMin(), uv.yMin()),
                 v(local.xMin(), local.yMax(), uv.xMin(), uv.yMax()),
                 v(local.xMax(), local.yMax(), uv.xMax(), uv.yMax()),
                 v(local.xMax(), local.yMin(), uv.xMax(), uv.yMin()));
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    if (RectTransform* rt = rectTransform())
        AddRectQuad(mesh, rt->rect(), {0, 0, 1, 1}, drawColor());
}

void Graphic::OnEnable() {
    MarkVisualDirty();
    MarkUiDirty();
}

void Graphic::OnDisable() {
    canvas_ = nullptr;
    MarkVisualDirty();
    MarkUiDirty();
}

RectTransform* RectMask2D::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}
void RectMask2D::OnEnable() {
    MarkUiDirty();
}
void RectMask2D::OnDisable() {
    MarkUiDirty();
}

}  // namespace engine
