#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override = default;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, like a drag in an editor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a direct child by name, or by a path of names ("Image/Img1/group"). Inactive too.
    Transform* Find(std::string_view path) const;
    // Depth-first search of every descendant by name.
    Transform* FindDeep(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    // World pose. Read in the clean case without a call: the render and physics passes read
    // hundreds of these a frame.
    Vector3 position() const {
        const Matrix4x4& m = localToWorldMatrix();
        return {m.m[3][0], m.m[3][1], m.m[3][2]};
    }
    void SetPosition(Vector3 p);
    Quaternion rotation() const {
        if (rotationDirty_) UpdateRotation();
        return worldRotation_;
    }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 lossyScale() const;
    const Matrix4x4& localToWorldMatrix() const {
        if (dirty_) UpdateWorld();
        return world_;
    }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());

    // Bumped whenever this transform or an ancestor moves (for caches in other systems).
    uint64_t worldVersion() const {
        if (dirty_) UpdateWorld();
        return version_;
    }

  protected:
    // Hooks for derived transforms (rect layout).
    virtual void OnLocalChanged() {}
    virtual void OnParentChanged() {}

  private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    // This transform's local pose or parent changed: its subtree is marked, dirty or not.
    void Moved();
    void UpdateWorld() const;
    void UpdateRotation() const;
    void DetachFromParentList();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();

    // The world matrix and the world rotation are taken apart: drawing needs only the matrix.
    mutable bool dirty_ = true;
    mutable bool rotationDirty_ = true;
    // The local matrix lasts while only an ancestor moves (a car's parts as the car drives).
    mutable bool localDirty_ = true;
    mutable Matrix4x4 local_;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable uint64_t version_ = 1;
    static inline uint64_t versionCounter_ = 1;
};

}  // namespace engine
