// The game-facing 2D physics calls: the layer collision matrix, ray casts and overlap
// queries, all on the current physics world (the engine's). Called with no physics
// world they report the mistake in the log and find nothing.
//
// Queries see every live collider where its transform is now (see PhysicsWorld.h).
// The vector-returning forms allocate their result; the forms taking a vector reuse
// its capacity and are the ones for per-frame use.
#pragma once

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    /// Every layer but layer 2 ("Ignore Raycast"): what queries search by default.
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << 2);
    /// Every layer.
    static constexpr int ALL_LAYERS = ~0;

    /// Makes layers `layer1` and `layer2` stop (ignore = true) or resume colliding.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// True when contacts between the two layers are ignored.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// Every collider on `layerMask` met by the ray within `distance`, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                                int layerMask = DEFAULT_RAYCAST_LAYERS);
    /// As above, into `results` (cleared first); returns the number of hits.
    static int RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                          std::vector<RaycastHit2D>& results);
    /// The nearest collider on `layerMask` met by the ray; an empty hit (false) if none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = DEFAULT_RAYCAST_LAYERS);
    /// A collider on `layerMask` containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DEFAULT_RAYCAST_LAYERS);
    /// A collider on `layerMask` touching the circle, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DEFAULT_RAYCAST_LAYERS);
    /// Every collider on `layerMask` touching the circle.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = DEFAULT_RAYCAST_LAYERS);
    /// As above, into `results` (cleared first); returns the number found.
    static int OverlapCircleAll(Vector2 point, float radius, int layerMask, std::vector<Collider2D*>& results);
};

}  // namespace engine
