// Super mode, the power cores' skills and passives, and the magnet's reach.
#include "ShipTestSupport.h"
#include "game/match/pickups/Magnet.h"
#include "game/record/Profile.h"

namespace {

using ship_test::ShipFixture;

TEST_F(ShipFixture, SuperModeRunsItsTimeAndRestartsInsteadOfAdding) {
    player->ExcAuraItem();  // 6 s without SUPER_TIME cards
    EXPECT_TRUE(ship()->IsAura);
    EXPECT_TRUE(ship()->AuraEffect->activeSelf());
    EXPECT_EQ(match().NumUseSuperBooster, 1);
    Seconds(4.0f);
    player->ExcAuraItem();  // at 2 s remaining: back to 6, not 8
    EXPECT_NEAR(ship()->_auraTime, 6.0f, 1e-4f);
    Seconds(5.9f);
    EXPECT_TRUE(ship()->IsAura);
    Seconds(0.2f);
    EXPECT_FALSE(ship()->IsAura);
    EXPECT_FALSE(ship()->AuraEffect->activeSelf());
    EXPECT_EQ(match().NumUseSuperBooster, 2);
}

TEST_F(ShipFixture, SuperModeLengthGrowsWithTheSuperTimeCards) {
    auto& cards = game::DataManager::Instance().CardsData.Params;
    cards.assign(7, {});
    for (int i = 0; i < 7; ++i) cards[static_cast<size_t>(i)] = {i, {1.0f, 2.0f, 3.0f}, {}, {}, {}};
    record().PlayerProfile.CardsInfo[static_cast<size_t>(game::CardType::SUPER_TIME)].IsUnlock = {true, false, true};
    player->ExcAuraItem();
    EXPECT_NEAR(ship()->_maxAuraTime, 6.0f + 1.0f + 3.0f, 1e-4f);
}

TEST_F(ShipFixture, SuperModeStandsStillWhileFrozen) {
    ship()->SetAura(1.0f);
    engine::Time::timeScale = 0.0f;
    Seconds(3.0f);
    EXPECT_TRUE(ship()->IsAura);
}

TEST_F(ShipFixture, CoreValuesCountTheLevelPlusOne) {
    game::PowerCore* c = core();
    c->PartLevel = 4;  // fixture: Value2 10 + 1 per level, Value3 20 − 0.5 per level
    EXPECT_FLOAT_EQ(c->V2(), 15.0f);
    EXPECT_FLOAT_EQ(c->V3(), 17.5f);
    EXPECT_FLOAT_EQ(c->BlockDamage(), 0.0f) << "only the aqua core blocks";
}

TEST_F(ShipFixture, SkillCooldownIsAtLeastTenSecondsAndGatesTheSkill) {
    struct Row {
        int level;
        float cooldown;
    };
    // V3 = 20 − 0.5 × (level + 1): 19.5 at level 0, 10 at 19, 5 at 29 (held at 10).
    for (Row row : {Row{0, 19.5f}, Row{19, 10.0f}, Row{29, 10.0f}}) {
        record().PlayerProfile.GetPowerCoreInfo(1)->Level = row.level;
        player->ChangePowercore(1);
        engine::Time::timeScale = 0.1f;
        EXPECT_TRUE(core()->ActiveSkill());
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << "the skill brings the match to full speed";
        EXPECT_FLOAT_EQ(core()->_cooldownTime, row.cooldown) << "level " << row.level;
        EXPECT_FALSE(core()->ActiveSkill()) << "no second use while it reloads";
    }
    Seconds(10.1f);
    EXPECT_FLOAT_EQ(core()->_cooldownTime, 0.0f);
    EXPECT_TRUE(core()->ActiveSkill());
}

TEST_F(ShipFixture, RegenerationSkillHealsV2PercentAndNeverAboveTheMaximum) {
    player->ChangePowercore(0);  // V2 = 11 % at level 0
    ship()->CurrentHearth = ship()->MaxHearth * 0.5f;
    ASSERT_TRUE(core()->ActiveSkill());
    EXPECT_NEAR(ship()->GetCurrentHpPercentage(), 61.0f, 1e-3f);
    ship()->CurrentHearth = ship()->MaxHearth * 0.95f;
    core()->_cooldownTime = 0.0f;
    core()->ActiveSkill();
    EXPECT_FLOAT_EQ(ship()->CurrentHearth, ship()->MaxHearth);
}

TEST_F(ShipFixture, LightningSkillShieldsForV2SecondsAndShowsItsPicture) {
    player->ChangePowercore(2);
    ASSERT_TRUE(core()->ActiveSkill());
    EXPECT_TRUE(ship()->IsImmortal);
    EXPECT_TRUE(core()->Shield->activeSelf());
    Seconds(10.9f);
    EXPECT_TRUE(ship()->IsImmortal);
    Seconds(0.2f);
    EXPECT_FALSE(ship()->IsImmortal);
    EXPECT_FALSE(core()->Shield->activeSelf());
}

TEST_F(ShipFixture, RegenerationPassiveHealsOnePercentASecondFromLevel10) {
    struct Row {
        int level;
        float healed;
    };
    for (Row row : {Row{9, 0.0f}, Row{10, 3.0f}}) {
        record().PlayerProfile.GetPowerCoreInfo(0)->Level = row.level;
        player->ChangePowercore(0);
        ship()->CurrentHearth = ship()->MaxHearth * 0.5f;
        Seconds(3.5f);
        EXPECT_NEAR(ship()->GetCurrentHpPercentage(), 50.0f + row.healed, 1e-3f) << "level " << row.level;
    }
    // Slow motion does not slow it (it counts physics steps); a frozen match does not heal.
    ship()->CurrentHearth = ship()->MaxHearth * 0.5f;
    engine::Time::timeScale = 0.1f;
    Seconds(2.5f);
    EXPECT_NEAR(ship()->GetCurrentHpPercentage(), 52.0f, 1e-3f);
    engine::Time::timeScale = 0.0f;
    Seconds(2.5f);
    EXPECT_NEAR(ship()->GetCurrentHpPercentage(), 52.0f, 1e-3f);
}

struct MagnetCase {
    const char* name;
    bool booster;
    std::vector<bool> unlocked;
    float range;
};

class MagnetRange : public ShipFixture, public ::testing::WithParamInterface<MagnetCase> {};

TEST_P(MagnetRange, TheShipsResetSetsTheMagnetRadius) {
    const MagnetCase& c = GetParam();
    auto& cards = game::DataManager::Instance().CardsData.Params;
    cards.assign(7, {});
    for (int i = 0; i < 7; ++i) cards[static_cast<size_t>(i)] = {i, {10.0f, 20.0f, 50.0f}, {}, {}, {}};
    record().PlayerProfile.CardsInfo[static_cast<size_t>(game::CardType::MAGNET_POWER)].IsUnlock = c.unlocked;
    game::DataManager::Instance().ListBoosters[static_cast<size_t>(game::BoosterType::MAGNET)] = c.booster;
    player->ChangeShip(0);
    ASSERT_NE(ship()->Magnet.get(), nullptr);
    EXPECT_NEAR(ship()->Magnet->Range(), c.range, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, MagnetRange,
                         ::testing::Values(MagnetCase{"no card", false, {false, false, false}, 0.7f},
                                           MagnetCase{"first level", false, {true, false, false}, 0.77f},
                                           MagnetCase{"all levels", false, {true, true, true}, 0.7f + 80.0f * 0.007f},
                                           MagnetCase{"booster beats the cards", true, {true, true, true}, 10.0f},
                                           MagnetCase{"booster alone", true, {false, false, false}, 10.0f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
