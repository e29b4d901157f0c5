// PoolPrewarm: fills the object pools of a match before its first frame, so that a
// steady frame of play spawns from ready instances and creates nothing. It reads the
// content the match will use — the ship and drones as they were set up, the enemy
// templates of every wave with the stage level, the bosses, the pickups and effects
// of the template controller, the rocks of every meteor shower — and plans, per pooled template, how many instances can
// be alive at once:
//   shots    = muzzles × projectiles per volley × (projectile life ÷ volley interval)
//              × shooters alive at once, with a margin;
//   effects  = the rate their cause happens × the effect's life, with a margin.
// What must stay true:
// - Planning only reads; Apply is the one step that creates instances, and it never
//   creates more than the plan (a pool that already has enough ready is left alone).
// - A template missing from the content is skipped, never a crash.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LevelController;

class PoolPrewarm {
public:
    /// Safety factor applied to every estimate.
    static constexpr float MARGIN = 1.5f;
    /// Upper bound of ready instances planned for one template.
    static constexpr int MAX_PER_TEMPLATE = 600;

    /// One pooled template and the instances it should have ready.
    struct Entry {
        const engine::GameObject* prototype = nullptr;
        int count = 0;
    };

    /// Plans for `live` combatants alive at once like `combatant` (a template or a live
    /// object) at `level`: their shots, the shots' hit effects and sub-shots, and their
    /// explosions. `player` marks the ship's side (weapons at their full volley).
    void AddCombatant(const engine::GameObject* combatant, int live, int level, bool player);
    /// Plans for every wave of `level` (mode-adjusted counts and level), bosses and meteor
    /// showers included.
    void AddLevel(const game::LevelController& level, int mode);
    /// Plans for the pickups and effects of the template controller.
    void AddPickups();
    /// Raises the plan of `prototype` to at least `count` (null is ignored).
    void Want(const engine::GameObject* prototype, int count);

    /// Instances planned in all.
    int Planned() const;
    /// Makes the planned instances ready under `parent`; returns how many it created.
    int Apply(engine::Transform* parent) const;

private:
    void AddShots(const engine::GameObject* bullet, float perSecond, int depth);
    std::vector<Entry> _plan;
    std::unordered_map<const engine::GameObject*, std::size_t> _index;
};

}  // namespace game
