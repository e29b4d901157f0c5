// Player: the root of the player's side on the Play screen, one per match, reachable
// as Player::Instance. It assembles the ship flown from the three equipped parts — the
// main ship (MainFighter), a pair of identical sub ships at its sides and a power core —
// plus, for a while, a drone picked up during the match; it also holds the timed
// shield, the magnet booster's field and the screen clearer.
//
// Assembly (SetUpPlayer) runs after each part change: the core is set up with the main
// ship as owner; the sub ships, the core and the magnet field follow the main ship
// (FollowTheObject, the sub ships onto its TinyL / TinyR anchors); MainParts entries 1
// and 2 become the sub ships; the main guns take the saved level and rank; the ship is
// reset (pool, HUD, magnet radius, extra gun from level 10) and a drone is re-bound.
//
// What must stay true:
// - A part change keeps the percentage of hit points, not the points, and the power
//   level; a change while the pool is low never heals.
// - The parts' templates are created under this object (so hiding it on death hides
//   the whole ship, and a revive shows it again); an Id outside a template list makes
//   no change and says so in the log.
// - Instance names the live rig only: it is cleared when the rig is destroyed.
// - A main ship or sub ship that replaces one already flying (a part pickup) never flies
//   below it: it takes the higher of its own saved level and rank and those flown. The
//   saved record is not changed by this; the next match flies the saved parts again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"
#include "game/record/Part.h"

namespace engine {
class GameObject;
}

namespace game {

class Drone;
class MainFighter;
class MainPart;
class PowerCore;
class Shield;

class Player : public BaseController {
public:
    using Template = engine::Ref<engine::GameObject>;

    /// Share of the maximum a repair pickup restores, percent.
    static constexpr float REGEN_PERCENT = 20.0f;
    /// Length of super mode from an aura pickup before the SUPER_TIME cards, seconds.
    static constexpr float AURA_TIME = 6.0f;

    /// Templates of the parts, by Id.
    std::vector<Template> MainShipTemplates;
    std::vector<Template> SubShipTemplates;
    std::vector<Template> DroneTemplates;
    std::vector<Template> CoreTemplates;
    /// The rig of the current match.
    static inline engine::Ref<game::Player> Instance;
    /// The current main ship.
    engine::Ref<game::MainFighter> MainFighter;
    /// The current left and right sub ship parts.
    engine::Ref<game::MainPart> TinyL;
    engine::Ref<game::MainPart> TinyR;
    /// The current drone, or none.
    engine::Ref<game::Drone> Drone;
    /// The current power core part.
    engine::Ref<game::PowerCore> PowerCore;
    /// Ids of the parts flown.
    int32_t CurrentShip = 0;
    int32_t CurrentTinyShip = 0;
    int32_t CurrentPowerCore = 0;
    /// The main ship and sub ship as they fly (level and rank), set by each change; empty
    /// until the first. The saved part, raised to the one it replaced (header comment).
    std::optional<game::Part> ShipFlown;
    std::optional<game::Part> TinyShipFlown;
    /// The magnet booster's field (shown or hidden by the match start).
    engine::Ref<engine::GameObject> MagnetPower;
    /// The timed shield.
    engine::Ref<game::Shield> Shield;
    /// The screen-clearing wave.
    Template ClearEnemyTemplate;
    /// Where the first main ship appears, relative to this object, before it glides in.
    engine::Vector3 EntryOffset{0.0f, -3.5f, 0.0f};

    /// Sets Instance.
    void Awake() override;
    /// Clears Instance if it names this rig.
    void OnDestroy() override;

    /// Replaces the main ship by main ship `id`.
    void ChangeShip(int id);
    /// Replaces both sub ships by sub ship `id`.
    void ChangeTinyShip(int id);
    /// Replaces the power core by core `id`.
    void ChangePowercore(int id);
    /// Brings in drone `id` at the main ship, sending away the previous one.
    void AppearDrone(int id);
    /// Heals REGEN_PERCENT of the maximum, shown on the HUD.
    void ExcRegenItem();
    /// Starts super mode for AURA_TIME plus the SUPER_TIME cards; counts one use.
    void ExcAuraItem();
    /// Spawns the screen-clearing wave at the main ship.
    void ActiveClearEnemy();
    /// Binds the parts together after a change (see the header comment).
    void SetUpPlayer();

private:
    /// The template of `list` at `id`, or null (logged) outside it.
    const engine::GameObject* TemplateAt(const std::vector<Template>& list, int id, const char* what) const;
    /// Remembers the pool percentage and power level, runs `replace`, reassembles, restores both.
    template <class Replace>
    void ChangePart(Replace replace);
    /// The saved part `id` of `type`, raised to `flying` (the part it replaces) if any.
    static game::Part FlownGrade(PartType type, int id, const std::optional<game::Part>& flying);
    void ReplaceShip(const engine::GameObject* prototype, int id);
    void ReplaceTinyShips(const engine::GameObject* prototype, int id);
    void ReplacePowercore(const engine::GameObject* prototype, int id);
};

}  // namespace game
