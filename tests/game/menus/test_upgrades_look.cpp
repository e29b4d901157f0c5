// The upgrade and cards tabs and their dialogs as a player sees them, drawn by the
// software renderer at the 720 × 1280 reference size in the real Main screen's tabs and written
// to PNG (upgrades_*.png in QUORVEX_SHOTS_DIR, else the test temporary folder). Each
// picture is checked where it matters.
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogs/DialogDrone.h"
#include "game/dialogs/DialogEvolution.h"
#include "game/dialogs/DialogNewDevice.h"
#include "game/dialogs/DialogReplacePlane.h"
#include "game/dialogs/ResultsTestSupport.h"
#include "game/menus/CardsPanel.h"
#include "game/menus/MainController.h"
#include "game/menus/PartUpgrade.h"
#include "game/menus/SelectPart.h"
#include "game/menus/SkillDetail.h"
#include "game/menus/UpgradeItem.h"
#include "game/menus/UpgradePanel.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Rgb;

bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; }
bool Green(Rgb c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 20; }

game::DataGame Veteran() {
    game::DataGame record = results_test::ReturningPlayer();
    record.PlayerProfile.Coin = 250000;
    record.PlayerProfile.Gem = 400;
    game::Part& ship = record.PlayerProfile.ShipParts[1];
    ship.Level = 24;
    ship.Piece = 40;
    record.PlayerProfile.TinyParts[0].Level = 12;
    record.PlayerProfile.PowerCoreParts[1].Level = 31;
    record.PlayerProfile.PowerCoreParts[1].Rank = 1;
    for (int i = 0; i < 60; ++i)
        record.ListStages[static_cast<size_t>(i / 9)].MissionsStatus[static_cast<size_t>(i % 9)].IsComplete = true;
    return record;
}

class UpgradesLook : public results_test::ResultsLaunch, protected test_support::ScreenProbe {
protected:
    UpgradesLook() : ResultsLaunch("upgrades-look", Veteran()) {}

    game::MainController* Main() { return game::GameController::ScreenManager->MainController.get(); }
};

TEST_F(UpgradesLook, UpgradePagesCardsAndDialogs) {
    Boot(Backend());
    auto* panel = dynamic_cast<game::UpgradePanel*>(Main()->UpgradePanel_.get());
    ASSERT_NE(panel, nullptr) << "the hub instances the upgrades tab";
    data().CurrentShip = 1;
    Main()->FocusTab(game::MainController::TAB_UPGRADE, 0);
    Seconds(2.6f);
    Shoot("upgrades_main.png");
    EXPECT_GT(Count(180, 630, 300, 60, Gold), 800) << "two stars of level 24";
    EXPECT_GT(Count(60, 1000, 600, 90, Green), 3000) << "the coin upgrade button";

    panel->ShipItems->ButtonUpgradeCoin->Press();
    Seconds(0.25f);
    Shoot("upgrades_main_upgraded.png");

    // A skill icon held: its tooltip, with what opens it, until the finger lifts.
    const auto* skill = dynamic_cast<const engine::RectTransform*>(panel->ShipItems->Skills[1]->transform());
    const engine::Rect r = skill->screenRect();
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    launch->Input([at] { engine::Input::PointerDown(0, at); });
    Seconds(0.4f);
    Shoot("upgrades_skill.png");
    EXPECT_TRUE(panel->SkillDetail_->gameObject()->activeInHierarchy());
    launch->Input([at] { engine::Input::PointerUp(0, at); });
    Seconds(0.4f);
    EXPECT_FALSE(panel->SkillDetail_->gameObject()->activeInHierarchy());

    Main()->FocusTab(game::MainController::TAB_UPGRADE, 1);
    Seconds(1.0f);
    Shoot("upgrades_sub.png");
    Main()->FocusTab(game::MainController::TAB_UPGRADE, 2);
    Seconds(1.0f);
    Shoot("upgrades_core.png");

    // Evolution of the focused main ship (40 pieces), then its celebration.
    Main()->FocusTab(game::MainController::TAB_UPGRADE, 0);
    Seconds(0.5f);
    panel->ShipItems->ButtonUpgradeStar->Press();
    Seconds(0.8f);
    Shoot("upgrades_evolution.png");
    EXPECT_GT(Count(180, 40, 360, 90, Gold), 2000) << "the gold ribbon";
    dialogs()->DialogEvolution()->ButtonUpgrade->Press();
    Seconds(1.2f);
    Shoot("upgrades_new_device.png");
    EXPECT_GT(Count(100, 950, 520, 120, Gold), 2000) << "SUCCESS!";
    Seconds(3.0f);
    Shoot("upgrades_main_rank_s.png");

    // A default change asks first.
    panel->ShipItems->SelectPart_->SetFocus(1);  // unlocked, not the default
    ASSERT_TRUE(panel->ShipItems->ButtonDefault->Press());
    Seconds(0.6f);
    Shoot("upgrades_replace.png");
    dialogs()->DialogReplacePlane()->ButtonCancel->Press();

    dialogs()->DialogDrone()->Show();
    Seconds(0.8f);
    Shoot("upgrades_drones.png");
    dialogs()->DialogDrone()->ButtonClose->Press();

    Main()->FocusTab(game::MainController::TAB_CARDS);
    auto* cards = engine::FindObjectOfType<game::CardsPanel>();
    ASSERT_NE(cards, nullptr);
    Seconds(0.8f);
    cards->SetFocusCard(4);
    Seconds(0.6f);
    Shoot("upgrades_cards.png");
    EXPECT_GT(Count(60, 1000, 600, 90, Green), 3000) << "the coin button";
    cards->ButtonCoin->Press();
    Seconds(0.3f);
    Shoot("upgrades_cards_bought.png");
}

}  // namespace
