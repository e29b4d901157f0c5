#include "game/combat/FlownParts.h"

#include "game/combat/player/Player.h"
#include "game/match/MatchQueries.h"
#include "game/record/DataGame.h"
#include "game/record/Part.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

// A lookup that finds nothing arrives as null and counts as rank 0, so callers compare ranks
// without a check.
int32_t RankOf(const Part* part) { return part ? part->Rank : 0; }

const Profile& TheProfile() { return DataManager::Instance().Record().PlayerProfile; }

}  // namespace

FlownParts FlownParts::Current() {
    if (const game::Player* player = MatchQueries::Player())
        return {player->CurrentShip, player->CurrentTinyShip, player->CurrentPowerCore};
    const DataManager& data = DataManager::Instance();
    return {data.CurrentShip, data.CurrentTinyShip, data.CurrentPowerCore};
}

// The rig's part as it flies when it flies that Id (a picked-up part may fly above its saved rank).
int32_t FlownParts::ShipRank() const {
    const game::Player* player = MatchQueries::Player();
    if (player && player->ShipFlown && player->ShipFlown->Id == Ship) return player->ShipFlown->Rank;
    return RankOf(TheProfile().GetShipInfo(Ship));
}
int32_t FlownParts::TinyShipRank() const {
    const game::Player* player = MatchQueries::Player();
    if (player && player->TinyShipFlown && player->TinyShipFlown->Id == TinyShip) return player->TinyShipFlown->Rank;
    return RankOf(TheProfile().GetTinyInfo(TinyShip));
}
int32_t FlownParts::PowerCoreRank() const { return RankOf(TheProfile().GetPowerCoreInfo(PowerCore)); }

}  // namespace game
