// Position, rotation and scale of a GameObject, and the object hierarchy.
//
// Local values are authoritative; the world matrix is cached and recomputed lazily
// when the transform or one of its ancestors changed. Rotations about the screen
// normal are the common case: eulerAngles().z is the angle in degrees,
// counter-clockwise, 0 pointing the up axis up the screen.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Affine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    // Local values, relative to the parent.
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        MarkDirty();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = q;
        MarkDirty();
    }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        MarkDirty();
    }

    // World values.
    Vector3 position() const { return WorldMatrix().t; }
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// Scale in world space, ignoring skew; what a child "looks like" on screen.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, const Quaternion& q);

    /// The object's axes in world space (normalised).
    Vector3 up() const { return WorldMatrix().cy.normalized(); }
    Vector3 right() const { return WorldMatrix().cx.normalized(); }
    Vector3 forward() const { return WorldMatrix().cz.normalized(); }
    /// Turns the object so that its up axis points along `dir` (about z only).
    void SetUp(Vector3 dir);

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);

    Vector3 TransformPoint(Vector3 p) const { return WorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldMatrix().Inverse().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    const Affine& localToWorldMatrix() const { return WorldMatrix(); }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    /// Reparents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return _children; }
    /// Finds a descendant by a path of names separated by '/', e.g. "Body/Gun".
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

protected:
    /// Called after the parent changed; RectTransform re-lays itself out.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    const Affine& WorldMatrix() const {
        if (_dirty) Recompute();
        return _world;
    }
    void Recompute() const;
    void MarkDirty() {
        if (!_dirty) MarkDirtySlow();
    }
    void MarkDirtySlow();
    void Unlink();
    void Link(Transform* parent, int index);

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Affine _world{};
    mutable Quaternion _worldRotation{};
    mutable bool _dirty = false;
};

}  // namespace engine
