// The application root: its service registry (services found among its children,
// inactive ones too; one root only), its first run, spending coins and gems with the
// refusal notice, the save hooks of pause, resume and quit, and the store addresses
// read from the settings file.
#include <chrono>
#include <optional>
#include <string>

#include "BootTestSupport.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/app/AudioController.h"
#include "game/app/GameSettings.h"
#include "game/app/ScreenManager.h"
#include "game/app/TemplateController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNoti.h"
#include "game/record/RecordTime.h"
#include "game/record/RecordXml.h"
#include "game/rules/DataManager.h"
#include "game/rules/PartInfo.h"

namespace {

using boot_test::EngineFixture;
using boot_test::RootFixture;

// -- The registry ---------------------------------------------------------------------

TEST_F(RootFixture, RegistersEveryServiceOfItsTemplateAndSurvivesScreenLoads) {
    EXPECT_EQ(game::GameController::Instance(), root);
    ASSERT_NE(game::GameController::DialogManager.get(), nullptr);
    ASSERT_NE(game::GameController::ScreenManager.get(), nullptr);
    ASSERT_NE(game::GameController::AudioController.get(), nullptr);
    ASSERT_NE(game::GameController::TemplateController.get(), nullptr);
    // Finding the services isn't enough: each must also sit under the root's own hierarchy,
    // because it is the root that has to carry them across screen loads.
    for (engine::Transform* t :
         {game::GameController::DialogManager->transform(), game::GameController::ScreenManager->transform(),
          game::GameController::AudioController->transform(), game::GameController::TemplateController->transform()})
        EXPECT_EQ(t->root(), root->transform());
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    EXPECT_TRUE(engine::Device::neverSleep());

    engine().screens().Register("Elsewhere", [] { engine::GameObject::Create("ScreenObject"); });
    engine().screens().LoadAsync("Elsewhere");
    // The load is asynchronous, so frames must pass before the new screen is active. The checks
    // that follow then show that the root and its switcher were not removed with the change of
    // screen.
    Frames(2);
    EXPECT_EQ(engine().screens().activeName(), "Elsewhere");
    EXPECT_EQ(game::GameController::Instance(), root);
    EXPECT_NE(game::GameController::ScreenManager.get(), nullptr);
}

TEST_F(EngineFixture, FindsServicesOnInactiveChildrenAndReadsNullOnceTheyAreGone) {
    engine::GameObject* go = engine::GameObject::Create("Root");
    engine::GameObject* off = engine::GameObject::Create("Switcher", go->transform());
    // The child is inactive before the root component is added, so the search made at that moment
    // has to include inactive objects to find the switcher.
    off->SetActive(false);
    auto* switcher = off->AddComponent<game::ScreenManager>();
    // Capturing starts before the controller is added, since the message about the absent service
    // is logged while the controller registers.
    boot_test::LogCapture log;
    go->AddComponent<game::GameController>();
    EXPECT_EQ(game::GameController::ScreenManager.get(), switcher);
    EXPECT_EQ(game::GameController::DialogManager.get(), nullptr);
    EXPECT_TRUE(log.Contains("no DialogManager among the root's children"));

    engine::Destroy(go);
    // Destruction takes effect with the frame. After it the registry has to read null, not hand
    // out a pointer to an object that is gone.
    Frame();
    EXPECT_EQ(game::GameController::ScreenManager.get(), nullptr);
    EXPECT_EQ(game::GameController::Instance(), nullptr);
}

TEST_F(RootFixture, ASecondRootRemovesItselfAndLeavesTheRegistryAlone) {
    game::ScreenManager* switcher = game::GameController::ScreenManager.get();
    boot_test::LogCapture log;
    engine::GameObject* second = engine::InstantiateTemplate("templates/app/game_controller");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(log.Contains("second application root"));
    // The second root removes itself during this frame. The switcher fetched before it was created
    // is then compared by address, which shows that the newcomer's own services didn't replace the
    // registered ones.
    Frame();
    EXPECT_EQ(game::GameController::ScreenManager.get(), switcher);
    EXPECT_EQ(game::GameController::Instance(), root);
    EXPECT_EQ(engine::FindObjectsOfType<game::GameController>(true).size(), 1u);
}

// Stands in for the combat part that carries a ship's stats.
struct RatedPart : engine::Component {
    game::PartInfo PartInfo;
};
// RatedPart is local to this file, so the game's code can't name its type. Registering the field
// as PartInfo makes the stats reachable by that name, which the rating check below needs.
QV_COMPONENT(RatedPart, engine::Component) { f.Add("PartInfo", &RatedPart::PartInfo); }

TEST_F(RootFixture, GivesThePowerRatingsTheShipTemplatesOfTheRegistry) {
    game::TemplateController* templates = game::GameController::TemplateController.get();
    // Made as a template object, not as part of a screen, so the test has to destroy it itself at
    // the end.
    engine::GameObject* ship = engine::World::CreateTemplateObject("Ship");
    game::PartInfo& stats = ship->AddComponent<RatedPart>()->PartInfo;
    stats.Damage = 10;
    stats.AttackSpeed = 1.0f;
    stats.MaxBulletAmount = 2;
    stats.Hp = 50;
    // The place in the list is the ship's index: 0 is deliberately empty and 1 holds the ship.
    // Index 2 is one past the end and -1 lies before the start, and both must give null without
    // reading outside the list. The same index asked for another part type must not fall back to
    // the main ships.
    templates->MainShipTemplates = {nullptr, ship};
    EXPECT_EQ(templates->ShipTemplate(game::PartType::MAIN, 1), ship);
    EXPECT_EQ(templates->ShipTemplate(game::PartType::MAIN, 2), nullptr);
    EXPECT_EQ(templates->ShipTemplate(game::PartType::MAIN, -1), nullptr);
    EXPECT_EQ(templates->ShipTemplate(game::PartType::COREPOWER, 1), nullptr);
    // 2 shots × (10 damage / 1 s × 10) + 50 hit points, read through the registry.
    EXPECT_EQ(game::DataManager::Instance().GetAttackMainShipPoint(1), 250);
    // The list is emptied before the ship is destroyed, so the registry never holds a pointer to a
    // destroyed template.
    templates->MainShipTemplates.clear();
    engine::World::DestroyTemplate(ship);
}

// -- Spending -----------------------------------------------------------------------

class Purchase : public RootFixture {
protected:
    game::DialogNoti* Notice() { return game::GameController::DialogManager->DialogNoti(); }
    // Reads the notice's own active flag, which doesn't depend on whether its parents are active.
    bool NoticeShown() { return Notice()->gameObject()->activeSelf(); }
};

TEST_F(Purchase, SpendsWhatThePlayerHasAndRefusesTheRestWithTheNotice) {
    struct Case {
        const char* what;
        bool byGold;
        int coin, gem, price;
        bool paid;
        int coinAfter, gemAfter;
        const char* message;  // null: no notice
    };
    // The cases lie on both sides of the limit: with a price of 500, having 500 pays and leaves 0,
    // while 499 is refused and stays 499. The other currency is given too, to show that it is
    // neither spent nor used to make up the difference, as with 5000 coins and no gems.
    const Case cases[] = {
        {"coins, exactly the price", true, 500, 7, 500, true, 0, 7, nullptr},
        {"coins, plenty", true, 900, 7, 250, true, 650, 7, nullptr},
        {"coins, one short", true, 499, 7, 500, false, 499, 7, "NOT ENOUGHT COIN."},
        {"gems, exactly the price", false, 10, 30, 30, true, 10, 0, nullptr},
        {"gems, one short", false, 10, 29, 30, false, 10, 29, "NOT ENOUGHT GEM."},
        {"gems, none at all", false, 5000, 0, 1, false, 5000, 0, "NOT ENOUGHT GEM."},
        {"a free purchase", true, 0, 0, 0, true, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each case, so a notice left open by the previous refusal can't be taken
        // for this one's.
        Notice()->Hide();
        game::Profile& profile = record().PlayerProfile;
        profile.Coin = c.coin;
        profile.Gem = c.gem;
        EXPECT_EQ(game::GameController::Purchase(c.byGold, c.price), c.paid);
        EXPECT_EQ(profile.Coin, c.coinAfter);
        EXPECT_EQ(profile.Gem, c.gemAfter);
        // Asserted before the texts are read: a refusal must show the notice and a payment must
        // leave it hidden.
        ASSERT_EQ(NoticeShown(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(Notice()->TextContent->text, c.message);
            EXPECT_EQ(Notice()->TextTitle->text, "OPPS!");
            EXPECT_EQ(Notice()->TextTitle->color, engine::Color::red);
        }
    }
}

TEST_F(Purchase, NeverSavesAndRefusesANegativePriceWithoutANotice) {
    record();  // the record is created (and stored) on first use
    const std::optional<std::string> before = store().GetString(game::Preference::DATA);
    ASSERT_TRUE(before);
    ASSERT_TRUE(game::GameController::Purchase(true, 100));
    // The coins are taken from the record in memory while the stored text stays the same to the
    // letter. Code that spends therefore has to save by itself if the purchase must last before
    // one of the save hooks runs.
    EXPECT_EQ(store().GetString(game::Preference::DATA), before);

    boot_test::LogCapture log;
    const int coins = record().PlayerProfile.Coin;
    // Simply subtracting a negative price would add coins: 100 - (-1000) is 1100. The balance is
    // read again just before, because the purchase above has already changed it.
    EXPECT_FALSE(game::GameController::Purchase(true, -1000));
    EXPECT_EQ(record().PlayerProfile.Coin, coins);
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(log.Contains("negative price"));
}

// -- Save hooks -------------------------------------------------------------------------

class SaveHooks : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        // 2030-05-06 07:08:09 UTC, seen from UTC+2.
        engine::Clock::PinNow(engine::Clock::UniversalTime{std::chrono::sys_days{std::chrono::year{2030} / 5 / 6} +
                                                           std::chrono::hours{7} + std::chrono::minutes{8} +
                                                           std::chrono::seconds{9}});
        // Local time is now 09:08:09. An offset other than zero makes a stamp written in universal
        // time differ by two hours from the expected local one.
        engine::Clock::PinUtcOffset(std::chrono::hours{2});
    }
    // Parses the text in the store instead of looking at the live record, so a change that was
    // never saved can't pass. When the text is absent or unreadable, the test is marked as failed
    // and a default record is returned, which avoids reading an empty optional.
    game::DataGame Stored() {
        auto text = store().GetString(game::Preference::DATA);
        EXPECT_TRUE(text);
        auto read = game::RecordXml::Read(text ? *text : std::string());
        EXPECT_TRUE(read.Record);
        return read.Record ? *read.Record : game::DataGame{};
    }
    // With the clock pinned this gives the same ticks whenever it is called, so the stamps can be
    // compared exactly.
    static int64_t NowLocal() { return game::RecordTime::NowLocalTicks(); }
};

TEST_F(SaveHooks, PauseStampsTheLastOnlineTimeAndSaves) {
    record().PlayerProfile.Coin = 1234;
    engine().SetPaused(true);
    const game::DataGame stored = Stored();
    EXPECT_EQ(stored.PlayerProfile.Coin, 1234);
    EXPECT_EQ(stored.LastOnlineTime, NowLocal());
    EXPECT_EQ(record().LastOnlineTime, NowLocal());
}

TEST_F(SaveHooks, AResumeWithoutAPauseStillSavesAndLeavesTheTimeAlone) {
    // A value that can't be mistaken for the pinned time: if the resume wrote a stamp, 42 would be
    // replaced.
    record().LastOnlineTime = 42;
    record().PlayerProfile.Gem = 77;
    // The engine only reports changes, so the resume is sent the way it reaches behaviours.
    engine().world().BroadcastApplicationPause(false);
    const game::DataGame stored = Stored();
    EXPECT_EQ(stored.PlayerProfile.Gem, 77);
    EXPECT_EQ(stored.LastOnlineTime, 42);
}

TEST_F(SaveHooks, ResumeAfterPauseSavesWhatChangedMeanwhile) {
    engine().SetPaused(true);
    const int64_t stamped = record().LastOnlineTime;
    // Time moves on between pause and resume. With the clock standing still, a second stamp made
    // on resume would equal the first, and the last check couldn't tell them apart.
    engine::Clock::Advance(std::chrono::minutes{5});
    record().PlayerProfile.Energy = 3;
    engine().SetPaused(false);
    const game::DataGame stored = Stored();
    EXPECT_EQ(stored.PlayerProfile.Energy, 3);
    EXPECT_EQ(stored.LastOnlineTime, stamped);
}

TEST_F(SaveHooks, QuitStampsAndSaves) {
    record().CurrentStage = 7;
    engine().Quit();
    const game::DataGame stored = Stored();
    EXPECT_EQ(stored.CurrentStage, 7);
    EXPECT_EQ(stored.LastOnlineTime, NowLocal());
}

// -- Settings -------------------------------------------------------------------------------

TEST_F(EngineFixture, TheStoreAddressesComeFromTheSettingsFile) {
    EXPECT_EQ(game::GameController::LinkGame(), "https://store.quorvex.example/apps/quorvex");
    EXPECT_EQ(game::GameController::LinkStore(), "https://store.quorvex.example/makers/quorvex-studio");
    EXPECT_TRUE(game::GameSettings::Load().empty());
}

TEST(GameSettings, ABadFileOrKeyIsReportedAndTheDefaultStands) {
    struct Case {
        const char* what;
        const char* text;
        const char* linkGame;
        const char* problem;  // null: none
    };
    const Case cases[] = {
        {"both set", R"({"LinkGame": "https://a.example/g", "LinkStore": "https://a.example/s"})",
         "https://a.example/g", nullptr},
        {"one set", R"({"LinkStore": "https://a.example/s"})", game::GameSettings::DEFAULT_LINK_GAME, nullptr},
        {"not JSON", R"({"LinkGame": )", game::GameSettings::DEFAULT_LINK_GAME, "s.json: invalid JSON"},
        {"a number beyond a double", R"({"LinkGame": "https://a.example/g", "x": 1e999})",
         game::GameSettings::DEFAULT_LINK_GAME, "s.json: invalid JSON: number overflow parsing '1e999'"},
        {"a number", R"({"LinkGame": 5})", game::GameSettings::DEFAULT_LINK_GAME,
         "s.json: LinkGame: expected a non-empty text"},
        {"empty", R"({"LinkGame": ""})", game::GameSettings::DEFAULT_LINK_GAME,
         "s.json: LinkGame: expected a non-empty text"},
        {"misspelt", R"({"LinkGmae": "https://a.example/g"})", game::GameSettings::DEFAULT_LINK_GAME,
         "s.json: LinkGmae: unknown setting"},
        {"not an object", R"(["https://a.example/g"])", game::GameSettings::DEFAULT_LINK_GAME,
         "s.json: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::GameSettings settings;
        const auto problems = game::GameSettings::Parse(c.text, "s.json", settings);
        EXPECT_EQ(settings.LinkGame, c.linkGame);
        if (!c.problem) {
            EXPECT_TRUE(problems.empty());
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].Message().rfind(c.problem, 0), 0u) << problems[0].Message();
        }
    }
}

}  // namespace
