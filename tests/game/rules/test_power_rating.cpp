// Power ratings of main and sub ships, read from the PartInfo records of ship templates
// (small fixture templates here, with a test component that carries a PartInfo).
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentType.h"
#include "game/rules/PartInfo.h"
#include "support/GameEngineFixture.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

// Stands in for the combat parts that carry PartInfo on real ships.
struct StatHolder : engine::Component {
    // The member has the same name as its type. It is registered below under that name, so the
    // templates use it as their key and problem reports give paths such as
    // StatHolder.PartInfo.EnemyTarget.
    game::PartInfo PartInfo;
};
// A component without stats.
struct Marker : engine::Component {
    int Other = 0;
};

}  // namespace

// The registered names are the contract with the JSON written by the tests: "type" picks the
// component and the string given to Add is the key of its field, so a rename here has to be
// repeated in the templates.
QV_COMPONENT(StatHolder, engine::Component) { f.Add("PartInfo", &StatHolder::PartInfo); }
QV_COMPONENT(Marker, engine::Component) { f.Add("Other", &Marker::Other); }

namespace {

using game::PartType;

// Interval 1.0 − 0.125 × level (exact in binary); the weapon's shortest interval 0.25,
// reached at level 6, is not the rating's.
constexpr const char* STATS = R"("Damage": 10, "IncreaseDamage": 2, "AttackSpeed": 1.0, "IncreaseAttackSpeed": 0.125,
                                 "MaxAttackSpeed": 0.25, "MaxBulletAmount": 3, "Hp": 100, "IncreaseHp": 10)";

// Writes templates for ships 0 to 2 of both kinds and connects the data manager to them. A higher
// id finds no template, which the test for missing templates relies on.
class PowerRatingTest : public rules_test::RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // The main ship is laid out so that a wrong lookup shows up in the numbers: Frame has no
        // PartInfo and must be passed over, and Wing has damage 999, which must not count because
        // Body comes first.
        for (int id = 0; id < 3; ++id) {
            // Main ships: a frame without stats, then the first part, then a second part.
            Write("templates/ships/main" + std::to_string(id) + ".json", std::string(R"({"children": [
                {"name": "Frame", "components": [{"type": "Marker", "Other": 1}]},
                {"name": "Body", "components": [{"type": "StatHolder", "PartInfo": {"PartType": "MAIN", )") +
                                                                             STATS + R"(}}]},
                {"name": "Wing", "components": [{"type": "StatHolder", "PartInfo": {"Damage": 999}}]}]})");
            // Sub ships carry their stats on the root.
            Write("templates/ships/sub" + std::to_string(id) + ".json",
                  std::string(R"({"components": [{"type": "StatHolder", "PartInfo": {"PartType": "SUB", )") + STATS +
                      "}}]}");
        }
        // Paths are given without the .json ending. The lambda captures this, so it may be called
        // only while the fixture is alive.
        dm().SetShipTemplates([this](PartType type, int id) -> const engine::GameObject* {
            const std::string name = type == PartType::MAIN ? "main" : "sub";
            return engine.resources().LoadTemplate("templates/ships/" + name + std::to_string(id));
        });
        // Only the first card level has a value, and it is a percentage: at level 4 the damage 18
        // becomes 18 × 1.5 = 27, which gives 27 / 0.5 × 10 = 540 per bullet.
        dm().CardsData.Params[4].CardValues = {50, 0, 0};  // MAIN_SHIP_DAMAGE
        dm().CardsData.Params[5].CardValues = {50, 0, 0};  // SUB_SHIP_DAMAGE
    }
};

// The name becomes part of the test name through the generator at the end of the suite, so it has
// to be unique and made of letters, digits and underscores.
struct RatingCase {
    const char* name;
    PartType kind;
    int id, level, rank;
    bool damageCard;
    int rating;
};
void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }

// The parameter is added in a subclass so that the plain tests below can use the same templates
// without one.
class RatingTest : public PowerRatingTest, public ::testing::WithParamInterface<RatingCase> {};

// Two cases traced: with card and rank, 18 × 1.5 × 2 = 54 damage gives 54 / 0.5 × 10 = 1080 per
// bullet. At level 7, damage 24 over the shortest interval 0.25 gives 960 per bullet, plus 170 hit
// points.
TEST_P(RatingTest, CombinesDamageIntervalAmountAndHitPoints) {
    const RatingCase& c = GetParam();
    // Level and rank are written into the player's profile, not passed along; the rating call
    // finds them there by ship id.
    game::Part* part = c.kind == PartType::MAIN ? profile().GetShipInfo(c.id) : profile().GetTinyInfo(c.id);
    part->Level = c.level;
    part->Rank = c.rank;
    // The indexes match the two Params entries filled in SetUp, so a case unlocks only the damage
    // card of its own ship kind.
    const size_t card = c.kind == PartType::MAIN ? 4 : 5;
    profile().CardsInfo[card].IsUnlock[0] = c.damageCard;
    const int rating = c.kind == PartType::MAIN ? dm().GetAttackMainShipPoint(c.id) : dm().GetAttackSubShipPoint(c.id);
    EXPECT_EQ(rating, c.rating);
}

// Level 4: damage 10 + 2 × 4 = 18, interval 0.5, three bullets, 100 + 40 hit points:
// 3 × (18 / 0.5 × 10) + 140 = 1220.
INSTANTIATE_TEST_SUITE_P(
    Ships, RatingTest,
    ::testing::Values(RatingCase{"MainLevel0", PartType::MAIN, 0, 0, 0, false, 3 * 100 + 100},
                      RatingCase{"MainLevel4", PartType::MAIN, 0, 4, 0, false, 1220},
                      RatingCase{"MainCardAddsHalfTheDamage", PartType::MAIN, 0, 4, 0, true, 3 * 540 + 140},
                      RatingCase{"MainRankSDoublesTheDamage", PartType::MAIN, 1, 4, 1, false, 3 * 720 + 140},
                      RatingCase{"MainCardThenRank", PartType::MAIN, 1, 4, 2, true, 3 * 1080 + 140},
                      RatingCase{"Main2HasHalfAgainTheBullets", PartType::MAIN, 2, 4, 0, false, 1620 + 140},
                      // Level 7: 1.0 − 0.875 = 0.125, below the weapon's shortest interval 0.25; the
                      // rating counts the formula's interval all the same: 3 × (24 / 0.125 × 10) + 170.
                      RatingCase{"MainIntervalPastTheWeaponsShortest", PartType::MAIN, 0, 7, 0, false, 3 * 1920 + 170},
                      RatingCase{"SubIntervalPastTheWeaponsShortest", PartType::SUB, 1, 7, 0, false, 3 * 1920 + 170},
                      RatingCase{"SubLevel4", PartType::SUB, 1, 4, 0, false, 1220},
                      RatingCase{"Sub0HasTwiceTheBullets", PartType::SUB, 0, 4, 0, false, 2160 + 140},
                      RatingCase{"SubRankDoesNotDouble", PartType::SUB, 1, 4, 2, false, 1220},
                      RatingCase{"SubCard", PartType::SUB, 2, 4, 0, true, 3 * 540 + 140}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerRatingTest, AShipWithoutATemplateRatesZeroAndSaysSo) {
    // Ship 5 has no file. The rating falls back to 0, and the second identical call shows that the
    // warning is not repeated.
    EXPECT_EQ(dm().GetAttackMainShipPoint(5), 0);
    EXPECT_EQ(dm().GetAttackMainShipPoint(5), 0);
    ASSERT_EQ(warnings.size(), 1u);  // once per ship, not every frame the screen asks
    EXPECT_NE(warnings[0].find("main ship 5"), std::string::npos) << warnings[0];
    // Without any template source even sub ship 0, whose file exists, rates 0.
    dm().SetShipTemplates(nullptr);
    EXPECT_EQ(dm().GetAttackSubShipPoint(0), 0);
}

TEST_F(PowerRatingTest, TemplatesAuthorPartInfoWithEnumNames) {
    Write("templates/parts/gun.json", R"({"components": [{"type": "StatHolder", "PartInfo":
        {"Id": 4, "PartType": "COREPOWER", "EnemyTarget": "MAIN_FIGHTER", "DeadDropRate": 30, "IsShakeCamBullet": true,
         "BulletSpeed": 6.5, "Value3": 2}}]})");
    const engine::GameObject* gun = engine.resources().LoadTemplate("templates/parts/gun");
    ASSERT_NE(gun, nullptr);
    const game::PartInfo& info = gun->GetComponent<StatHolder>()->PartInfo;
    EXPECT_EQ(info.Id, 4);
    EXPECT_EQ(info.PartType, PartType::COREPOWER);
    EXPECT_EQ(info.EnemyTarget, game::IngameType::MAIN_FIGHTER);
    EXPECT_EQ(info.DeadDropRate, 30);
    EXPECT_TRUE(info.IsShakeCamBullet);
    EXPECT_FLOAT_EQ(info.BulletSpeed, 6.5f);
    EXPECT_FLOAT_EQ(info.Value3, 2);
    EXPECT_EQ(info.Hp, 0);  // what a template does not name keeps its neutral default

    // PLAYER is not an accepted name for this field, so the check must report exactly one problem,
    // give the full path to the field and mention a name that would be valid.
    Write("templates/parts/bad.json",
          R"({"components": [{"type": "StatHolder", "PartInfo": {"EnemyTarget": "PLAYER"}}]})");
    const auto problems = engine.resources().CheckTemplate("templates/parts/bad");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "StatHolder.PartInfo.EnemyTarget");
    EXPECT_NE(problems[0].reason.find("MAIN_FIGHTER"), std::string::npos) << problems[0].reason;
}

// The shipped ships, rated as the screens show them: main ship 3 at level 70, rank SS,
// fires every 0.3 − 0.002 × 70 = 0.16 s by the formula (its gun never faster than 0.2 s):
// 6 × (128 / 0.16 × 10) + 660, in single precision.
class ShippedShipRating : public test_support::GameEngineFixture {};

TEST_F(ShippedShipRating, FollowsTheFormulaNotTheWeaponsFloor) {
    game::DataManager& dm = game::DataManager::Instance();
    dm.SetShipTemplates([this](PartType type, int id) -> const engine::GameObject* {
        return engine().resources().LoadTemplate(
            std::string(type == PartType::MAIN ? "templates/ships/ship" : "templates/ships/subship") +
            std::to_string(id));
    });
    game::Part* ship = record().PlayerProfile.GetShipInfo(3);
    ASSERT_NE(ship, nullptr);
    ship->Level = 70;
    ship->Rank = 2;
    EXPECT_EQ(dm.GetAttackMainShipPoint(3), 48659);
}

}  // namespace
