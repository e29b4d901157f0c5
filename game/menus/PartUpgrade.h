// PartUpgrade: the rules of the upgrade tab, apart from its screen — what levelling up,
// unlocking and evolving a ship part costs and does, what choosing a part for the next
// match or as the default costs, and the attack value a card shows. The detail card
// (UpgradeItem) and the evolution dialog call these and then show the result.
//
// What must stay true:
// - Every payment goes through GameController::Purchase: with too few coins or gems it
//   shows the "OPPS!" notice and nothing about the part changes.
// - A level upgrade never passes the rank's maximum (Part::MaxLevel: 40, 60, 70); at the
//   maximum nothing is bought. Unlocking costs 100 times the level price and leaves the
//   level as it was.
// - Evolution needs the part unlocked, below rank 2 and EVOLVE_PIECES pieces; it takes
//   those pieces, raises the rank by one, costs no currency and keeps the level.
// - The first main-ship level upgrade ends the upgrade lesson (TutorialInfo.FirstUpgrade).
#pragma once

#include "game/app/GameTypes.h"

namespace game {

struct Part;
struct Profile;

struct PartUpgrade {
    /// Pieces an evolution takes (the pieces bar's full length).
    static constexpr int EVOLVE_PIECES = 40;
    /// Unlocking costs this many times the level price, in coins or in gems.
    static constexpr int UNLOCK_PRICE_FACTOR = 100;
    /// From this stored VIP rank up, choosing a part for the next match is free.
    static constexpr int FREE_SWITCH_VIP_RANK = 6;
    /// A part's first skill opens at this level.
    static constexpr int FIRST_SKILL_LEVEL = 10;

    /// What an upgrade did.
    enum class Outcome { REFUSED, LEVELLED, UNLOCKED };

    /// The kind of a record (its Type as a PartType).
    static PartType KindOf(const Part& part);
    /// The profile's part of `kind` and `id`, or null.
    static Part* Find(Profile& profile, PartType kind, int id);

    /// The coin price of the upgrade button: the table price of the next level, times
    /// UNLOCK_PRICE_FACTOR while the part is locked.
    static int CoinPrice(const Part& part);
    /// The gem price of the same: ConvertGoldToGem of the level price, times the factor while locked.
    static int GemPrice(const Part& part);
    /// Upgrades a level (unlocked part) or unlocks (locked part), paying with coins or
    /// gems; REFUSED when the payment failed or the part is at its maximum level. Counts
    /// the day's quest and the achievement of the kind and reports the analytics event.
    static Outcome Upgrade(Part& part, bool byGold);

    /// The part can be evolved now.
    static bool CanEvolve(const Part& part);
    /// Takes EVOLVE_PIECES pieces and raises the rank; false (nothing changes) when it cannot.
    static bool Evolve(Part& part);

    /// Coins to use part `id` for the next match: id × 1000 + 1000.
    static int PriceSwitch(int id) { return id * 1000 + 1000; }
    /// Gems to make part `id` the default: id³ × 10 + 10.
    static int PriceDefault(int id) { return id * id * id * 10 + 10; }
    /// Using `id` for the next match is free: VIP rank FREE_SWITCH_VIP_RANK or more, or it is the default.
    static bool IsSwitchFree(int vipRank, int idDefault, int id) {
        return vipRank >= FREE_SWITCH_VIP_RANK || idDefault == id;
    }
    /// Selects `part` for the next match (DataManager's current part of its kind).
    static void UseForNextMatch(const Part& part);
    /// Pays PriceDefault in gems and makes `part` the default of its kind and the current
    /// one; false (nothing changes) when the payment failed.
    static bool MakeDefault(const Part& part);

    /// The attack value the card shows: the power rating of the kind.
    static int AttackValue(const Part& part);
    /// Skill `skill` (0, 1, 2) is open: level FIRST_SKILL_LEVEL, rank S, rank SS.
    static bool SkillOpen(const Part& part, int skill);
};

}  // namespace game
