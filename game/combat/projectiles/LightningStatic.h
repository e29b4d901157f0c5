// LightningStatic: the lightning fence stretched between the first two parts of an
// enemy (the fence pods). Its edge trigger runs from part 0 to part 1; two lines drawn
// over each other in opposite directions show the current. Touching it hurts the
// player's ship by the owner's contact damage, on entering and every frame inside.
// As soon as either part is gone the fence is off for good.
//
// What must stay true: once off, both lines are hidden and the trigger stays disabled;
// a dying pod plays its crackle only while the other pod still stands.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Collider2D;
class EdgeCollider2D;
class LineRenderer;
}  // namespace engine

namespace game {

class Character;
class MainPart;

class LightningStatic : public BaseController {
public:
    engine::Ref<engine::LineRenderer> Line;
    engine::Ref<engine::LineRenderer> Line2;
    /// The fence's trigger, a two-point edge.
    engine::Ref<engine::EdgeCollider2D> EdgeTrigger;
    /// The owner whose parts 0 and 1 carry the fence.
    engine::Ref<game::Character> Enemy;
    float _textureScrollSpeed = 1.0f;
    float _textureLengthScale = 2.0f;

    /// Wires the fence to the owner's two parts (the combatant above it when none is authored).
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    /// True while both end parts stand.
    bool IsOn() const { return _on; }

private:
    game::MainPart* Pod(int index) const;
    void SwitchOff();
    void Shock(engine::Collider2D* other);
    bool _on = true;
};

}  // namespace game
