// FlownParts: the three parts the player flies — main ship, sub ship, power core — by
// Id, and their evolution ranks from the saved profile. Damage, part hit points and
// drops read them. During a match they are the rig's (Player::Instance); without a rig
// (tests, menus) the current selection of DataManager.
//
// The ranks are those the rig flies (a part picked up in a match may fly above its
// saved rank, Player), else the saved ones.
//
// What must stay true: a part the profile does not hold has rank 0.
#pragma once

#include <cstdint>

namespace game {

struct FlownParts {
    int32_t Ship = 0;
    int32_t TinyShip = 0;
    int32_t PowerCore = 0;

    /// The parts flown now.
    static FlownParts Current();
    int32_t ShipRank() const;
    int32_t TinyShipRank() const;
    int32_t PowerCoreRank() const;
};

}  // namespace game
