// The cards tab: buying card levels (prices, the VIP and star requirements, refusals that
// change nothing), the panel made from its template, and the buffs bought applied in a
// match — magnet reach, luck, gold, super-power time, damage and hit points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/combat/CharacterInfo.h"
#include "game/combat/player/ShipTestSupport.h"
#include "game/dialogs/DialogManager.h"
#include "game/match/pickups/Magnet.h"
#include "game/menus/CardItem.h"
#include "game/menus/CardsPanel.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "support/GameEngineFixture.h"

namespace {

using game::CardsPanel;
using game::CardType;
using Offer = game::CardsPanel::Offer;

// Stars: the first `n` missions of the stages, in order.
void GiveStars(game::DataGame& record, int n) {
    for (game::StageInfo& stage : record.ListStages)
        for (game::MissionStatus& m : stage.MissionsStatus) m.IsComplete = n-- > 0;
}

class CardsFixture : public test_support::GameEngineFixture {
protected:
    CardsFixture() {
        data().ImportData();
        record().IsFirstTimeOpen = false;
    }
    game::DataManager& data() { return game::DataManager::Instance(); }
    game::Profile& profile() { return record().PlayerProfile; }
    const game::CardInfo& Card(CardType t) { return data().CardsData.Params[static_cast<size_t>(t)]; }
};

TEST(CardPrices, GemPriceIsOneBelowSeventyFiveCoinsElseAFraction) {
    for (auto [coins, gems] : {std::pair{50, 1}, std::pair{74, 1}, std::pair{75, 1}, std::pair{150, 2},
                               std::pair{7500, 100}, std::pair{200000, 2666}})
        EXPECT_EQ(CardsPanel::GemPrice(coins), gems) << coins;
}

struct BuyCase {
    const char* name;
    int level;
    int vipRank, stars;
    bool byGold;
    Offer offer;
    bool bought;
};

class CardBuying : public CardsFixture, public ::testing::WithParamInterface<BuyCase> {};

// The shipped LUCKY card: stars 5 / 40 / 100, VIP 1 / 1 / 2 (as shown), coins 6000 / 35000 / 160000.
TEST_P(CardBuying, RequirementsDecideWhatCanBeBoughtAndHow) {
    const BuyCase& c = GetParam();
    profile().VipRank = c.vipRank;
    GiveStars(record(), c.stars);
    profile().Coin = 1000000;
    profile().Gem = 100000;
    const int coins = Card(CardType::LUCKY).PriceGold[static_cast<size_t>(c.level)];
    const float before = data().GetTotalBuffCard(CardType::LUCKY);

    EXPECT_EQ(CardsPanel::OfferOf(1, c.level), c.offer);
    EXPECT_EQ(CardsPanel::Buy(1, c.level, c.byGold), c.bought);
    EXPECT_EQ(profile().CardsInfo[1].IsUnlock[static_cast<size_t>(c.level)], c.bought);
    EXPECT_EQ(profile().Coin, 1000000 - (c.bought && c.byGold ? coins : 0));
    EXPECT_EQ(profile().Gem, 100000 - (c.bought && !c.byGold ? CardsPanel::GemPrice(coins) : 0));
    EXPECT_FLOAT_EQ(data().GetTotalBuffCard(CardType::LUCKY),
                    before + (c.bought ? Card(CardType::LUCKY).CardValues[static_cast<size_t>(c.level)] : 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardBuying,
    ::testing::Values(BuyCase{"OpenWithCoins", 0, 0, 5, true, Offer::OPEN, true},
                      BuyCase{"OpenWithGems", 1, 0, 40, false, Offer::OPEN, true},
                      BuyCase{"StarsShortRefuseCoins", 1, 0, 39, true, Offer::STARS_REQUIRED, false},
                      BuyCase{"StarsShortAllowGems", 1, 0, 39, false, Offer::STARS_REQUIRED, true},
                      BuyCase{"VipShortRefusesEvenGems", 2, 0, 200, false, Offer::VIP_REQUIRED, false},
                      BuyCase{"VipMetFromTheRankBelow", 2, 1, 200, true, Offer::OPEN, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardsFixture, ALevelIsBoughtOnceAndAFailedPaymentChangesNothing) {
    profile().Coin = 4999;  // MAGNET_POWER level 0 costs 5000
    EXPECT_FALSE(CardsPanel::Buy(0, 0, true));
    EXPECT_FALSE(profile().CardsInfo[0].IsUnlock[0]);
    EXPECT_EQ(profile().Coin, 4999);
    profile().Coin = 10000;
    EXPECT_TRUE(CardsPanel::Buy(0, 0, true));
    EXPECT_EQ(CardsPanel::OfferOf(0, 0), Offer::OWNED);
    EXPECT_FALSE(CardsPanel::Buy(0, 0, true)) << "owned already";
    EXPECT_EQ(profile().Coin, 5000);
}

// -- The panel ---------------------------------------------------------------------------------

class CardsPanelFixture : public CardsFixture {
protected:
    CardsPanelFixture() {
        screen = engine::GameObject::Create("Main");
        screen->AddComponent<engine::RectTransform>();
        screen->AddComponent<engine::Canvas>();
        dialogs = engine::InstantiateTemplate<game::DialogManager>("templates/dialogs/dialog_manager");
        game::GameController::DialogManager = dialogs;
        panel = engine::InstantiateTemplate<CardsPanel>("templates/menus/cards_panel", screen->transform());
        Frame();
    }
    ~CardsPanelFixture() override { game::GameController::DialogManager = nullptr; }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    engine::GameObject* screen = nullptr;
    game::DialogManager* dialogs = nullptr;
    CardsPanel* panel = nullptr;
};

TEST_F(CardsPanelFixture, BuyingALevelRaisesTheTotalAndMarksItOwned) {
    ASSERT_NE(panel, nullptr);
    GiveStars(record(), 60);
    profile().Coin = 100000;
    panel->Open();
    panel->SetFocusCard(static_cast<int>(CardType::SUPER_TIME));
    panel->SetInfo(1);
    EXPECT_EQ(panel->TotalValue->text, "Total: 0s") << "super-power time is in seconds";
    EXPECT_EQ(panel->ValueCard->text, "1.5s");
    ASSERT_TRUE(Shown(panel->ButtonCoin.get()));
    panel->ButtonCoin->Press();
    EXPECT_EQ(panel->TotalValue->text, "Total: 1.5s");
    EXPECT_TRUE(panel->GoPurchased->activeInHierarchy());
    EXPECT_FALSE(Shown(panel->ButtonCoin.get()));
    EXPECT_FALSE(panel->CardItems[1]->ImageLock->activeSelf());
    EXPECT_EQ(profile().Coin, 100000 - 40000);
}

TEST_F(CardsPanelFixture, RequirementNotesShowWhatIsMissing) {
    GiveStars(record(), 0);
    panel->Open();
    panel->SetFocusCard(static_cast<int>(CardType::HP_MAXIMIZED));
    // Level 0 needs 30 stars: only the gem button, with the star note.
    EXPECT_TRUE(Shown(panel->TextRequireStar.get()));
    EXPECT_EQ(panel->TextRequireStar->text, "REQUIRE 30 STAR");
    EXPECT_FALSE(Shown(panel->ButtonCoin.get()));
    EXPECT_TRUE(Shown(panel->ButtonGem.get()));
    // Level 2 needs VIP 2 (as shown): no button at all, even with every star.
    GiveStars(record(), 450);
    panel->SetInfo(2);
    EXPECT_TRUE(Shown(panel->TextRequireVip.get()));
    EXPECT_EQ(panel->TextRequireVip->text, "REQUIRE VIP 2");
    EXPECT_FALSE(Shown(panel->TextRequireStar.get()));
    EXPECT_FALSE(Shown(panel->ButtonCoin.get()));
    EXPECT_FALSE(Shown(panel->ButtonGem.get()));
}

// -- Bought buffs in a match ------------------------------------------------------------------

class CardsInPlay : public ship_test::ShipFixture {
protected:
    void SetUp() override {
        game::DataManager::Instance().ImportData();
        ShipFixture::SetUp();
        GiveStars(record(), 450);
        record().PlayerProfile.VipRank = 6;
        record().PlayerProfile.Coin = 10000000;
    }
    /// Buys every level of `type` through the cards tab's rule; the kind's total.
    float BuyAll(CardType type) {
        for (int level = 0; level < 3; ++level) EXPECT_TRUE(CardsPanel::Buy(static_cast<int>(type), level, true));
        return game::DataManager::Instance().GetTotalBuffCard(type);
    }
};

TEST_F(CardsInPlay, EveryBoughtBuffActsInTheMatch) {
    game::DataManager& data = game::DataManager::Instance();
    // The shipped totals of the three levels.
    struct Row {
        CardType type;
        float total;
    };
    for (Row row : {Row{CardType::MAGNET_POWER, 200}, Row{CardType::LUCKY, 50}, Row{CardType::GOLD_POWER, 50},
                    Row{CardType::SUPER_TIME, 5}, Row{CardType::MAIN_SHIP_DAMAGE, 30},
                    Row{CardType::SUB_SHIP_DAMAGE, 30}, Row{CardType::HP_MAXIMIZED, 50}})
        EXPECT_FLOAT_EQ(data.GetTotalBuffCard(row.type), 0.0f);

    const float mainBefore = ship()->MainParts[0]->GetDamage();
    const float subBefore = player->TinyL->GetDamage();
    const float hpBefore = ship()->MaxHearth;
    game::CharacterInfo enemy;
    enemy.DeadDropRate = 10.0f;
    const float dropBefore = enemy.GetDeadDropRate();

    EXPECT_FLOAT_EQ(BuyAll(CardType::MAGNET_POWER), 200);
    EXPECT_FLOAT_EQ(BuyAll(CardType::LUCKY), 50);
    EXPECT_FLOAT_EQ(BuyAll(CardType::GOLD_POWER), 50);
    EXPECT_FLOAT_EQ(BuyAll(CardType::SUPER_TIME), 5);
    EXPECT_FLOAT_EQ(BuyAll(CardType::MAIN_SHIP_DAMAGE), 30);
    EXPECT_FLOAT_EQ(BuyAll(CardType::SUB_SHIP_DAMAGE), 30);
    EXPECT_FLOAT_EQ(BuyAll(CardType::HP_MAXIMIZED), 50);
    Assemble(0, 0, 0);  // the next match's ship

    EXPECT_NEAR(ship()->MainParts[0]->GetDamage(), mainBefore * 1.3f, 1e-3f);
    EXPECT_NEAR(player->TinyL->GetDamage(), subBefore * 1.3f, 1e-3f);
    EXPECT_NEAR(ship()->MaxHearth, hpBefore * 1.5f, 1e-2f);
    EXPECT_FLOAT_EQ(enemy.GetDeadDropRate(), dropBefore * 1.5f);
    const auto* magnet = ship()->Magnet ? ship()->Magnet->MagnetCollider.get() : nullptr;
    ASSERT_NE(magnet, nullptr);
    EXPECT_NEAR(magnet->radius, 0.7f * 3.0f, 1e-4f) << "0.7 widened by 200 %";
    player->ExcAuraItem();
    EXPECT_NEAR(ship()->_auraTime, game::Player::AURA_TIME + 5.0f, 1e-4f);
    match().CoinColect = 100;
    record().CurrentStage = 0;
    data.CurrentModeGame = 0;
    play->ReCaculCoin();
    EXPECT_NEAR(match().CoinColect, 150.0f, 1e-3f) << "stage 1 NORMAL adds nothing, the gold cards half";
}

}  // namespace
