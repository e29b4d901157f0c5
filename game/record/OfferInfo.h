// OfferInfo: one of today's three gem-priced shop offers as stored in the record.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/app/GameTypes.h"
#include "game/record/RecordFields.h"

namespace game {

struct OfferInfo {
    static constexpr std::string_view TYPE_NAME = "OfferInfo";

    game::OfferType OfferType = game::OfferType::SUPER_BOX;
    /// Amount.
    int32_t Value = 0;
    /// Part Id of piece offers.
    int32_t Id = 0;
    /// Price in gems.
    int32_t Price = 0;
    bool IsPurchased = false;

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("OfferType", self.OfferType);
        visit("Value", self.Value);
        visit("Id", self.Id);
        visit("Price", self.Price);
        visit("IsPurchased", self.IsPurchased);
    }
    bool operator==(const OfferInfo&) const = default;
};

}  // namespace game
