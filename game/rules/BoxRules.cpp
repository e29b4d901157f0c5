#include "game/rules/BoxRules.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/app/GameController.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/rules/BoxDropRates.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

constexpr int BOOSTER_KINDS = 6;
constexpr int LOW_ENERGY = 5;

void RollNormal(BoxItemInfo& info) {
    if (info.BoxItemType == BoxItemType::BONUS_GEM) {
        const int d = engine::Random::Range(0, 5);
        info.Amount = d <= 3 ? 10 : 10 * engine::Random::Range(2, 6);
        info.IsHigh = info.Amount >= 40;
    } else if (info.BoxItemType == BoxItemType::BONUS_COIN) {
        const int d = engine::Random::Range(0, 5);
        info.Amount = 1000 * (d <= 3 ? engine::Random::Range(1, 4) : engine::Random::Range(4, 11));
        info.IsHigh = info.Amount >= 8000;
    }
}

void RollSuper(BoxItemInfo& info) {
    const int kind = static_cast<int>(info.BoxItemType);
    if (info.BoxItemType == BoxItemType::BONUS_GEM) {
        info.Amount = 10 * engine::Random::Range(5, 31);
        info.IsHigh = info.Amount >= 250;
    } else if (info.BoxItemType == BoxItemType::BONUS_COIN) {
        info.Amount = 1000 * engine::Random::Range(10, 101);
        info.IsHigh = info.Amount >= 80000;
    } else if (kind <= 3) {
        info.Amount = 3;
    } else if (info.BoxItemType == BoxItemType::KEY) {
        info.IsHigh = true;
    } else {  // shield, clearer and the pieces
        info.Amount = engine::Random::Range(2, 5);
        info.IsHigh = info.Amount == 4;
    }
}

void RollMega(BoxItemInfo& info) {
    if (info.BoxItemType == BoxItemType::BONUS_GEM) {
        info.Amount = 10 * engine::Random::Range(5, 31);
        info.IsHigh = info.Amount >= 250;
    } else if (info.BoxItemType == BoxItemType::BONUS_COIN) {
        info.Amount = 1000 * engine::Random::Range(100, 401);
        info.IsHigh = info.Amount >= 300000;
    } else {
        info.Amount = 20;
    }
}

}  // namespace

int BoxRules::GetNumBox(const Profile& profile, int type) {
    if (type == SUPER) return profile.NumSuperBox;
    if (type == MEGA) return profile.NumKey / KEYS_PER_MEGA;
    return profile.NumNormalBox;
}

BoxItemInfo BoxRules::RandomBoxItem(int type) {
    BoxItemInfo info;
    info.BoxItemType = static_cast<BoxItemType>(DataManager::RandomId(BoxDropRates::List(type)));
    info.Amount = 1;
    if (type == SUPER)
        RollSuper(info);
    else if (type == MEGA)
        RollMega(info);
    else
        RollNormal(info);
    if (info.BoxItemType == BoxItemType::SHIP_PIECES || info.BoxItemType == BoxItemType::TINYSHIP_PIECES)
        info.Id = engine::Random::Range(0, 6);
    else if (info.BoxItemType == BoxItemType::POWERCORE_PIECES)
        info.Id = engine::Random::Range(0, 4);
    return info;
}

void BoxRules::ClaimItem(Profile& profile, const BoxItemInfo& info) {
    const int kind = static_cast<int>(info.BoxItemType);
    if (kind >= 0 && kind < BOOSTER_KINDS) {
        if (profile.NumBoosters.size() < static_cast<size_t>(BOOSTER_KINDS))
            profile.NumBoosters.resize(BOOSTER_KINDS, 0);
        Currency::Add(profile.NumBoosters[static_cast<size_t>(kind)], info.Amount);
        return;
    }
    Part* part = nullptr;
    switch (info.BoxItemType) {
        case BoxItemType::BONUS_COIN:
            Currency::Add(profile.Coin, info.Amount);
            return;
        case BoxItemType::BONUS_GEM:
            Currency::Add(profile.Gem, info.Amount);
            return;
        case BoxItemType::KEY:
            Currency::Add(profile.NumKey, info.Amount);
            return;
        case BoxItemType::SHIP_PIECES:
            part = profile.GetShipInfo(info.Id);
            break;
        case BoxItemType::TINYSHIP_PIECES:
            part = profile.GetTinyInfo(info.Id);
            break;
        case BoxItemType::POWERCORE_PIECES:
            part = profile.GetPowerCoreInfo(info.Id);
            break;
        default:
            break;
    }
    if (part) {
        Currency::Add(part->Piece, info.Amount);
    } else {
        engine::Log::Error("BoxRules.ClaimItem: no part for item kind " + std::to_string(kind) + " id " +
                           std::to_string(info.Id) + "; the item is not credited");
    }
}

BoxRules::Payment BoxRules::TakeBox(int type) {
    Profile& profile = DataManager::Instance().Record().PlayerProfile;
    if (GetNumBox(profile, type) > 0) {
        if (type == MEGA)
            profile.NumKey -= KEYS_PER_MEGA;
        else if (type == SUPER)
            --profile.NumSuperBox;
        else
            --profile.NumNormalBox;
        return Payment::OWNED;
    }
    if (type == MEGA) return Payment::NO_KEYS;
    const bool paid = type == SUPER ? GameController::Purchase(false, SUPER_BOX_PRICE_GEM)
                                    : GameController::Purchase(true, NORMAL_BOX_PRICE_COIN);
    return paid ? Payment::PAID : Payment::REFUSED;
}

std::vector<BoxItemInfo> BoxRules::OpenBox(int type, Payment* payment) {
    const Payment taken = TakeBox(type);
    if (payment) *payment = taken;
    if (taken == Payment::NO_KEYS || taken == Payment::REFUSED) return {};
    return OpenFreeBox(type);
}

std::vector<BoxItemInfo> BoxRules::OpenFreeBox(int type) {
    Profile& profile = DataManager::Instance().Record().PlayerProfile;
    std::vector<BoxItemInfo> items;
    items.reserve(static_cast<size_t>(ItemCount(type)));
    for (int i = 0; i < ItemCount(type); ++i) {
        items.push_back(RandomBoxItem(type));
        ClaimItem(profile, items.back());
    }
    return items;
}

std::array<PrizeId, 3> BoxRules::DrawChestPrizes(int energy) {
    const std::vector<int> ids = DataManager::RandomNumbers(3, static_cast<int>(PrizeId::SIZE));
    std::array<PrizeId, 3> prizes{};
    for (size_t i = 0; i < prizes.size(); ++i) prizes[i] = static_cast<PrizeId>(ids[i]);
    const bool hasEnergy = std::find(prizes.begin(), prizes.end(), PrizeId::ENERGY) != prizes.end();
    if (energy <= LOW_ENERGY && !hasEnergy) prizes[static_cast<size_t>(engine::Random::Range(0, 3))] = PrizeId::ENERGY;
    return prizes;
}

bool BoxRules::TakeStarChest(DataGame& record) {
    if (record.StarColect < DataManager::Instance().StarChestRequire()) return false;
    record.StarColect = 0;
    return true;
}

void BoxRules::ClaimPrize(Profile& profile, PrizeId prize, int value) {
    const int id = static_cast<int>(prize);
    if (id >= 0 && id < BOOSTER_KINDS) {
        if (profile.NumBoosters.size() < static_cast<size_t>(BOOSTER_KINDS))
            profile.NumBoosters.resize(BOOSTER_KINDS, 0);
        Currency::Add(profile.NumBoosters[static_cast<size_t>(id)], value);
    } else if (prize >= PrizeId::BONUS_COIN1 && prize <= PrizeId::BONUS_COIN4) {
        Currency::Add(profile.Coin, value);
    } else if (prize == PrizeId::BONUS_GEM1 || prize == PrizeId::BONUS_GEM2) {
        Currency::Add(profile.Gem, value);
    } else if (prize == PrizeId::ENERGY) {
        Currency::Add(profile.Energy, value);
    }
}

BoxRules::Gift BoxRules::ClaimFreeGift(DataGame& record) {
    if (record.IsClaimedGiftDaily) return Gift::NONE;
    record.IsClaimedGiftDaily = true;
    Profile& profile = record.PlayerProfile;
    switch (record.DailyGiftId) {
        case 0:
            Currency::Add(profile.Coin, record.DailyGiftValue);
            return Gift::COINS;
        case 1:
            Currency::Add(profile.Gem, record.DailyGiftValue);
            return Gift::GEMS;
        case 2:
            Currency::Add(profile.Energy, record.DailyGiftValue);
            return Gift::ENERGY;
        default:
            Currency::Add(profile.NumNormalBox, record.DailyGiftValue);
            return Gift::NORMAL_BOXES;
    }
}

bool BoxRules::BuyCoinPack(int index) {
    if (index < 0 || index >= static_cast<int>(COIN_PACK_PRICE_GEM.size())) return false;
    const size_t i = static_cast<size_t>(index);
    if (!GameController::Purchase(false, COIN_PACK_PRICE_GEM[i])) return false;
    Currency::Add(DataManager::Instance().Record().PlayerProfile.Coin, COIN_PACK_COINS[i]);
    return true;
}

bool BoxRules::BuyOffer(DataGame& record, int index) {
    if (!record.OfferInfos || index < 0 || index >= static_cast<int>(record.OfferInfos->size())) return false;
    OfferInfo& offer = (*record.OfferInfos)[static_cast<size_t>(index)];
    if (offer.IsPurchased || offer.Value <= 0) return false;
    Profile& profile = record.PlayerProfile;
    // Check the part before paying, so an offer naming a part that does not exist is refused
    // rather than paid for and lost.
    Part* part = nullptr;
    if (offer.OfferType == OfferType::SHIP_PIECES) part = profile.GetShipInfo(offer.Id);
    if (offer.OfferType == OfferType::TINY_PIECES) part = profile.GetTinyInfo(offer.Id);
    if (offer.OfferType == OfferType::CORE_PIECES) part = profile.GetPowerCoreInfo(offer.Id);
    const bool isPiece = offer.OfferType != OfferType::SUPER_BOX && offer.OfferType != OfferType::KEY;
    if (isPiece && !part) {
        engine::Log::Error("BoxRules.BuyOffer: offer " + std::to_string(index) + " names no part; refused");
        return false;
    }
    if (!GameController::Purchase(false, offer.Price)) return false;
    offer.IsPurchased = true;
    if (offer.OfferType == OfferType::SUPER_BOX)
        Currency::Add(profile.NumSuperBox, offer.Value);
    else if (offer.OfferType == OfferType::KEY)
        Currency::Add(profile.NumKey, offer.Value);
    else
        Currency::Add(part->Piece, offer.Value);
    return true;
}

bool BoxRules::BuyEnergy() {
    if (!GameController::Purchase(false, ENERGY_REFILL_PRICE_GEM)) return false;
    DataManager& dm = DataManager::Instance();
    dm.Record().PlayerProfile.Energy = std::max(dm.Record().PlayerProfile.Energy, dm.MaxEnergy());
    return true;
}

}  // namespace game
