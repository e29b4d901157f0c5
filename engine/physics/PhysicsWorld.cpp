#include "engine/physics/PhysicsWorld.h"
namespace engine {
PhysicsWorld::PhysicsWorld() { s_current = this; }
PhysicsWorld::~PhysicsWorld() { if (s_current == this) s_current = nullptr; }
void PhysicsWorld::Step() {}
}  // namespace engine
