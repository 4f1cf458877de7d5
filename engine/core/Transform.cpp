/*
 * Keeps a tree of poses: the local position, rotation and scale are stored, and the world matrix
 * and world rotation are worked out when read. World setters turn their values into local ones
 * through the parent, and pose changes go through Moved(), which marks the subtree stale. A read
 * refreshes the ancestors first, so a clean node has clean ancestors, and MarkDirty() relies on
 * that to stop early. A transform without a parent sits in its scene's roots, so parent_ and the
 * list that holds the node must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// The product of two transforms' matrices (bottom rows 0 0 0 1), summed in the order of the
// full product so that the result is the same to the bit, without its multiplications by
// the constant row. A column at a time in SSE2 (x86-64's baseline): the same multiplications
// and additions in the same order as one element at a time, so the same bits; the moving
// car's parts and the driver's bones take one each a frame.
Matrix4x4 AffineProduct(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 res;
#if defined(__SSE2__)
    const __m128 a0 = _mm_loadu_ps(a.m[0]), a1 = _mm_loadu_ps(a.m[1]), a2 = _mm_loadu_ps(a.m[2]);
    for (int c = 0; c < 4; ++c) {
        // Starting from zero, as the scalar loop does, matters for the sign of zero: 0 + -0 gives
        // +0, where the bare product would stay -0.
        __m128 s = _mm_setzero_ps();
        s = _mm_add_ps(s, _mm_mul_ps(a0, _mm_set1_ps(b.m[c][0])));
        s = _mm_add_ps(s, _mm_mul_ps(a1, _mm_set1_ps(b.m[c][1])));
        s = _mm_add_ps(s, _mm_mul_ps(a2, _mm_set1_ps(b.m[c][2])));
        // Only the last column takes a's translation, since b's bottom row is 0 0 0 1. With a
        // moving by (10, 0, 0) and b by (1, 2, 3), it comes to (11, 2, 3).
        if (c == 3) s = _mm_add_ps(s, _mm_loadu_ps(a.m[3]));
        _mm_storeu_ps(res.m[c], s);
        res.m[c][3] = 0;
    }
#else
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            float s = 0;
            s += a.m[0][r] * b.m[c][0];
            s += a.m[1][r] * b.m[c][1];
            s += a.m[2][r] * b.m[c][2];
            if (c == 3) s += a.m[3][r];
            res.m[c][r] = s;
        }
        res.m[c][3] = 0;
    }
#endif
    res.m[3][3] = 1;
    return res;
}

}  // namespace

void Transform::MarkDirty() {
    // A node with both out of date has its whole subtree out of date already: taking either
    // of a child's takes its parent's first.
    if (dirty_ && rotationDirty_) return;
    dirty_ = rotationDirty_ = true;
    // The counter is shared by all transforms, so a number given here is not given again and a
    // cache may compare versions for equality alone.
    version_ = ++versionCounter_;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::Moved() {
    localDirty_ = true;
    dirty_ = rotationDirty_ = false;  // force the walk to mark the subtree
    MarkDirty();
}

void Transform::UpdateWorld() const {
    if (localDirty_) {
        local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localDirty_ = false;
    }
    // The parent's getter refreshes the parent first if it is stale, so this climbs as far as the
    // nearest clean ancestor.
    world_ = parent_ ? AffineProduct(parent_->localToWorldMatrix(), local_) : local_;
    dirty_ = false;
}

void Transform::UpdateRotation() const {
    // Normalizing at each level keeps rounding errors from growing down a long chain.
    worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
    rotationDirty_ = false;
}

// Multiplies the scales axis by axis and ignores the rotations between them. Parent (2, 1, 1) and
// child (3, 1, 1) give (6, 1, 1), though a child turned a quarter about z really has its x axis
// stretched by 3.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    // Moved() comes before the hook, so that an override reading the world pose gets the new one.
    Moved();
    OnLocalChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Moved();
    OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
    OnLocalChanged();
}

// Sets both parts with one walk of the subtree and one hook call, where two separate setters would
// take two of each.
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = q.normalized();
    Moved();
    OnLocalChanged();
}

void Transform::SetPosition(Vector3 p) {
    if (parent_)
        SetLocalPosition(parent_->InverseTransformPoint(p));
    else
        SetLocalPosition(p);
}

void Transform::SetRotation(Quaternion q) {
    if (parent_)
        SetLocalRotation(Quaternion::Inverse(parent_->rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p),
                                    Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Exact for rotation and uniform scale; non-uniform scale goes through the inverse matrix.
    Vector3 s = lossyScale();
    // The comparison is exact, so scales that differ by a rounding error take the matrix path;
    // zero is kept out because of the division. At (10, 0, 0) with scale 2 and no rotation, the
    // point (14, 0, 0) becomes (2, 0, 0).
    if (s.x == s.y && s.y == s.z && s.x != 0) {
        return (Quaternion::Inverse(rotation()) * (p - position())) / s.x;
    }
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(Vector3 d, Space space) {
    // Only the rotation is applied, so a step along the transform's own axes is still measured in
    // world units, whatever the scale.
    if (space == Space::Self) d = TransformDirection(d);
    SetPosition(position() + d);
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point, then turns the transform by the same q. Half a turn about
    // y around (1, 0, 0) takes (2, 0, 0) to the origin.
    Vector3 p = point + q * (position() - point);
    SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // Nearer than a millionth of a unit there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes the first child of a matching name at each level and does not go back: if two children are
// called A and only the second has a B, "A/B" finds nothing. An empty path gives null; one
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// Looks at all direct children before going deeper, so a direct child wins over a deeper match
// under an earlier sibling.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject()->name() == name) return c;
    }
    for (Transform* c : children_) {
        if (Transform* r = c->FindDeep(name)) return r;
    }
    return nullptr;
}

// The list is chosen by the current parent, so callers must use it before parent_ changes. A
// transform without a parent needs a game object that is in a scene.
static std::vector<Transform*>& SiblingList(Transform* t) {
    if (t->parent()) return const_cast<std::vector<Transform*>&>(t->parent()->children());
    return t->gameObject()->scene()->roots;
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList(const_cast<Transform*>(this));
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList(this);
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C.
    // SetAsLastSibling() passes one too many and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    OnParentChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList(this).size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParentList() {
    auto& list = SiblingList(this);
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf() counts the transform itself, so parenting to itself is refused here too.
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    if (worldPositionStays) {
        // The world pose must be read while the old parent is still linked.
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    DetachFromParentList();
    parent_ = parent;
    GameObject* go = gameObject();
    if (parent) {
        parent->children_.push_back(this);
        go->MoveToScene(parent->gameObject()->scene());
    } else {
        go->scene()->roots.push_back(this);
    }
    Moved();
    if (worldPositionStays) {
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes 3; an axis the parent flattens to 0
        // keeps its world value undivided.
        Vector3 ls{ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                   ps.z != 0 ? ws.z / ps.z : ws.z};
        // Written without Moved(), because the call below marks the subtree and rebuilds the local
        // matrix with this scale too.
        localScale_ = ls;
        SetPositionAndRotation(wp, wr);
    }
    OnParentChanged();
    Runtime::Current().RefreshActive(go);
}

}  // namespace engine
