// The offer confirmation says what is bought in capitals, with the player's current count
// in the highlight colour — whose hex digits stay as written.
#include <gtest/gtest.h>

#include "game/dialogs/DialogConfirmPurchase.h"
#include "game/record/Profile.h"

namespace {

TEST(ConfirmPurchaseText, EachOfferKindNamesItselfWithTheCountHeld) {
    game::Profile p;
    p.NumKey = 7;
    p.GetShipInfo(1)->Piece = 12;
    p.GetTinyInfo(2)->Piece = 3;
    p.GetPowerCoreInfo(3)->Piece = 39;
    struct Case {
        game::OfferType type;
        int id;
        const char* want;
    };
    const Case cases[] = {
        {game::OfferType::SUPER_BOX, 0, "SUPER BOX"},
        {game::OfferType::KEY, 0, "MEGA BOX KEY <color=#FF8700>7/20</color>"},
        {game::OfferType::SHIP_PIECES, 1, "VIOLET WITCH SHIP PIECES <color=#FF8700>12/40</color>"},
        {game::OfferType::TINY_PIECES, 2, "BLUE BOLT SUB SHIP PIECES <color=#FF8700>3/40</color>"},
        {game::OfferType::CORE_PIECES, 3, "AQUA CORE PIECES <color=#FF8700>39/40</color>"},
    };
    for (const Case& c : cases) {
        game::OfferInfo offer;
        offer.OfferType = c.type;
        offer.Id = c.id;
        EXPECT_EQ(game::DialogConfirmPurchase::Describe(offer, p), c.want) << static_cast<int>(c.type);
    }
    // A part that does not exist reads as none held, never a crash.
    game::OfferInfo missing;
    missing.OfferType = game::OfferType::CORE_PIECES;
    missing.Id = 9;
    EXPECT_EQ(game::DialogConfirmPurchase::Describe(missing, p), " PIECES <color=#FF8700>0/40</color>");
}

}  // namespace
