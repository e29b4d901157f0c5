// BoxRules: what a box, the star chest and the shop give and take, apart from how the
// dialogs show it. A box is paid for (one owned box, 20 keys, or its price) before its
// items are drawn; each item is drawn from its kind's weighted table and granted to the
// record at once. Star chest prizes are drawn when the chest is shown and granted when
// they are claimed. The shop's gift, coin packs, offers and energy refill pay through
// GameController::Purchase and change nothing when it refuses.
//
// What must stay true:
// - Every draw goes through engine::Random, so a seeded opening replays exactly.
// - A refused payment changes nothing; a taken payment is followed by the whole grant in
//   the same call, so a save after the call holds both or (before it) neither.
// - Like the other rules these change the record in place and never save; the dialog that
//   calls one saves right after it, before any animation starts.
#pragma once

#include <array>
#include <vector>

#include "game/app/GameTypes.h"
#include "game/rules/BoxItemInfo.h"

namespace game {

struct DataGame;
struct Profile;

class BoxRules {
public:
    /// Box kinds, the `typeBox` of the opening dialog.
    static constexpr int NORMAL = 0;
    static constexpr int SUPER = 1;
    static constexpr int MEGA = 2;
    /// Keys a mega box takes.
    static constexpr int KEYS_PER_MEGA = 20;
    /// Price of a normal box in coins and of a super box in gems, when none is owned.
    static constexpr int NORMAL_BOX_PRICE_COIN = 10000;
    static constexpr int SUPER_BOX_PRICE_GEM = 200;

    /// How a box was paid for, or why it was not.
    enum class Payment { OWNED, PAID, NO_KEYS, REFUSED };

    /// Items a box of `type` reveals: 3 for a normal box, 5 otherwise.
    static int ItemCount(int type) { return type == NORMAL ? 3 : 5; }
    /// Boxes of `type` owned: normal and super counts, whole mega boxes in the keys.
    static int GetNumBox(const Profile& profile, int type);
    /// One weighted draw from the table of `type`, its amount, part and highlight rolled.
    static BoxItemInfo RandomBoxItem(int type);
    /// Adds one drawn item to the profile. A piece of a part that does not exist is lost
    /// (logged) rather than credited elsewhere.
    static void ClaimItem(Profile& profile, const BoxItemInfo& info);
    /// Takes one box of `type`: an owned one (20 keys for mega) or its price through
    /// Purchase. NO_KEYS and REFUSED leave the profile as it was.
    static Payment TakeBox(int type);
    /// Takes a box and, when it was taken, draws and grants all its items. Empty when the
    /// box could not be taken (`payment` says why).
    static std::vector<BoxItemInfo> OpenBox(int type, Payment* payment = nullptr);
    /// Draws and grants the items of a box already paid for (a watched video, a gift).
    static std::vector<BoxItemInfo> OpenFreeBox(int type);

    // -- Star chest -----------------------------------------------------------------------
    /// Three distinct prizes; with `energy` at 5 or below one of them is surely ENERGY.
    static std::array<PrizeId, 3> DrawChestPrizes(int energy);
    /// Empties a full chest (true); a chest short of StarChestRequire stays as it is.
    static bool TakeStarChest(DataGame& record);
    /// Adds one prize card's value: boosters, coins, gems or energy.
    static void ClaimPrize(Profile& profile, PrizeId prize, int value);

    // -- Shop -----------------------------------------------------------------------------
    /// Gem price and coins of the three coin packs.
    static constexpr std::array<int, 3> COIN_PACK_PRICE_GEM = {100, 1000, 5000};
    static constexpr std::array<int, 3> COIN_PACK_COINS = {5000, 70000, 500000};
    /// Gems an energy refill costs.
    static constexpr int ENERGY_REFILL_PRICE_GEM = 30;  // DialogBuyEnergy::PRICE
    /// What the free gift gave, so the shop can open the box it may be.
    enum class Gift { NONE, COINS, GEMS, ENERGY, NORMAL_BOXES };
    /// Claims today's free gift once; NONE when it was claimed already.
    static Gift ClaimFreeGift(DataGame& record);
    /// Buys coin pack `index` (0–2) with gems; false (nothing changed) on shortage or a bad index.
    static bool BuyCoinPack(int index);
    /// Buys today's offer `index` once with gems; false when bought already, missing or refused.
    static bool BuyOffer(DataGame& record, int index);
    /// Fills energy to MaxEnergy for gems; false (nothing changed) on shortage.
    static bool BuyEnergy();
};

}  // namespace game
