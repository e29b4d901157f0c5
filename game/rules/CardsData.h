// CardsData: the card table read from the resource data file "Data/CardInfo": for each
// of the seven card kinds, the buff of its three levels, what a level needs before it
// can be bought, and its coin price (the gem price is derived, DataManager::ConvertGoldToGem).
//
// What must stay true: row k describes the card whose CardType is k (seven rows), and
// each of a row's four arrays has one entry per card level (three).
#pragma once

#include <vector>

#include "engine/core/Fields.h"

namespace game {

/// One card kind.
struct CardInfo {
    /// The card's CardType value.
    int CardId = 0;
    /// Buff of each level: a percentage, or seconds for SUPER_TIME.
    std::vector<float> CardValues;
    /// Total stars needed before a level can be bought with coins.
    std::vector<int> RequireStars;
    /// VIP tier as shown to the player (stored tier + 1) needed before a level can be bought.
    std::vector<int> RequireVip;
    /// Coin price of each level.
    std::vector<int> PriceGold;

    static void Describe(engine::Fields<CardInfo>& f) {
        f.Add("CardId", &CardInfo::CardId)
            .Add("CardValues", &CardInfo::CardValues)
            .Add("RequireStars", &CardInfo::RequireStars)
            .Add("RequireVip", &CardInfo::RequireVip)
            .Add("PriceGold", &CardInfo::PriceGold);
    }
};

/// The card table, rows in CardType order.
struct CardsData {
    std::vector<CardInfo> Params;

    static void Describe(engine::Fields<CardsData>& f) { f.Add("Params", &CardsData::Params); }
};

}  // namespace game
