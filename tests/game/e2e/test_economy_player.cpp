// A player through the real screens, by name: two daily quests and a combo chest, the shop's free gift, the gem packs'
// stand-in that honestly refuses, a daily offer, an energy refill for gems, one box of each kind from the box list and
// the full star chest from the stage map. Each step changes the record as it says, and after a restart the record holds
// every change.
#include "LaunchTestSupport.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/menus/MainController.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"
#include "game/rules/DataManager.h"

namespace {

constexpr const char* SHOP = "Main/TabMenu/Pages/Content/PageShop/ShopPanel/";
constexpr const char* HOME = "Main/TabMenu/Pages/Content/PageHome/Home/";

game::DataGame& Live() { return game::DataManager::Instance().Record(); }

TEST(EconomyPlayer, ShopBoxesAndChestThroughTheScreensAndARestartKeepsAll) {
    engine::NullAudioBackend::Install();
    const auto dir = launch_test::FreshDataDir("economy");
    {
        game::DataGame returning;
        returning.IsFirstTimeOpen = false;
        returning.IsDailyBonus = true;
        returning.PlayerProfile.Gem = 3000;
        returning.PlayerProfile.NumNormalBox = 1;
        returning.PlayerProfile.NumSuperBox = 1;
        returning.PlayerProfile.NumKey = 20;
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        ASSERT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(returning)));
    }
    game::Profile kept;
    bool giftClaimed = false, offerBought = false;
    {
        launch_test::Launch launch(dir);
        ASSERT_TRUE(launch.UntilOpen("Main"));
        game::MainController* main = game::GameController::ScreenManager->MainController.get();
        ASSERT_NE(main, nullptr);
        auto closeDialogs = [&] {
            game::GameController::DialogManager->HideAllDialog();
            launch.Seconds(0.5f);
        };
        game::Profile& p = Live().PlayerProfile;

        // The free gift, once.
        ASSERT_TRUE(launch.Click("Main/TabMenu/TabBar/TabShop"));
        launch.Seconds(1.0f);
        ASSERT_FALSE(Live().IsClaimedGiftDaily);
        const int giftId = Live().DailyGiftId, giftValue = Live().DailyGiftValue;
        const game::Profile beforeGift = p;
        ASSERT_TRUE(launch.Click(std::string(SHOP) + "Gift"));
        launch.Seconds(0.5f);
        EXPECT_TRUE(Live().IsClaimedGiftDaily);
        if (giftId == 0) {
            EXPECT_EQ(p.Coin, beforeGift.Coin + giftValue);
        }
        if (giftId == 1) {
            EXPECT_EQ(p.Gem, beforeGift.Gem + giftValue);
        }
        if (giftId == 2) {
            EXPECT_EQ(p.Energy, beforeGift.Energy + giftValue);
        }
        if (giftId > 2) {
            EXPECT_EQ(p.NumNormalBox, beforeGift.NumNormalBox + giftValue);
        }
        closeDialogs();
        const game::Profile afterGift = p;
        ASSERT_TRUE(launch.Click(std::string(SHOP) + "Gift"));
        launch.Seconds(0.5f);
        EXPECT_EQ(p, afterGift) << "a second press of the gift grants nothing";

        // The gem packs: no store here, nothing changes.
        ASSERT_TRUE(launch.Click(std::string(SHOP) + "GemStore"));
        launch.Seconds(0.5f);
        EXPECT_EQ(p, afterGift);

        // A coin pack for gems.
        ASSERT_TRUE(launch.Click(std::string(SHOP) + "Coins/Coin1"));
        launch.Seconds(0.5f);
        EXPECT_EQ(p.Gem, afterGift.Gem - 100);
        EXPECT_EQ(p.Coin, afterGift.Coin + 5000);

        // A daily offer, confirmed.
        ASSERT_TRUE(Live().OfferInfos && !Live().OfferInfos->empty());
        const game::OfferInfo offer = (*Live().OfferInfos)[0];
        ASSERT_FALSE(offer.IsPurchased);
        const int gemsBeforeOffer = p.Gem;
        ASSERT_TRUE(launch.Click(std::string(SHOP) + "Offers/Offer0"));
        ASSERT_TRUE(launch.WaitFor("DialogManager/DialogConfirmPurchase/Panel/Ok", 120));
        ASSERT_TRUE(launch.Click("DialogManager/DialogConfirmPurchase/Panel/Ok"));
        launch.Seconds(0.5f);
        EXPECT_TRUE((*Live().OfferInfos)[0].IsPurchased);
        EXPECT_EQ(p.Gem, gemsBeforeOffer - offer.Price);
        closeDialogs();

        // The energy refill for gems.
        p.Energy = 0;
        const int gemsBeforeEnergy = p.Gem;
        ASSERT_TRUE(launch.Click("Main/TopBar/Energy/ButtonAddEnergy"));
        ASSERT_TRUE(launch.WaitFor("DialogManager/DialogBuyEnergy/Panel/Buy", 120));
        ASSERT_TRUE(launch.Click("DialogManager/DialogBuyEnergy/Panel/Buy"));
        launch.Seconds(0.5f);
        EXPECT_EQ(p.Gem, gemsBeforeEnergy - 30);
        EXPECT_GE(p.Energy, game::DataManager::Instance().MaxEnergy());
        closeDialogs();

        // One box of each kind from the box list.
        main->FocusTab(game::MainController::TAB_HOME);
        launch.Seconds(1.0f);
        struct Kind {
            const char* button;
            std::function<int()> owned;
            int takes;
        };
        const Kind kinds[] = {
            {"Kind0/OpenNormal", [&] { return p.NumNormalBox; }, 1},
            {"Kind1/OpenSuper", [&] { return p.NumSuperBox; }, 1},
            {"Kind2/OpenMega", [&] { return p.NumKey; }, 20},
        };
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(kind.button);
            ASSERT_TRUE(launch.Click(std::string(HOME) + "ButtonBox"));
            ASSERT_TRUE(launch.WaitFor(std::string("DialogManager/DialogBox/Panel/") + kind.button, 120));
            ASSERT_TRUE(launch.Click(std::string("DialogManager/DialogBox/Panel/") + kind.button));
            ASSERT_TRUE(launch.WaitFor("DialogManager/DialogOpenBox/Panel/Open", 120));
            const int before = kind.owned();
            const game::Profile beforeBox = p;
            ASSERT_TRUE(launch.Click("DialogManager/DialogOpenBox/Panel/Open"));
            launch.Seconds(0.2f);
            if (kind.takes == 20) {
                EXPECT_EQ(kind.owned(), before - 20) << "a mega box draws no keys";
            } else {
                EXPECT_EQ(kind.owned(), before - 1);
            }
            EXPECT_NE(p, beforeBox);
            ASSERT_TRUE(launch.WaitFor("DialogManager/DialogOpenBox/Panel/Close", 600)) << "the reveal ends";
            ASSERT_TRUE(launch.Click("DialogManager/DialogOpenBox/Panel/Close"));
            launch.Seconds(0.5f);
            closeDialogs();
        }
        // None left and 9999 coins: the normal box costs 10000, so the coin notice shows and
        // nothing opens or changes.
        {
            p.NumNormalBox = 0;
            p.Coin = 9999;
            const game::Profile poor = p;
            ASSERT_TRUE(launch.Click(std::string(HOME) + "ButtonBox"));
            ASSERT_TRUE(launch.WaitFor("DialogManager/DialogBox/Panel/Kind0/OpenNormal", 120));
            EXPECT_EQ(launch.Ui().FindPath("DialogManager/DialogBox/Panel/Kind2/OpenMega"), nullptr)
                << "with fewer than 20 keys the mega button is hidden";
            ASSERT_TRUE(launch.Click("DialogManager/DialogBox/Panel/Kind0/OpenNormal"));
            ASSERT_TRUE(launch.WaitFor("DialogManager/DialogOpenBox/Panel/Open", 120));
            ASSERT_TRUE(launch.Click("DialogManager/DialogOpenBox/Panel/Open"));
            launch.Seconds(0.5f);
            bool notice = false;
            for (const engine::UiElement& e : launch.Ui().elements) notice = notice || e.text == "NOT ENOUGHT COIN.";
            EXPECT_TRUE(notice);
            EXPECT_EQ(p, poor);
            closeDialogs();
            p.Coin = 50000;
        }

        // The full star chest from the stage map: three prizes, the chest emptied.
        Live().StarColect = game::DataManager::Instance().StarChestRequire();
        ASSERT_TRUE(launch.Click(launch_test::Launch::HOME_PLAY));
        ASSERT_TRUE(launch.WaitFor("Main/SelectStage/Side/Chest/ButtonChest", 120));
        ASSERT_TRUE(launch.Click("Main/SelectStage/Side/Chest/ButtonChest"));
        ASSERT_TRUE(launch.WaitFor("DialogManager/DialogOpenChest/Panel/Open", 120));
        EXPECT_EQ(Live().StarColect, game::DataManager::Instance().StarChestRequire()) << "full until claimed";
        ASSERT_TRUE(launch.Click("DialogManager/DialogOpenChest/Panel/Open"));
        ASSERT_TRUE(launch.WaitFor("DialogManager/DialogOpenChest/Panel/Claim", 600));
        const game::Profile beforeChest = p;
        ASSERT_TRUE(launch.Click("DialogManager/DialogOpenChest/Panel/Claim"));
        launch.Seconds(0.5f);
        EXPECT_EQ(Live().StarColect, 0);
        EXPECT_NE(p, beforeChest);

        // Two daily quests done: each claimed once for its coins, then the first combo chest.
        ASSERT_GE(Live().QuestInfos.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            game::QuestInfo& q = Live().QuestInfos[static_cast<size_t>(i)];
            q.CurrentValue = q.Value;
            q.Status = 1;
        }
        closeDialogs();
        main->CloseStagePages();
        main->ShowTabMenu(true);
        ASSERT_TRUE(launch.Click("Main/TabMenu/TabBar/TabQuests"));
        launch.Seconds(1.0f);
        const std::string quests = "Main/TabMenu/Pages/Content/PageQuests/AchievPanel/Quests/";
        for (int i = 0; i < 2; ++i) {
            const int coins = p.Coin, reward = Live().QuestInfos[static_cast<size_t>(i)].Reward;
            const std::string claim = quests + "List/Rows/Row" + std::to_string(i) + "/Claim";
            ASSERT_TRUE(launch.WaitFor(claim, 60));
            ASSERT_TRUE(launch.Click(claim));
            launch.Seconds(0.3f);
            EXPECT_EQ(Live().QuestInfos[static_cast<size_t>(i)].Status, 2);
            EXPECT_EQ(p.Coin, coins + reward);
        }
        const int gemsBeforeCombo = p.Gem;
        ASSERT_TRUE(launch.Click(quests + "Combo/Combo0"));
        launch.Seconds(0.3f);
        EXPECT_TRUE(Live().ReceiveDailyCombo[0]);
        EXPECT_EQ(p.Gem, gemsBeforeCombo + 5);
        ASSERT_TRUE(launch.Click(quests + "Combo/Combo0"));
        launch.Seconds(0.3f);
        EXPECT_EQ(p.Gem, gemsBeforeCombo + 5) << "a combo chest opens once";
        ASSERT_TRUE(launch.Click(quests + "Combo/Combo1"));
        launch.Seconds(0.3f);
        EXPECT_FALSE(Live().ReceiveDailyCombo[1]) << "the second chest needs more than three claimed";

        kept = p;
        giftClaimed = Live().IsClaimedGiftDaily;
        offerBought = (*Live().OfferInfos)[0].IsPurchased;
        launch.Quit();
    }
    launch_test::Launch again(dir);
    ASSERT_TRUE(again.UntilOpen("Main"));
    const game::Profile& now = Live().PlayerProfile;
    EXPECT_EQ(now.Coin, kept.Coin);
    EXPECT_EQ(now.Gem, kept.Gem);
    EXPECT_EQ(now.NumKey, kept.NumKey);
    EXPECT_EQ(now.NumNormalBox, kept.NumNormalBox);
    EXPECT_EQ(now.NumSuperBox, kept.NumSuperBox);
    EXPECT_EQ(now.NumBoosters, kept.NumBoosters);
    EXPECT_EQ(now.ShipParts, kept.ShipParts);
    EXPECT_EQ(now.TinyParts, kept.TinyParts);
    EXPECT_EQ(now.PowerCoreParts, kept.PowerCoreParts);
    EXPECT_EQ(Live().IsClaimedGiftDaily, giftClaimed);
    EXPECT_EQ((*Live().OfferInfos)[0].IsPurchased, offerBought);
    EXPECT_EQ(Live().StarColect, 0);
    EXPECT_TRUE(Live().ReceiveDailyCombo[0]);
    EXPECT_EQ(Live().QuestInfos[0].Status, 2);
    EXPECT_EQ(Live().QuestInfos[1].Status, 2);
}

}  // namespace

namespace {

// The start panel's booster pack: confirmed in its own dialog, refused whole one coin
// short, bought at exactly its price and kept across a restart.
TEST(EconomyPlayer, ABoosterPackIsConfirmedRefusedWhenShortAndKept) {
    engine::NullAudioBackend::Install();
    const auto dir = launch_test::FreshDataDir("economy-booster");
    {
        game::DataGame returning;
        returning.IsFirstTimeOpen = false;
        returning.IsDailyBonus = true;
        returning.PlayerProfile.Coin = 3999;
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        ASSERT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(returning)));
    }
    const std::string booster = "Main/StartGame/Panel/Booster2", ok = "DialogManager/DialogBuyBooster/Panel/Ok";
    {
        launch_test::Launch launch(dir);
        ASSERT_TRUE(launch.UntilOpen("Main"));
        ASSERT_TRUE(launch.Click(launch_test::Launch::HOME_PLAY));
        ASSERT_TRUE(launch.WaitFor("Main/SelectStage/ButtonContinue", 120));
        ASSERT_TRUE(launch.Click("Main/SelectStage/ButtonContinue"));
        ASSERT_TRUE(launch.WaitFor(booster, 120));
        game::Profile& p = Live().PlayerProfile;
        const game::Profile before = p;
        ASSERT_TRUE(launch.Click(booster));
        ASSERT_TRUE(launch.WaitFor(ok, 120));
        ASSERT_TRUE(launch.Click(ok));
        launch.Seconds(0.5f);
        EXPECT_EQ(p, before) << "one coin short: nothing bought";
        game::GameController::DialogManager->HideAllDialog();
        launch.Seconds(0.5f);
        p.Coin = 4000;
        ASSERT_TRUE(launch.Click(booster));
        ASSERT_TRUE(launch.WaitFor(ok, 120));
        ASSERT_TRUE(launch.Click(ok));
        launch.Seconds(0.5f);
        EXPECT_EQ(p.Coin, 0);
        EXPECT_EQ(p.NumBoosters[1], before.NumBoosters[1] + 3);
        launch.Quit();
    }
    launch_test::Launch again(dir);
    ASSERT_TRUE(again.UntilOpen("Main"));
    EXPECT_EQ(Live().PlayerProfile.NumBoosters[1], 3);
    EXPECT_EQ(Live().PlayerProfile.Coin, 0);
}

}  // namespace
