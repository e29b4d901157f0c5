// The drop table: the order of its rules, the draw's range on the first launch, percent
// rolls, the luck card, and the pickup a roll makes and lists in the match.
#include "engine/core/World.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/combat/DropTable.h"
#include "game/match/MatchTestSupport.h"
#include "game/match/pickups/ItemObject.h"

namespace match_test {
namespace {

using R = game::DropTable::Result;

struct RuleCase {
    const char* name;
    int draw;
    float hp;
    int power;
    bool firstLaunch;
    bool aura, ship, tiny, drone;  // on screen
    R expected;
};

class DropRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DropRules, FirstMatchingRuleDecides) {
    const RuleCase& c = GetParam();
    game::DropTable::Situation s;
    s.Draw = c.draw;
    s.PlayerHpPercent = c.hp;
    s.PlayerPower = c.power;
    s.IsFirstTimeOpen = c.firstLaunch;
    s.AuraOnScreen = c.aura;
    s.ShipOnScreen = c.ship;
    s.TinyShipOnScreen = c.tiny;
    s.DroneOnScreen = c.drone;
    EXPECT_EQ(game::DropTable::Decide(s), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropRules,
    ::testing::Values(
        // Rule 1: a repair item only when hurt.
        RuleCase{"regenWhenHurt", 0, 79.9f, 3, false, false, false, false, false, R::REGEN},
        RuleCase{"regenAt19", 19, 50, 3, false, false, false, false, false, R::REGEN},
        RuleCase{"healthyFallsToPowerUp", 5, 80, 3, false, false, false, false, false, R::POWER_UP},
        // Rule 2.
        RuleCase{"powerUpAt20", 20, 10, 3, false, false, false, false, false, R::POWER_UP},
        RuleCase{"powerUpAt49", 49, 100, 6, false, false, false, false, false, R::POWER_UP},
        RuleCase{"firstLaunchFullPowerAura", 30, 100, 6, true, false, false, false, false, R::AURA},
        RuleCase{"firstLaunchBelowFullPower", 30, 100, 5, true, false, false, false, false, R::POWER_UP},
        // Rule 3.
        RuleCase{"auraAt50", 50, 100, 3, false, false, false, false, false, R::AURA},
        RuleCase{"auraOnScreenPowerUp", 69, 100, 3, false, true, false, false, false, R::POWER_UP},
        // Rule 4: a main ship, or a power-up at power 0.
        RuleCase{"shipAt70", 70, 100, 1, false, false, false, false, false, R::SHIP},
        RuleCase{"shipAt84PowerlessIsPowerUp", 84, 100, 0, false, false, false, false, false, R::POWER_UP},
        // Rule 5: a sub ship from 85 on, or when a main ship is already out.
        RuleCase{"tinyAt85", 85, 100, 2, false, false, false, false, false, R::TINY_SHIP},
        RuleCase{"tinyAt99", 99, 100, 2, false, false, false, false, false, R::TINY_SHIP},
        RuleCase{"shipOutGivesTiny", 72, 100, 2, false, false, true, false, false, R::TINY_SHIP},
        RuleCase{"tinyPowerlessIsPowerUp", 90, 100, 0, false, false, false, false, false, R::POWER_UP},
        // Rule 6: sub ship out, main ship not.
        RuleCase{"tinyOutGivesShip", 90, 100, 2, false, false, false, true, false, R::SHIP},
        // Rules 7 and 8: both parts out.
        RuleCase{"bothOutDroneOut", 80, 100, 2, false, false, true, true, true, R::POWER_UP},
        RuleCase{"bothOutNothing", 95, 100, 2, false, false, true, true, false, R::NOTHING},
        RuleCase{"bothOutNothingPowerless", 75, 100, 0, false, false, true, true, false, R::NOTHING}),
    [](const auto& info) { return std::string(info.param.name); });

// The last rule gives a drone pickup once a drone can fly (the drone system open, a
// drone unlocked, none flying); the rules before it keep their order.
TEST(DropRulesDrone, TheLastRuleGivesADroneOnlyWhenOneCanFly) {
    struct Row {
        const char* name;
        int draw;
        bool ship, tiny, dronePickup, available;
        R expected;
    };
    for (const Row& row : {Row{"bothPartsOut", 95, true, true, false, true, R::DRONE},
                           Row{"bothPartsOutPowerBand", 75, true, true, false, true, R::DRONE},
                           Row{"dronePickupAlreadyOut", 95, true, true, true, true, R::POWER_UP},
                           Row{"noDroneCanFly", 95, true, true, false, false, R::NOTHING},
                           Row{"subShipStillComesFirst", 95, true, false, false, true, R::TINY_SHIP},
                           Row{"auraBandUntouched", 60, true, true, false, true, R::AURA}}) {
        game::DropTable::Situation s;
        s.Draw = row.draw;
        s.PlayerPower = 3;
        s.ShipOnScreen = row.ship;
        s.TinyShipOnScreen = row.tiny;
        s.DroneOnScreen = row.dronePickup;
        s.DroneAvailable = row.available;
        EXPECT_EQ(game::DropTable::Decide(s), row.expected) << row.name;
    }
}

TEST(DropDraw, FirstLaunchNeverReachesThePartBands) {
    engine::Random::InitState(3);
    int highest = 0, highestNormal = 0;
    for (int i = 0; i < 5000; ++i) {
        highest = std::max(highest, game::DropTable::Draw(true));
        highestNormal = std::max(highestNormal, game::DropTable::Draw(false));
    }
    EXPECT_EQ(highest, 69);
    EXPECT_EQ(highestNormal, 99);
}

TEST(DropDraw, RateRollsSucceedWhenTheRateExceedsTheDraw) {
    engine::Random::InitState(5);
    int zero = 0, hundred = 0, half = 0;
    for (int i = 0; i < 4000; ++i) {
        zero += game::DropTable::Roll(0) ? 1 : 0;
        hundred += game::DropTable::Roll(100) ? 1 : 0;
        half += game::DropTable::Roll(50) ? 1 : 0;
    }
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(hundred, 4000);
    EXPECT_GT(half, 1700);
    EXPECT_LT(half, 2300);
}

class DropMaking : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        engine::GameObject* holder = engine::GameObject::Create("Templates");
        templates = holder->AddComponent<game::TemplateController>();
        game::GameController::TemplateController = templates;
        templates->AuraItemTemplate = Prototype("Aura", game::ItemType::AURA);
        templates->PowerUpTemplate = Prototype("PowerUp", game::ItemType::POWER_UP);
    }
    void TearDown() override {
        game::GameController::TemplateController = nullptr;
        for (engine::GameObject* p : _prototypes) engine::World::DestroyTemplate(p);
    }
    engine::GameObject* Prototype(const char* name, game::ItemType type) {
        engine::GameObject* p = engine::World::CreateTemplateObject(name);
        p->AddComponent<game::ItemObject>()->ItemType = type;
        _prototypes.push_back(p);
        return p;
    }
    /// Seeds the generator so that the next draw lies in [lo, hi).
    static void NextDrawIn(int lo, int hi) {
        for (uint64_t seed = 1; seed < 10000; ++seed) {
            engine::Random::InitState(seed);
            const int a = engine::Random::Range(0, 100);
            if (a >= lo && a < hi) {
                engine::Random::InitState(seed);
                return;
            }
        }
        FAIL() << "no seed";
    }
    game::TemplateController* templates = nullptr;

private:
    std::vector<engine::GameObject*> _prototypes;
};

TEST_F(DropMaking, ARollMakesOnePickupAtTheObjectAndListsIt) {
    game::Character* wreck = MakeCharacter(1, {1, 2, 0});
    NextDrawIn(50, 70);
    wreck->OnDropItem();
    ASSERT_EQ(play->ListItem.size(), 1u);
    game::ItemObject* item = play->ListItem[0].get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemType, game::ItemType::AURA);
    EXPECT_FLOAT_EQ(item->transform()->position().x, 1);
    EXPECT_EQ(match().AllSuper, 1);
    EXPECT_TRUE(play->HaveItemOnScreen(game::ItemType::AURA));

    NextDrawIn(50, 70);
    wreck->OnDropItem();  // an aura is on screen now: a power-up instead
    ASSERT_EQ(play->ListItem.size(), 2u);
    EXPECT_EQ(play->ListItem[1]->ItemType, game::ItemType::POWER_UP);
}

TEST_F(DropMaking, HaveItemOnScreenSkipsPickupsThatAreGone) {
    game::Character* wreck = MakeCharacter(1);
    NextDrawIn(50, 70);
    wreck->OnDropItem();
    ASSERT_EQ(play->ListItem.size(), 1u);
    engine::World::Current()->DestroyImmediate(play->ListItem[0]->gameObject());
    EXPECT_FALSE(play->HaveItemOnScreen(game::ItemType::AURA));
    NextDrawIn(50, 70);
    wreck->OnDropItem();
    EXPECT_EQ(play->ListItem.back()->ItemType, game::ItemType::AURA);
}

TEST_F(DropMaking, AMissingTemplateMakesNothingAndListsNothing) {
    templates->AuraItemTemplate = nullptr;
    game::Character* wreck = MakeCharacter(1);
    NextDrawIn(50, 70);
    wreck->OnDropItem();
    EXPECT_TRUE(play->ListItem.empty());
}

// A roll that reaches the last rule makes a drone pickup of an unlocked drone, but only
// while the drone system is open and no drone flies.
TEST_F(DropMaking, ADronePickupOnceTheDroneSystemIsOpen) {
    templates->DroneItemTemplate = Prototype("Drone", game::ItemType::DRONE);
    for (game::ItemType kind : {game::ItemType::SHIP, game::ItemType::TINY_SHIP}) {
        engine::GameObject* out = engine::GameObject::Create("PartOut");
        out->AddComponent<game::ItemObject>()->ItemType = kind;
        play->ListItem.push_back(out->GetComponent<game::ItemObject>());
    }
    const auto roll = [this] {
        const size_t before = play->ListItem.size();
        NextDrawIn(85, 100);
        MakeCharacter(1)->OnDropItem();
        return play->ListItem.size() > before ? play->ListItem.back().get() : nullptr;
    };
    record().ListStages[24].MissionsStatus[0].IsComplete = true;
    EXPECT_EQ(roll(), nullptr) << "the drone system is still closed";

    record().ListStages[25].MissionsStatus[0].IsComplete = true;
    record().PlayerProfile.ListDroneInfos[3].IsUnlock = true;
    record().PlayerProfile.ListDroneInfos[0].IsUnlock = false;
    game::ItemObject* item = roll();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemType, game::ItemType::DRONE);
    EXPECT_EQ(item->Id, 3) << "the only unlocked drone";
    EXPECT_EQ(roll()->ItemType, game::ItemType::POWER_UP) << "a drone pickup is out already";
}

TEST_F(DropMaking, LuckCardRaisesEveryDropRate) {
    struct Case {
        float luck;
        float rate;
        float expected;
    } cases[] = {{0, 10, 10}, {50, 10, 15}, {50, 0, 0}, {100, 60, 120}};
    for (const Case& c : cases) {
        SetCard(game::CardType::LUCKY, c.luck);
        game::CharacterInfo info;
        info.DeadDropRate = c.rate;
        info.DamagedDropRate = c.rate;
        game::PartInfo part;
        part.DeadDropRate = static_cast<int>(c.rate);
        EXPECT_FLOAT_EQ(info.GetDeadDropRate(), c.expected) << c.luck << " " << c.rate;
        EXPECT_FLOAT_EQ(info.GetDamagedDropRate(), c.expected);
        EXPECT_FLOAT_EQ(part.GetDeadDropRate(), c.expected);
    }
}

}  // namespace
}  // namespace match_test
