// The upgrade tab: what upgrading, unlocking and evolving a part costs and does (prices
// from the shipped tables, refusals that change nothing, the maximum level of each rank,
// the pieces an evolution takes), the upgrade lesson, and the panel itself made from its
// template: the detail card's buttons, the free part choice from VIP rank 6 and a default
// change through its dialog.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogEvolution.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNewDevice.h"
#include "game/dialogs/DialogReplacePlane.h"
#include "game/dialogs/TutorialController.h"
#include "game/menus/PartUpgrade.h"
#include "game/menus/SelectPart.h"
#include "game/menus/UpgradeItem.h"
#include "game/menus/UpgradePanel.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"
#include "game/widgets/Tab.h"
#include "support/GameEngineFixture.h"

namespace {

using game::PartType;
using game::PartUpgrade;
using Outcome = game::PartUpgrade::Outcome;

class UpgradeFixture : public test_support::GameEngineFixture {
protected:
    UpgradeFixture() {
        data().ImportData();
        record().IsFirstTimeOpen = false;
        game::AnalyticsController::Instance().Clear();
    }
    ~UpgradeFixture() override { game::AnalyticsController::Instance().Clear(); }

    game::DataManager& data() { return game::DataManager::Instance(); }
    game::Profile& profile() { return record().PlayerProfile; }
    game::Part& PartOf(PartType kind, int id) { return *PartUpgrade::Find(profile(), kind, id); }
    /// The table price of the next level of `part`.
    int LevelPrice(const game::Part& part) {
        switch (PartUpgrade::KindOf(part)) {
            case PartType::MAIN:
                return data().GetUpgradePriceShip(part.Id, part.Level);
            case PartType::SUB:
                return data().GetUpgradePriceTinyShip(part.Id, part.Level);
            default:
                return data().GetUpgradePricePowercore(part.Id, part.Level);
        }
    }
};

// -- Prices and payments ----------------------------------------------------------------

struct UpgradeCase {
    const char* name;
    PartType kind;
    int id;
    bool unlocked;
    int level, rank;
    bool byGold;
    bool canPay;  // the purse holds the price (else one short of it)
    Outcome outcome;
    int levelAfter;
};
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }

class UpgradePayment : public UpgradeFixture, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradePayment, PaysTheTablePriceOrChangesNothing) {
    const UpgradeCase& c = GetParam();
    game::Part& part = PartOf(c.kind, c.id);
    part.IsUnlock = c.unlocked;
    part.Level = c.level;
    part.Rank = c.rank;
    const int levelPrice = LevelPrice(part);
    const int factor = c.unlocked ? 1 : PartUpgrade::UNLOCK_PRICE_FACTOR;
    const int price = (c.byGold ? levelPrice : game::DataManager::ConvertGoldToGem(levelPrice)) * factor;
    const bool atMax = c.unlocked && c.level >= part.MaxLevel();
    ASSERT_TRUE(atMax || levelPrice > 0) << "the table has a price here";
    EXPECT_EQ(c.byGold ? PartUpgrade::CoinPrice(part) : PartUpgrade::GemPrice(part), price);

    int& purse = c.byGold ? profile().Coin : profile().Gem;
    int& other = c.byGold ? profile().Gem : profile().Coin;
    purse = c.canPay ? price + 7 : price - 1;
    other = 1000000;
    const int purseBefore = purse;

    EXPECT_EQ(PartUpgrade::Upgrade(part, c.byGold), c.outcome);
    EXPECT_EQ(part.Level, c.levelAfter);
    EXPECT_EQ(part.IsUnlock, c.unlocked || c.outcome == Outcome::UNLOCKED);
    EXPECT_EQ(purse, c.outcome == Outcome::REFUSED ? purseBefore : 7);
    EXPECT_EQ(other, 1000000) << "the other currency is never touched";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradePayment,
    ::testing::Values(
        UpgradeCase{"MainShipWithCoins", PartType::MAIN, 0, true, 0, 0, true, true, Outcome::LEVELLED, 1},
        UpgradeCase{"MainShipWithGems", PartType::MAIN, 1, true, 12, 0, false, true, Outcome::LEVELLED, 13},
        UpgradeCase{"SubShipWithCoins", PartType::SUB, 1, true, 5, 0, true, true, Outcome::LEVELLED, 6},
        UpgradeCase{"CoreWithGems", PartType::COREPOWER, 0, true, 30, 0, false, true, Outcome::LEVELLED, 31},
        UpgradeCase{"OneCoinShort", PartType::MAIN, 0, true, 3, 0, true, false, Outcome::REFUSED, 3},
        UpgradeCase{"OneGemShort", PartType::SUB, 0, true, 3, 0, false, false, Outcome::REFUSED, 3},
        UpgradeCase{"UnlockCostsAHundredTimes", PartType::MAIN, 4, false, 0, 0, true, true, Outcome::UNLOCKED, 0},
        UpgradeCase{"UnlockWithGems", PartType::COREPOWER, 3, false, 0, 0, false, true, Outcome::UNLOCKED, 0},
        UpgradeCase{"UnlockShort", PartType::SUB, 5, false, 0, 0, true, false, Outcome::REFUSED, 0},
        // The maximum level of each rank: 40, 60, 70.
        UpgradeCase{"Rank0ReachesForty", PartType::MAIN, 0, true, 39, 0, true, true, Outcome::LEVELLED, 40},
        UpgradeCase{"Rank0StopsAtForty", PartType::MAIN, 0, true, 40, 0, true, true, Outcome::REFUSED, 40},
        UpgradeCase{"RankSGoesPastForty", PartType::MAIN, 0, true, 40, 1, true, true, Outcome::LEVELLED, 41},
        UpgradeCase{"RankSStopsAtSixty", PartType::SUB, 0, true, 60, 1, true, true, Outcome::REFUSED, 60},
        UpgradeCase{"RankSSReachesSeventy", PartType::COREPOWER, 0, true, 69, 2, false, true, Outcome::LEVELLED, 70},
        UpgradeCase{"RankSSStopsAtSeventy", PartType::MAIN, 0, true, 70, 2, true, true, Outcome::REFUSED, 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeFixture, TheLessonEndsWithTheFirstMainShipUpgradeOnly) {
    record().TutorialInfo.FirstUpgrade = true;
    profile().Coin = 10000000;
    ASSERT_EQ(PartUpgrade::Upgrade(PartOf(PartType::SUB, 0), true), Outcome::LEVELLED);
    EXPECT_TRUE(record().TutorialInfo.FirstUpgrade) << "a sub ship is not the lesson's upgrade";
    profile().Coin = 0;
    ASSERT_EQ(PartUpgrade::Upgrade(PartOf(PartType::MAIN, 0), true), Outcome::REFUSED);
    EXPECT_TRUE(record().TutorialInfo.FirstUpgrade) << "nor is a refused one";
    profile().Coin = 10000000;
    ASSERT_EQ(PartUpgrade::Upgrade(PartOf(PartType::MAIN, 0), true), Outcome::LEVELLED);
    EXPECT_FALSE(record().TutorialInfo.FirstUpgrade);
}

TEST_F(UpgradeFixture, UpgradesCountTheirKindsQuestAndAchievement) {
    profile().Coin = 10000000;
    data().InitDaily();
    game::AchieveInfo* main = data().GetAchieveInfo(game::AchieveType::UPGRADE_MAIN);
    game::AchieveInfo* core = data().GetAchieveInfo(game::AchieveType::UPGRADE_POWER_CORE);
    ASSERT_TRUE(main && core);
    const int mainBefore = main->CurrentValue, coreBefore = core->CurrentValue;
    PartUpgrade::Upgrade(PartOf(PartType::MAIN, 0), true);
    PartUpgrade::Upgrade(PartOf(PartType::MAIN, 0), true);
    PartUpgrade::Upgrade(PartOf(PartType::COREPOWER, 1), true);
    EXPECT_EQ(main->CurrentValue, mainBefore + 2);
    EXPECT_EQ(core->CurrentValue, coreBefore + 1);
    EXPECT_EQ(game::AnalyticsController::Instance().Count("upgrade_ship"), 2);
    EXPECT_EQ(game::AnalyticsController::Instance().Count("upgrade_power_core"), 1);
}

// -- Evolution ------------------------------------------------------------------------------

struct EvolveCase {
    const char* name;
    bool unlocked;
    int rank, pieces;
    bool evolves;
};

class Evolution : public UpgradeFixture, public ::testing::WithParamInterface<EvolveCase> {};

TEST_P(Evolution, TakesFortyPiecesForOneRankAndNoCurrency) {
    const EvolveCase& c = GetParam();
    game::Part& part = PartOf(PartType::SUB, 2);
    part.IsUnlock = c.unlocked;
    part.Rank = c.rank;
    part.Piece = c.pieces;
    part.Level = 17;
    profile().Coin = 123;
    profile().Gem = 45;
    EXPECT_EQ(PartUpgrade::CanEvolve(part), c.evolves);
    EXPECT_EQ(PartUpgrade::Evolve(part), c.evolves);
    EXPECT_EQ(part.Rank, c.rank + (c.evolves ? 1 : 0));
    EXPECT_EQ(part.Piece, c.pieces - (c.evolves ? 40 : 0));
    EXPECT_EQ(part.Level, 17);
    EXPECT_EQ(profile().Coin, 123);
    EXPECT_EQ(profile().Gem, 45);
}

INSTANTIATE_TEST_SUITE_P(Cases, Evolution,
                         ::testing::Values(EvolveCase{"ExactlyForty", true, 0, 40, true},
                                           EvolveCase{"ThirtyNine", true, 0, 39, false},
                                           EvolveCase{"MoreThanEnough", true, 1, 55, true},
                                           EvolveCase{"AlreadySS", true, 2, 80, false},
                                           EvolveCase{"Locked", false, 0, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeFixture, AnEvolvedPartCanBeUpgradedPastItsOldMaximum) {
    game::Part& ship = PartOf(PartType::MAIN, 1);
    ship.Level = 40;
    ship.Piece = 40;
    profile().Coin = 100000000;
    EXPECT_EQ(PartUpgrade::Upgrade(ship, true), Outcome::REFUSED);
    ASSERT_TRUE(PartUpgrade::Evolve(ship));
    for (int i = 0; i < 25; ++i) PartUpgrade::Upgrade(ship, true);
    EXPECT_EQ(ship.Level, 60) << "rank S stops at 60";
}

// -- The panel from its template --------------------------------------------------------------

class PanelFixture : public UpgradeFixture {
protected:
    PanelFixture() {
        screen = engine::GameObject::Create("Main");
        screen->AddComponent<engine::RectTransform>();
        screen->AddComponent<engine::Canvas>();
        dialogs = engine::InstantiateTemplate<game::DialogManager>("templates/dialogs/dialog_manager");
        game::GameController::DialogManager = dialogs;
        data().ResetCurrentParts();
        panel = engine::InstantiateTemplate<game::UpgradePanel>("templates/menus/upgrade_panel", screen->transform());
        Frame();
    }
    ~PanelFixture() override { game::GameController::DialogManager = nullptr; }

    game::UpgradeItem* Card(int page) {
        return page == 0   ? panel->ShipItems.get()
               : page == 1 ? panel->TinyShipItems.get()
                           : panel->PowerCoreItems.get();
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

    engine::GameObject* screen = nullptr;
    game::DialogManager* dialogs = nullptr;
    game::UpgradePanel* panel = nullptr;
};

TEST_F(PanelFixture, TheCardShowsTheFocusedPartAndItsPrices) {
    ASSERT_NE(panel, nullptr);
    game::Part& ship = PartOf(PartType::MAIN, 1);
    ship.Level = 21;
    ship.Rank = 1;
    panel->Open(0);
    Frame();
    panel->ShipItems->SelectPart_->SetFocus(1);
    game::UpgradeItem* card = Card(0);
    EXPECT_EQ(TextOf(card->TextCurrentLevel), "21/60");
    EXPECT_EQ(TextOf(card->TextName), "VIOLET WITCH");
    EXPECT_EQ(TextOf(card->TextRank), "S");
    EXPECT_EQ(TextOf(card->TextPriceCoin), game::FormatUtil::FormatMoneyDetail(data().GetUpgradePriceShip(1, 21)));
    EXPECT_EQ(TextOf(card->TextPower), std::to_string(data().GetAttackMainShipPoint(1)));
    EXPECT_TRUE(Shown(card->ButtonUpgradeCoin.get()));
    // Level 21: one pip of the third ten; two stars lit, stars 4 and 5 shown at rank S, the sixth not.
    EXPECT_EQ(card->ImageLevel[0]->color, game::UpgradeItem::PIP_ON);
    EXPECT_NE(card->ImageLevel[1]->color, game::UpgradeItem::PIP_ON);
    EXPECT_EQ(card->ImageStars[1]->color, engine::Color::white);
    EXPECT_NE(card->ImageStars[2]->color, engine::Color::white);
    EXPECT_TRUE(Shown(card->ImageStars[4].get()));
    EXPECT_FALSE(Shown(card->ImageStars[5].get()));
}

TEST_F(PanelFixture, UpgradingToTheMaximumHidesTheButtonsAndSaysSo) {
    game::Part& core = PartOf(PartType::COREPOWER, 0);
    core.Level = 39;
    profile().Coin = 100000000;
    panel->Open(2);
    Frame();
    game::UpgradeItem* card = Card(2);
    ASSERT_EQ(card->ItemId, 0);
    ASSERT_TRUE(card->ButtonUpgradeCoin->Press());
    EXPECT_EQ(core.Level, 40);
    EXPECT_EQ(TextOf(card->TextCurrentLevel), "40/40");
    EXPECT_EQ(TextOf(card->TextUpgrade), "Max Level");
    EXPECT_FALSE(Shown(card->ButtonUpgradeCoin.get()));
    EXPECT_FALSE(Shown(card->ButtonUpgradeGem.get()));
}

TEST_F(PanelFixture, ARefusedPaymentLeavesTheCardAsItWas) {
    profile().Coin = 0;
    panel->Open(0);
    Frame();
    game::UpgradeItem* card = Card(0);
    const std::string level = TextOf(card->TextCurrentLevel), power = TextOf(card->TextPower);
    card->ButtonUpgradeCoin->Press();
    Seconds(0.6f);
    EXPECT_EQ(TextOf(card->TextCurrentLevel), level);
    EXPECT_EQ(TextOf(card->TextPower), power);
    EXPECT_EQ(PartOf(PartType::MAIN, 0).Level, 0);
}

// VIP rank 6 makes choosing any unlocked part free; below it the choice costs coins.
struct SwitchCase {
    const char* name;
    int vipRank;
    bool free;
};

class PartChoice : public PanelFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PartChoice, UsesThePartForTheNextMatchFreeFromVipSix) {
    const SwitchCase& c = GetParam();
    profile().VipRank = c.vipRank;
    profile().Coin = 5000;
    panel->Open(1);
    Frame();
    game::UpgradeItem* card = Card(1);
    card->SelectPart_->SetFocus(1);  // unlocked, neither default nor current
    EXPECT_EQ(Shown(card->ButtonSwicthFree.get()), c.free);
    EXPECT_EQ(Shown(card->ButtonSwicth.get()), !c.free);
    (c.free ? card->ButtonSwicthFree : card->ButtonSwicth)->Press();
    EXPECT_EQ(data().CurrentTinyShip, 1);
    EXPECT_EQ(profile().Coin, c.free ? 5000 : 5000 - PartUpgrade::PriceSwitch(1));
    EXPECT_EQ(profile().DefaultTinyShip, 0) << "the default stays";
    EXPECT_TRUE(Shown(card->TextSelected.get()));
}

INSTANTIATE_TEST_SUITE_P(Ranks, PartChoice,
                         ::testing::Values(SwitchCase{"Rank5Pays", 5, false}, SwitchCase{"Rank6IsFree", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, ADefaultChangeIsConfirmedAndPaidInGems) {
    profile().Gem = 100;
    panel->Open(0);
    Frame();
    game::UpgradeItem* card = Card(0);
    card->SelectPart_->SetFocus(1);
    ASSERT_TRUE(card->ButtonDefault->Press());
    game::DialogReplacePlane* dialog = dialogs->DialogReplacePlane();
    ASSERT_NE(dialog, nullptr);
    Frame();
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->TextPrice->text, std::to_string(PartUpgrade::PriceDefault(1)));
    dialog->ButtonOk->Press();
    EXPECT_EQ(profile().DefaultShip, 1);
    EXPECT_EQ(data().CurrentShip, 1);
    EXPECT_EQ(profile().Gem, 100 - PartUpgrade::PriceDefault(1));
    EXPECT_TRUE(Shown(card->ImageDefault.get()));
    EXPECT_FALSE(Shown(card->ButtonDefault.get()));
}

TEST_F(PanelFixture, EvolvingThroughTheDialogRaisesTheRankAndCelebrates) {
    game::Part& ship = PartOf(PartType::MAIN, 0);
    ship.Piece = 40;
    panel->Open(0);
    Frame();
    game::UpgradeItem* card = Card(0);
    ASSERT_TRUE(card->ButtonUpgradeStar->Press());
    game::DialogEvolution* evolution = dialogs->DialogEvolution();
    ASSERT_NE(evolution, nullptr);
    Frame();
    EXPECT_EQ(evolution->TextRank->text, "S");
    EXPECT_EQ(evolution->TextMorelevel->text, "+20");
    EXPECT_FALSE(evolution->TextNeedMorePieces->activeSelf());
    evolution->ButtonUpgrade->Press();
    EXPECT_EQ(ship.Rank, 1);
    EXPECT_EQ(ship.Piece, 0);
    EXPECT_FALSE(evolution->IsOpen());
    EXPECT_EQ(TextOf(card->TextRank), "S") << "the card shows the new rank";
    EXPECT_EQ(TextOf(card->TextCurrentLevel), "0/60");
    game::DialogNewDevice* celebration = dialogs->DialogNewDevice();
    ASSERT_NE(celebration, nullptr);
    EXPECT_TRUE(celebration->IsOpen());
    Seconds(4.0f);
    EXPECT_FALSE(celebration->IsOpen()) << "the picture flew back and the dialog closed";
}

TEST_F(PanelFixture, TheEvolveButtonOfALockedPartOnlyExplains) {
    game::Part& ship = PartOf(PartType::MAIN, 4);
    ship.Piece = 40;
    panel->Open(0);
    Frame();
    game::UpgradeItem* card = Card(0);
    card->SelectPart_->SetFocus(4);
    card->ButtonUpgradeStar->Press();
    EXPECT_EQ(ship.Rank, 0);
    game::DialogEvolution* evolution = dialogs->DialogEvolution();
    EXPECT_TRUE(!evolution || !evolution->IsOpen());
}

}  // namespace

namespace {

// The upgrade lesson: the defeat page's upgrade button brings the upgrades tab, the
// tutorial panel points at the main ship's coin button, and that first upgrade ends it.
TEST_F(PanelFixture, TheLessonPointsAtTheMainShipsUpgradeAndEndsWithIt) {
    record().TutorialInfo.FirstUpgrade = true;
    profile().Coin = 100000;
    panel->gameObject()->SetActive(false);
    game::UpgradePanel::GoToUpgrades(true);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->Page(), 0);
    Seconds(0.5f);
    game::TutorialController* tutorial = dialogs->TutorialController();
    EXPECT_TRUE(!tutorial || !tutorial->IsOpen()) << "not before the delay";
    Seconds(1.0f);  // the delay, then the panel slides in
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsOpen());
    EXPECT_EQ(tutorial->currentButton(), panel->ShipItems->ButtonUpgradeCoin.get());

    panel->ShipItems->ButtonUpgradeCoin->Press();
    EXPECT_FALSE(record().TutorialInfo.FirstUpgrade);
    EXPECT_EQ(PartOf(PartType::MAIN, data().CurrentShip).Level, 1);
    Seconds(0.6f);
    EXPECT_FALSE(tutorial->IsOpen());
}

// Unlocking pays a hundred times the level price and celebrates the new part.
TEST_F(PanelFixture, UnlockingAPartCelebratesIt) {
    game::Part& core = PartOf(PartType::COREPOWER, 3);
    ASSERT_FALSE(core.IsUnlock);
    const int price = data().GetUpgradePricePowercore(3, 0) * PartUpgrade::UNLOCK_PRICE_FACTOR;
    profile().Coin = price;
    panel->Open(2);
    Frame();
    game::UpgradeItem* card = Card(2);
    card->SelectPart_->SetFocus(3);
    EXPECT_EQ(TextOf(card->TextUpgrade), "Unlock:");
    EXPECT_EQ(card->priceUpgradeCoin, price);
    ASSERT_TRUE(card->ButtonUpgradeCoin->Press());
    EXPECT_TRUE(core.IsUnlock);
    EXPECT_EQ(core.Level, 0);
    EXPECT_EQ(profile().Coin, 0);
    EXPECT_EQ(TextOf(card->TextUpgrade), "Upgrade (+1 Lvl):");
    game::DialogNewDevice* celebration = dialogs->DialogNewDevice();
    ASSERT_NE(celebration, nullptr);
    EXPECT_TRUE(celebration->IsOpen());
    EXPECT_TRUE(celebration->ImagePowerCore->gameObject()->activeSelf()) << "the core's own picture";
    EXPECT_FALSE(celebration->AnimatedIcon->gameObject()->activeSelf());
}

}  // namespace
