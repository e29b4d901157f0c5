// Profile: the player's currencies, owned parts, drones, boosters, cards, VIP tier and
// box counts — the PlayerProfile element of the saved record.
//
// What must stay true: a fresh profile owns main ships, sub ships and power cores 0 and
// 1 and drone 0; NumBoosters is indexed by BoosterType and CardsInfo by CardType; the
// Get*Info lookups go by Id, never by position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/record/Card.h"
#include "game/record/DroneInfo.h"
#include "game/record/Part.h"
#include "game/record/RecordFields.h"

namespace game {

struct Profile {
    static constexpr std::string_view TYPE_NAME = "Profile";
    /// Highest upgrade level of a part at rank 0 (not stored).
    static constexpr int32_t MaxLevel = 40;
    static constexpr int32_t SHIP_COUNT = 6;
    static constexpr int32_t TINY_COUNT = 6;
    static constexpr int32_t POWER_CORE_COUNT = 4;
    static constexpr int32_t DRONE_COUNT = 5;
    static constexpr int32_t BOOSTER_COUNT = 6;
    static constexpr int32_t CARD_COUNT = 7;
    static constexpr int32_t VIP_REWARD_COUNT = 7;

    /// Two-letter country code for the ranking; empty until known.
    std::string CurrentCountryCode;
    /// Packed date from which energy regeneration counts (RecordTime); 0 = not running.
    int64_t TimeEnergy = 0;
    int32_t Energy = 20;
    int32_t Coin = 500;
    int32_t Gem = 0;
    int32_t DefaultShip = 0;
    int32_t DefaultTinyShip = 0;
    int32_t DefaultPowerCore = 0;
    std::vector<Part> ShipParts = FreshParts(PartType::MAIN, SHIP_COUNT);
    std::vector<Part> TinyParts = FreshParts(PartType::SUB, TINY_COUNT);
    std::vector<Part> PowerCoreParts = FreshParts(PartType::COREPOWER, POWER_CORE_COUNT);
    std::vector<DroneInfo> ListDroneInfos = FreshDrones();
    /// Owned boosters by BoosterType.
    std::vector<int32_t> NumBoosters = std::vector<int32_t>(BOOSTER_COUNT, 0);
    /// Cards by CardType.
    std::vector<Card> CardsInfo = FreshCards();
    /// Stored VIP tier, 0 to DataTables::MAX_SHOWN_VIP − 1 (shown as tier + 1).
    int32_t VipRank = 0;
    int32_t VipPoint = 0;
    std::vector<bool> VipRewardReceiver = std::vector<bool>(VIP_REWARD_COUNT, false);
    int32_t NumKey = 0;
    int32_t NumNormalBox = 0;
    int32_t NumSuperBox = 0;

    /// The main ship whose Id is `id`, or null.
    Part* GetShipInfo(int32_t id) { return FindPart(ShipParts, id); }
    const Part* GetShipInfo(int32_t id) const { return FindPart(ShipParts, id); }
    /// The sub ship whose Id is `id`, or null.
    Part* GetTinyInfo(int32_t id) { return FindPart(TinyParts, id); }
    const Part* GetTinyInfo(int32_t id) const { return FindPart(TinyParts, id); }
    /// The power core whose Id is `id`, or null.
    Part* GetPowerCoreInfo(int32_t id) { return FindPart(PowerCoreParts, id); }
    const Part* GetPowerCoreInfo(int32_t id) const { return FindPart(PowerCoreParts, id); }

    /// `count` fresh parts of one kind, Id = index, Ids 0 and 1 owned.
    static std::vector<Part> FreshParts(PartType type, int32_t count);
    /// The fresh drones, Id = index, drone 0 owned.
    static std::vector<DroneInfo> FreshDrones();
    /// The fresh cards, Id = index, every level locked.
    static std::vector<Card> FreshCards();

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("CurrentCountryCode", self.CurrentCountryCode);
        visit("TimeEnergy", self.TimeEnergy);
        visit("Energy", self.Energy);
        visit("Coin", self.Coin);
        visit("Gem", self.Gem);
        visit("DefaultShip", self.DefaultShip);
        visit("DefaultTinyShip", self.DefaultTinyShip);
        visit("DefaultPowerCore", self.DefaultPowerCore);
        visit("ShipParts", self.ShipParts);
        visit("TinyParts", self.TinyParts);
        visit("PowerCoreParts", self.PowerCoreParts);
        visit("ListDroneInfos", self.ListDroneInfos);
        visit("NumBoosters", self.NumBoosters);
        visit("CardsInfo", self.CardsInfo);
        visit("VipRank", self.VipRank);
        visit("VipPoint", self.VipPoint);
        visit("VipRewardReceiver", self.VipRewardReceiver);
        visit("NumKey", self.NumKey);
        visit("NumNormalBox", self.NumNormalBox);
        visit("NumSuperBox", self.NumSuperBox);
    }
    bool operator==(const Profile&) const = default;

private:
    template <class Parts>
    static auto FindPart(Parts& parts, int32_t id) -> decltype(&parts[0]) {
        for (auto& p : parts)
            if (p.Id == id) return &p;
        return nullptr;
    }
};

}  // namespace game
