/*
 * Scrolls a content rect inside a viewport by dragging, inertia and elastic return. UpdateBounds
 * puts both rects in the viewport's local space, CalculateOffset uses those bounds to find the
 * correction that keeps the view covered, and SetContentPosition applies a position and notifies
 * listeners. A drag records its start and moves the content relative to it; LateUpdate measures
 * the speed meanwhile and spends it after release. The bounds are shared state, so they must be
 * refreshed before an offset is calculated.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but grows ever more slowly: a stretch of 100 in a view of 100
    // yields about 35.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), the decay of a critically damped spring. The velocity
    // is carried between calls through the reference, and dt must not be zero.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target stops on it; out equals target by then, so the velocity
    // becomes zero.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    RectTransform* c = content_.get();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    if (!c) {
        // Without content the two bounds match, so no correction arises.
        contentBounds_ = viewBounds_;
        return;
    }
    Vector3 corners[4];
    // Passing through world space takes the content's own scale and rotation into account.
    c->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        Vector2 l;
        if (!view->ScreenPointToLocalPoint({w.x, w.y}, l)) l = {w.x, w.y};
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    // Content smaller than the view counts as filling it, placed by its pivot.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // The padding goes on the side away from the pivot. Content 60 high at the top of a view from
    // -50 to 50, with pivot y 1, has its centre at 20; the excess of 40 moves that to 0, so it
    // counts as at rest.
    Vector2 excess = viewBounds_.size() - size;
    Vector2 pivot = c->pivot();
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    // Bounds as they would be after moving by delta. With the view at 0 to 100 and content at 0 to
    // 300, a delta of 20 leaves a gap on the left and returns -20. A disabled axis returns 0.
    Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    if (horizontal) {
        if (mn.x > viewBounds_.min.x)
            offset.x = viewBounds_.min.x - mn.x;
        else if (mx.x < viewBounds_.max.x)
            offset.x = viewBounds_.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < viewBounds_.max.y)
            offset.y = viewBounds_.max.y - mx.y;
        else if (mn.y > viewBounds_.min.y)
            offset.y = viewBounds_.min.y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A disabled axis keeps its current value, and a position that ends up unchanged raises no
    // event.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    UpdateBounds();
    onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Stops content that is still gliding before a drag begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    RectTransform* view = viewport();
    // dragging_ is set only once the pointer has been mapped, so OnDrag always has a valid start.
    if (!view || !view->ScreenPointToLocalPoint(e.position, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!viewport()->ScreenPointToLocalPoint(e.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so errors do not add up.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    // contentBounds_ describes the content where it is now, so the delta must be taken from the
    // current position.
    Vector2 offset = CalculateOffset(pos - content_->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        // pos has just been pulled back to the edge; this lets part of the overshoot return. An
        // offset of -20 in a view of 100 leaves the content about 9.9 past the edge.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // The velocity is kept, and LateUpdate carries it on as inertia.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    // A drag left marked as running would hold back inertia and elastic return after enabling
    // again.
    dragging_ = false;
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 n;
    for (int a = 0; a < 2; ++a) {
        float csize = a == 0 ? contentBounds_.size().x : contentBounds_.size().y;
        float vsize = a == 0 ? viewBounds_.size().x : viewBounds_.size().y;
        float cmin = a == 0 ? contentBounds_.min.x : contentBounds_.min.y;
        float vmin = a == 0 ? viewBounds_.min.x : viewBounds_.min.y;
        // 0 when the minimum edges meet, 1 when the maximum edges meet: content 300 wide starting
        // at -50 in a view from 0 to 100 gives 50 / 200 = 0.25. Content that fits has no range to
        // divide by, so it reports 0 or 1.
        float v =
            csize <= vsize + 1e-3f ? (vmin > cmin ? 1.0f : 0.0f) : (vmin - cmin) / (csize - vsize);
        (a == 0 ? n.x : n.y) = v;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    Vector2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float csize = a == 0 ? contentBounds_.size().x : contentBounds_.size().y;
        float vsize = a == 0 ? viewBounds_.size().x : viewBounds_.size().y;
        float cmin = a == 0 ? contentBounds_.min.x : contentBounds_.min.y;
        float vmin = a == 0 ? viewBounds_.min.x : viewBounds_.min.y;
        // The inverse of normalizedPosition: 0.25 with a range of 200 wants the content's minimum
        // 50 below the view's. n is not clamped, so values outside 0 to 1 scroll past the ends.
        float want = vmin - (a == 0 ? n.x : n.y) * (csize - vsize);
        (a == 0 ? pos.x : pos.y) += want - cmin;
    }
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    UpdateBounds();
    Vector2 offset = CalculateOffset({});
    if (dt > 0 && !dragging_ &&
        (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vector2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = a == 0 ? velocity_.x : velocity_.y;
            float& p = a == 0 ? pos.x : pos.y;
            float off = a == 0 ? offset.x : offset.y;
            // Decided per axis: one can spring back while the other still glides.
            if (movementType == MovementType::Elastic && off != 0) {
                p = SmoothDamp(p, p + off, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate: a
                // rate of 0.25 over half a second leaves 0.5.
                v *= std::pow(decelerationRate, dt);
                // Speeds below 1 are cut to zero, since the decay alone would keep the update
                // running for a long time.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // The bounds still describe the position before this step, so the whole step is passed as
        // the delta.
        if (movementType == MovementType::Clamped)
            pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 now = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending evens out jerky pointer movement: at a dt of 0.02 the newest speed has a weight
        // of 0.2.
        velocity_ = Vector2::Lerp(velocity_, now, dt * 10);
    }
    // Stored outside drags too, so the first frame of a drag is measured from the frame before it.
    prevPosition_ = c->anchoredPosition();
}

}  // namespace engine
