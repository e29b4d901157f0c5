// BoxItemInfo: one result of opening a box — what it is, how many, which part for
// pieces, and whether it is a high-value roll (shown with an effect).
#pragma once

#include <cstdint>

#include "engine/core/Fields.h"
#include "game/app/GameTypes.h"

namespace game {

struct BoxItemInfo {
    game::BoxItemType BoxItemType = game::BoxItemType::BOOSMAGNET;
    int32_t Amount = 0;
    /// Part Id of piece results.
    int32_t Id = 0;
    bool IsHigh = false;

    static void Describe(engine::Fields<BoxItemInfo>& f) {
        f.Add("BoxItemType", &BoxItemInfo::BoxItemType)
            .Add("Amount", &BoxItemInfo::Amount)
            .Add("Id", &BoxItemInfo::Id)
            .Add("IsHigh", &BoxItemInfo::IsHigh);
    }
};

}  // namespace game
