// STUB — replaced by the physics module.
#pragma once
namespace engine {
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    static PhysicsWorld* Current() { return s_current; }
    void Step();
private:
    static inline PhysicsWorld* s_current = nullptr;
};
}  // namespace engine
