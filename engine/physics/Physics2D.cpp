/*
 * Forwards the static physics calls to whichever world is current at the moment of the call. Each
 * one fetches the world through a single helper, which logs an error when there is none, and then
 * falls back to an empty result of its own kind. No state is kept here apart from one scratch
 * buffer per thread.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// May return null, so each caller tests the result; `call` only names the failing function in the
// message.
PhysicsWorld* World(const char* call) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) Log::Error(std::string("Physics2D::") + call + ": there is no physics world (no engine running)");
    return w;
}

}  // namespace

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreLayerCollision")) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = World("GetIgnoreLayerCollision");
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (PhysicsWorld* w = World("RaycastAll")) w->RaycastAll(origin, direction, distance, layerMask, hits);
    return hits;
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                          std::vector<RaycastHit2D>& results) {
    // Cleared before the world is looked up, so that without a world the caller doesn't read hits
    // left from an earlier call.
    results.clear();
    PhysicsWorld* w = World("RaycastAll");
    return w ? w->RaycastAll(origin, direction, distance, layerMask, results) : 0;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsWorld* w = World("Raycast");
    return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsWorld* w = World("OverlapPoint");
    return w ? w->OverlapPoint(point, layerMask) : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // The first in registration order, like OverlapPoint; a thread-local buffer keeps
    // the call allocation-free once warm.
    static thread_local std::vector<Collider2D*> found;
    PhysicsWorld* w = World("OverlapCircle");
    // The count is tested first because front() on an empty vector is undefined. The world sorts
    // its results by registration serial, so the front is the earliest registered.
    if (!w || w->OverlapCircleAll(point, radius, layerMask, found) == 0) return nullptr;
    return found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> found;
    if (PhysicsWorld* w = World("OverlapCircleAll")) w->OverlapCircleAll(point, radius, layerMask, found);
    return found;
}

int Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask, std::vector<Collider2D*>& results) {
    results.clear();
    PhysicsWorld* w = World("OverlapCircleAll");
    return w ? w->OverlapCircleAll(point, radius, layerMask, results) : 0;
}

}  // namespace engine
