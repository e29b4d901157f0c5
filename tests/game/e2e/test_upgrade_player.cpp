// A player who makes the fleet stronger, driven by name through the real screens as an
// input script's click lines would: coins earned in a match, the main ship upgraded twice
// and the power core once, the sub ship evolved with its pieces, a card level bought. The
// saved record shows every change after a restart, and the next match flies them.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PowerCore.h"
#include "game/dialogs/DialogDrone.h"
#include "game/dialogs/DialogSecondChance.h"
#include "game/dialogs/ResultsTestSupport.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/Magnet.h"
#include "game/menus/UpgradePanel.h"
#include "game/record/Preference.h"

namespace {

using launch_test::Launch;

game::DataGame Player() {
    game::DataGame record = results_test::ReturningPlayer();
    record.PlayerProfile.Coin = 0;
    record.PlayerProfile.TinyParts[0].Piece = 40;  // from boxes opened earlier
    return record;
}

class UpgradePlayer : public results_test::ResultsLaunch {
protected:
    UpgradePlayer() : ResultsLaunch("upgrade-player", Player()) {}

    /// Waits for the element at `path` and presses it; prints what the screen shows when it
    /// never comes, so a changed layout says where things went.
    bool Press(const std::string& path) {
        if (launch->WaitFor(path, 600) && launch->Click(path)) return true;
        for (const engine::UiElement& e : launch->Ui().elements)
            if (e.clickable)
                std::printf("  %s \"%s\"%s\n", e.path.c_str(), e.text.c_str(), e.interactable ? "" : " (not now)");
        ADD_FAILURE() << "cannot press " << path;
        return false;
    }
    game::DataGame Stored() {
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        const std::optional<std::string> xml = store ? store->GetString(game::Preference::DATA) : std::nullopt;
        EXPECT_TRUE(xml);
        auto read = game::RecordXml::Read(xml ? *xml : std::string());
        EXPECT_TRUE(read.Record);
        return read.Record ? *read.Record : game::DataGame{};
    }
};

const std::string PAGES = "Main/TabMenu/Pages/Content/";
const std::string UPGRADES = PAGES + "PageUpgrade/UpgradePanel/";
const std::string CARDS = PAGES + "PageCards/CardsPanel/";

TEST_F(UpgradePlayer, UpgradesEvolvesAndBuysAndTheNextMatchFliesThem) {
    Boot();
    // A match, lost, that brings in coins (those it picked up).
    ASSERT_TRUE(launch->PlayFromHome());
    ASSERT_TRUE(launch->UntilOpen("Play"));
    match().CoinColect = 60000;
    play()->GameOver();
    Seconds(2.0f);
    if (game::DialogSecondChance* revive = dialogs()->DialogSecondChance(); revive && revive->IsOpen())
        revive->PressNo();
    BackToMain();
    Seconds(1.5f);
    const int earned = record().PlayerProfile.Coin;
    ASSERT_GE(earned, 60000) << "the defeat page credits the match's coins";
    // The defeat page's way to the upgrades tab: the main ship twice, the power core once,
    // the sub ship evolved.
    ASSERT_TRUE(Press("Main/GameDefeat/Panel/Upgrade"));
    ASSERT_TRUE(Press(UPGRADES + "Main/Card/Upgrade/Coin"));
    ASSERT_TRUE(Press(UPGRADES + "Main/Card/Upgrade/Coin"));
    ASSERT_TRUE(Press(UPGRADES + "Tabs/Tab2"));
    ASSERT_TRUE(Press(UPGRADES + "Core/Card/Upgrade/Coin"));
    ASSERT_TRUE(Press(UPGRADES + "Tabs/Tab1"));
    ASSERT_TRUE(Press(UPGRADES + "Sub/Card/Pieces/Evolve"));
    Seconds(0.5f);  // the dialog opens
    ASSERT_TRUE(Press("DialogManager/DialogEvolution/Panel/Evolve"));
    Seconds(4.0f);  // the celebration flies back and closes

    // The cards tab: the first level of the magnet.
    ASSERT_TRUE(Press("Main/TabMenu/TabBar/TabCards"));
    ASSERT_TRUE(Press(CARDS + "Kinds/Kind0"));
    ASSERT_TRUE(Press(CARDS + "Buy/Coin"));

    const game::Profile live = record().PlayerProfile;  // a copy: the restart below ends this run
    EXPECT_EQ(live.GetShipInfo(0)->Level, 2);
    EXPECT_EQ(live.GetPowerCoreInfo(0)->Level, 1);
    EXPECT_EQ(live.GetTinyInfo(0)->Rank, 1);
    EXPECT_EQ(live.GetTinyInfo(0)->Piece, 0);
    EXPECT_TRUE(live.CardsInfo[0].IsUnlock[0]);
    EXPECT_LT(live.Coin, earned);

    // A restart: the record kept every change.
    launch.reset();
    const game::Profile saved = Stored().PlayerProfile;
    EXPECT_EQ(saved.GetShipInfo(0)->Level, 2);
    EXPECT_EQ(saved.GetPowerCoreInfo(0)->Level, 1);
    EXPECT_EQ(saved.GetTinyInfo(0)->Rank, 1);
    EXPECT_TRUE(saved.CardsInfo[0].IsUnlock[0]);
    EXPECT_EQ(saved.Coin, live.Coin);

    // The next match flies the new levels.
    Boot();
    ASSERT_TRUE(launch->PlayFromHome());
    ASSERT_TRUE(launch->UntilOpen("Play"));
    Seconds(0.5f);
    game::Player* rig = game::Player::Instance.get();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->MainFighter.get(), nullptr);
    EXPECT_EQ(rig->MainFighter->MainParts[0]->PartLevel, 2);
    EXPECT_EQ(rig->TinyL->PartRank, 1);
    EXPECT_EQ(rig->PowerCore->PartLevel, 1);
    const game::Magnet* magnet = rig->MainFighter->Magnet.get();
    ASSERT_TRUE(magnet && magnet->MagnetCollider);
    EXPECT_GT(magnet->MagnetCollider->radius, 0.7f) << "the magnet card reaches further";
}

// The home panel's part buttons open the upgrades tab on their kind's page; its drone
// button opens the drones dialog once the drone system is open, and says what it needs before.
TEST_F(UpgradePlayer, HomeButtonsLeadToTheirPagesAndTheDrones) {
    Boot();
    const std::string home = "Main/TabMenu/Pages/Content/PageHome/Home/";
    ASSERT_TRUE(Press(home + "ButtonSelectPowerCore"));
    Seconds(0.5f);
    auto* panel = engine::FindObjectOfType<game::UpgradePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Page(), 2);
    EXPECT_TRUE(launch->CanClick(UPGRADES + "Core/Card/Upgrade/Coin"));
    ASSERT_TRUE(Press("Main/TabMenu/TabBar/TabHome"));
    ASSERT_TRUE(Press(home + "ButtonSelectSub"));
    Seconds(0.5f);
    EXPECT_EQ(panel->Page(), 1);
    EXPECT_TRUE(launch->CanClick(UPGRADES + "Sub/Card/Upgrade/Coin"));

    ASSERT_TRUE(Press("Main/TabMenu/TabBar/TabHome"));
    ASSERT_TRUE(Press(home + "ButtonDrone"));
    Seconds(0.3f);
    game::DialogDrone* drones = dialogs()->DialogDrone();
    EXPECT_FALSE(drones->IsOpen()) << "closed until the drone system opens";
    record().ListStages[25].MissionsStatus[0].IsComplete = true;
    ASSERT_TRUE(Press(home + "ButtonDrone"));
    Seconds(0.5f);
    EXPECT_TRUE(drones->IsOpen());
    EXPECT_EQ(drones->FocusId, 0);
}

}  // namespace
