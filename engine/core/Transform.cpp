#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::MarkDirtySlow() {
    // Invariant: a dirty transform has only dirty descendants, so the walk stops early.
    _dirty = true;
    for (Transform* c : _children) {
        if (!c->_dirty) c->MarkDirtySlow();
    }
}

void Transform::Recompute() const {
    Affine local = Affine::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        _world = _parent->WorldMatrix() * local;
        _worldRotation = _parent->rotation() * _localRotation;
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

Quaternion Transform::rotation() const {
    if (_dirty) Recompute();
    return _worldRotation;
}

void Transform::SetPosition(Vector3 p) {
    if (_parent) {
        _localPosition = _parent->WorldMatrix().Inverse().MultiplyPoint(p);
    } else {
        _localPosition = p;
    }
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    _localRotation = _parent ? (Quaternion::Inverse(_parent->rotation()) * q).normalized() : q;
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::lossyScale() const {
    const Affine& w = WorldMatrix();
    // Undo the rotation, then read the diagonal.
    Quaternion inv = Quaternion::Inverse(rotation());
    Vector3 x = inv * w.cx, y = inv * w.cy, z = inv * w.cz;
    return {x.x, y.y, z.z};
}

void Transform::SetUp(Vector3 dir) {
    Vector2 d{dir.x, dir.y};
    if (d.sqrMagnitude() < 1e-12f) return;
    float angle = Vector2::SignedAngle(Vector2::up, d);
    SetRotation(Quaternion::AroundZ(angle));
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) delta = rotation() * delta;
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion r = Quaternion::Euler(euler);
    if (space == Space::Self) {
        SetLocalRotation((_localRotation * r).normalized());
    } else {
        SetRotation((r * rotation()).normalized());
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->_children) {
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) {
        World* w = gameObject()->world();
        if (!w) return 0;
        const auto& roots = w->roots();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;  // root order is creation order
    auto& v = _parent->_children;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end()) return;
    v.erase(it);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

void Transform::Unlink() {
    if (!_parent) return;
    auto& v = _parent->_children;
    v.erase(std::find(v.begin(), v.end(), this));
    _parent = nullptr;
}

void Transform::Link(Transform* parent, int index) {
    _parent = parent;
    if (parent) {
        auto& v = parent->_children;
        if (index < 0 || index > static_cast<int>(v.size())) index = static_cast<int>(v.size());
        v.insert(v.begin() + index, this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    Vector3 wp{}, ws{};
    Quaternion wr{};
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    Transform* old = _parent;
    Unlink();
    Link(parent, -1);
    if (worldPositionStays) {
        if (parent) {
            Vector3 ps = parent->lossyScale();
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            _localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        } else {
            _localScale = ws;
        }
        _dirty = false;  // force the full propagation below
        MarkDirtySlow();
        SetRotation(wr);
        SetPosition(wp);
    } else {
        _dirty = false;
        MarkDirtySlow();
    }
    if (World* w = go->world()) w->ParentChanged(go, old);
    OnParentChanged();
}

void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

}  // namespace engine
