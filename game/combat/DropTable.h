// DropTable: which pickup a destroyed or damaged enemy leaves behind. A roll draws an
// integer 0–99 (0–69 while the first-launch flag is set, so the tutorial never drops a
// part) and walks a fixed list of rules against the player's ship and the pickups on
// screen; the first rule that yields something ends the roll. Decide is the rule list
// on its own, without any draw or side effect; IngameObject::OnDropItem feeds it and
// makes the pickup.
//
// The last rule, which otherwise yields nothing, yields a drone pickup once a drone can
// fly (the drone system is open, one is unlocked and none is flying): the only way a
// drone comes back after the one that flew in at the match start has left.
//
// What must stay true: the rules are evaluated in their order; a part pickup (main or
// sub ship) becomes a power-up when the ship's power is below 1; at most one pickup per
// roll. A rate roll succeeds when the rate exceeds an integer drawn from 0 to 99.
#pragma once

#include <array>

namespace game {

struct DropTable {
    /// The thresholds of the draw (the last two bound the rules that any draw reaches).
    static constexpr std::array<int, 6> THRESHOLDS = {20, 50, 70, 85, 100, 101};
    /// The ship's hit-point percentage under which the first band gives a repair item.
    static constexpr float REGEN_BELOW_PERCENT = 80.0f;
    /// The power level at which the first launch's power-up band gives an aura instead.
    static constexpr int FIRST_LAUNCH_AURA_POWER = 6;

    /// What a roll yields.
    enum class Result { NOTHING, REGEN, POWER_UP, AURA, SHIP, TINY_SHIP, DRONE };

    /// Everything a roll looks at.
    struct Situation {
        /// The draw, 0–99 (0–69 on the first launch).
        int Draw = 0;
        bool IsFirstTimeOpen = false;
        float PlayerHpPercent = 100.0f;
        int PlayerPower = 0;
        /// Pickups of these kinds on screen.
        bool AuraOnScreen = false;
        bool ShipOnScreen = false;
        bool TinyShipOnScreen = false;
        bool DroneOnScreen = false;
        /// A drone pickup could be made: the drone system is open, a drone is unlocked
        /// and none is flying.
        bool DroneAvailable = false;
    };

    /// The rule list.
    static Result Decide(const Situation& s) {
        const int a = s.Draw;
        const auto part = [&s](Result r) { return s.PlayerPower < 1 ? Result::POWER_UP : r; };
        if (a < THRESHOLDS[0] && s.PlayerHpPercent < REGEN_BELOW_PERCENT) return Result::REGEN;
        if (a < THRESHOLDS[1])
            return s.IsFirstTimeOpen && s.PlayerPower >= FIRST_LAUNCH_AURA_POWER ? Result::AURA : Result::POWER_UP;
        if (a < THRESHOLDS[2]) return s.AuraOnScreen ? Result::POWER_UP : Result::AURA;
        if (a < THRESHOLDS[3] && !s.ShipOnScreen) return part(Result::SHIP);
        if (!s.TinyShipOnScreen) return part(Result::TINY_SHIP);
        if (!s.ShipOnScreen) return part(Result::SHIP);
        if (s.DroneOnScreen) return Result::POWER_UP;
        return s.DroneAvailable ? Result::DRONE : Result::NOTHING;
    }

    /// The draw of a roll: an integer 0–99, or 0–69 while `isFirstTimeOpen`.
    static int Draw(bool isFirstTimeOpen);
    /// A percent roll: true when `rate` exceeds an integer drawn from 0 to 99.
    static bool Roll(float rate);
};

}  // namespace game
