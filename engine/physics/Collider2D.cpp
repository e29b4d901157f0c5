#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

QV_COMPONENT(Collider2D, Behaviour) { f.Add("offset", &Collider2D::offset).Add("isTrigger", &Collider2D::isTrigger); }

Collider2D::~Collider2D() {
    // Normally OnDisable has already left the world; this covers teardown paths that skip it.
    if (_world) _world->Unregister(this, false);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider2D::OnDisable() {
    if (!_world) return;
    // The own side hears about ended contacts only if its object stays live, i.e. only
    // this collider went away (disabled or destroyed on its own).
    GameObject* go = gameObject();
    _world->Unregister(this, go->activeInHierarchy() && !go->IsDestroying());
}

void Collider2D::Sync() const {
    _shape.Clear();
    BuildShape(transform()->localToWorldMatrix(), _shape);
}

Rect Collider2D::bounds() const {
    Sync();
    if (_shape.empty()) {
        Vector3 p = transform()->position();
        return {p.x, p.y, 0.0f, 0.0f};
    }
    const Aabb& b = _shape.bounds();
    return Rect::MinMax(b.minX, b.minY, b.maxX, b.maxY);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    Sync();
    return ShapeContainsPoint(_shape, point);
}

float Collider2D::MaxScale(const Affine& m) {
    float sx = std::sqrt(m.cx.x * m.cx.x + m.cx.y * m.cx.y);
    float sy = std::sqrt(m.cy.x * m.cy.x + m.cy.y * m.cy.y);
    return std::max(sx, sy);
}

}  // namespace engine
