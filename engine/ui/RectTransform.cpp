/*
 * Keeps a rectangle's size and local position in step with its anchors, pivot and offsets. Setters
 * change the stored state and call Relayout, which derives the rect from the parent, passes a
 * changed rect on to the children and then writes the local position. OnLocalChanged works the
 * other way, turning a direct move into a new anchored position, and applying_ keeps the two from
 * feeding each other. Reads of the derived rect go through EnsureLayout, which lays out lazily.
 * Hit tests use a cached inverse of the world mapping.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

void RectTransform::ComputeFromParent(Vector2& size, Vector2& reference) const {
    const RectTransform* p = parentRect();
    if (!p) {
        // With no parent, or a parent that is a plain Transform, anchors have no effect and the
        // size delta is the size.
        size = sizeDelta_;
        reference = {};
        return;
    }
    // The parent's rect must be current before it is read; this climbs as far up as layouts are
    // stale.
    p->EnsureLayout();
    const Rect& pr = p->rect_;
    // Anchor points in the parent's local space. A parent from -100 to 100 with anchors 0.25 and
    // 0.75 gives -50 and 50; a size delta of -20 then makes the width 80, and a centred pivot puts
    // the reference at 0.
    Vector2 aMin{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vector2 aMax{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    Vector2 span = aMax - aMin;
    size = span + sizeDelta_;
    reference = aMin + Vector2::Scale(span, pivot_);
}

void RectTransform::SetRectInternal(Rect r) {
    // An equal rect ends the cascade: children depend on this rect, not on where it sits.
    if (r == rect_) return;
    rect_ = r;
    ++rectVersion_;
    for (Transform* c : children()) {
        if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->Relayout();
    }
}

void RectTransform::Relayout() {
    // Marked as laid out before the work starts, because children laid out by SetRectInternal call
    // EnsureLayout on this rect and would otherwise start a second Relayout.
    parentSeen_ = parent();
    laidOut_ = true;
    Vector2 size, ref;
    ComputeFromParent(size, ref);
    SetRectInternal({-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y});
    Vector3 lp = localPosition();
    Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    if (!(want == lp)) {
        // OnLocalChanged returns early while this is set, so the write is not read back as a move
        // by the user.
        applying_ = true;
        SetLocalPosition(want);
        applying_ = false;
    }
}

void RectTransform::EnsureLayout() const {
    if (laidOut_ && parentSeen_ == parent()) return;
    // Const getters can therefore change the object, its children and its local position.
    const_cast<RectTransform*>(this)->Relayout();
}

void RectTransform::OnLocalChanged() {
    if (applying_) return;
    // Marking the layout as done keeps a later EnsureLayout from running Relayout for a layout
    // that was still pending.
    parentSeen_ = parent();
    laidOut_ = true;
    Vector2 size, ref;
    ComputeFromParent(size, ref);
    SetRectInternal({-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y});
    Vector3 lp = localPosition();
    // The local position is taken as the truth here: at x 30 with the reference at 10, the
    // anchored x becomes 20.
    anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::OnParentChanged() {
    // The anchored state is kept, so the local position is what changes under the new parent.
    Relayout();
    if (Runtime::HasCurrent())
        if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>()) ui->MarkStructureDirty();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Comes before the comparison so that the early return also leaves a laid-out rect.
    EnsureLayout();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
    EnsureLayout();
    if (v == pivot_) return;
    pivot_ = v;
    Relayout();
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureLayout();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    EnsureLayout();
    if (p == anchoredPosition_) return;
    anchoredPosition_ = p;
    Relayout();
}

Vector3 RectTransform::anchoredPosition3D() const {
    EnsureLayout();
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
    EnsureLayout();
    Vector3 lp = localPosition();
    if (Vector2{p.x, p.y} == anchoredPosition_ && lp.z == p.z) return;
    anchoredPosition_ = {p.x, p.y};
    // Relayout carries the current z over, so a new z has to be written separately first.
    if (lp.z != p.z) {
        applying_ = true;
        SetLocalPosition({lp.x, lp.y, p.z});
        applying_ = false;
    }
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 s) {
    EnsureLayout();
    if (s == sizeDelta_) return;
    sizeDelta_ = s;
    Relayout();
}

Vector2 RectTransform::offsetMin() const {
    EnsureLayout();
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    EnsureLayout();
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The upper-right corner stays put. With size 100 and a centred pivot at 0, moving the minimum
    // from -50 to -30 gives size 80 and position 10, so the maximum is still 50.
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Relayout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The lower-left corner stays put: moving the maximum from 50 to 70 gives size 120 and
    // position 10, and the minimum remains -50.
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    EnsureLayout();
    int a = static_cast<int>(axis);
    const RectTransform* p = parentRect();
    float parentSize = 0;
    if (p) parentSize = a == 0 ? p->rect_.width : p->rect_.height;
    // The anchors already supply part of the size. For 150 in a parent of 200 with anchors 0.25
    // and 0.75, the delta is 150 - 200 * 0.5 = 50.
    float span = a == 0 ? (anchorMax_.x - anchorMin_.x) : (anchorMax_.y - anchorMin_.y);
    Vector2 s = sizeDelta_;
    (a == 0 ? s.x : s.y) = size - parentSize * span;
    SetSizeDelta(s);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    EnsureLayout();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchorValue = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_;
    (axis == 0 ? amin.x : amin.y) = anchorValue;
    (axis == 0 ? amax.x : amax.y) = anchorValue;
    // The fields are written directly so that a single Relayout covers anchors, size and position.
    anchorMin_ = amin;
    anchorMax_ = amax;
    (axis == 0 ? sizeDelta_.x : sizeDelta_.y) = size;
    float piv = axis == 0 ? pivot_.x : pivot_.y;
    // Inset 10, size 100 and a centred pivot give 60 from the left edge and -60 from the right.
    float pos = end ? -inset - size * (1 - piv) : inset + size * piv;
    (axis == 0 ? anchoredPosition_.x : anchoredPosition_.y) = pos;
    Relayout();
}

Rect RectTransform::rect() const {
    EnsureLayout();
    return rect_;
}

uint64_t RectTransform::rectVersion() const {
    EnsureLayout();
    return rectVersion_;
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    // Going through rect() first also settles the layout, which may move the transform, before the
    // matrix is read.
    GetLocalCorners(out);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        out[i] = m.MultiplyPoint3x4(out[i]);
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // All four corners are compared because rotation can make any of them the extreme one.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    EnsureLayout();
    uint64_t v = worldVersion();
    // The inverse is rebuilt only when the world version moves, so repeated hit tests cost a few
    // multiplications.
    if (v != inverseVersion_) {
        inverseVersion_ = v;
        // The plane's 2D mapping: x' = a x + c y + e, y' = b x + d y + f.
        const Matrix4x4& m = localToWorldMatrix();
        float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
        float det = a * d - b * c;
        // A failed inversion is cached too: later calls return false until the transform changes.
        inverseValid_ = std::fabs(det) > 1e-12f;
        if (inverseValid_) {
            float id = 1.0f / det;
            inv_[0] = d * id;
            inv_[1] = -b * id;
            inv_[2] = -c * id;
            inv_[3] = a * id;
            inv_[4] = m.m[3][0];
            inv_[5] = m.m[3][1];
        }
    }
    if (!inverseValid_) return false;
    float x = screen.x - inv_[4], y = screen.y - inv_[5];
    local = {inv_[0] * x + inv_[2] * y, inv_[1] * x + inv_[3] * y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 p;
    if (!ScreenPointToLocalPoint(screen, p)) return false;
    // rect_ can be read directly because the call above has settled the layout. Edges count as
    // inside, so a shared edge hits both neighbours.
    const Rect& r = rect_;
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace engine
