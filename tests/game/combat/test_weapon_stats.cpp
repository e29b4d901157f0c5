// Weapon statistics of a part: damage with cards and ranks, projectiles per muzzle by
// level or power level, the volley interval with its floor and super-mode halving, and
// the projectile speed.
#include "game/match/MatchTestSupport.h"

namespace match_test {
namespace {

enum class Owner { NONE, ENEMY, SHIP };

struct StatsCase {
    const char* name;
    Owner owner;
    game::PartType type;
    int level;
    int power;
    bool aura;
    bool mainGun;  // a WeaponMainPlayer
    int shipRank, tinyRank, coreRank;
    float mainCard, subCard;
    float damage;
    int amount;
    float fireRate;
    float speed;
};

class WeaponStats : public MatchFixture, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(WeaponStats, FollowPartInfoLevelRanksAndCards) {
    const StatsCase& c = GetParam();
    SetCard(game::CardType::MAIN_SHIP_DAMAGE, c.mainCard);
    SetCard(game::CardType::SUB_SHIP_DAMAGE, c.subCard);
    game::Profile& profile = record().PlayerProfile;
    player->CurrentShip = 2;
    player->CurrentTinyShip = 3;
    player->CurrentPowerCore = 1;
    profile.GetShipInfo(2)->Rank = c.shipRank;
    profile.GetTinyInfo(3)->Rank = c.tinyRank;
    profile.GetPowerCoreInfo(1)->Rank = c.coreRank;

    game::Character* owner = nullptr;
    if (c.owner != Owner::NONE) {
        owner = MakeCharacter(10, ON_SCREEN,
                              c.owner == Owner::SHIP ? game::CharacterType::SHIP : game::CharacterType::ENEMY_MEDIUM);
    } else {
        owner = MakeCharacter(10);
    }
    game::MainPart* part = c.mainGun ? AddPart<game::WeaponMainPlayer>(owner, 10) : AddPart(owner, 10);
    game::PartInfo& info = part->PartInfo;
    info.PartType = c.type;
    info.Damage = 10;
    info.IncreaseDamage = 2;
    info.BulletAmount = 1;
    info.BulletIncreaseAmount = 0.5f;
    info.MaxBulletAmount = 4;
    info.BulletSpeed = 8;
    info.BulletIncreaseSpeed = 0.1f;
    info.AttackSpeed = 0.5f;
    info.IncreaseAttackSpeed = 0.01f;
    info.MaxAttackSpeed = 0.2f;
    part->PartLevel = c.level;
    part->Setup(c.owner == Owner::NONE ? nullptr : owner);
    owner->SetCurrentBooster(c.power);
    owner->IsAura = c.aura;

    EXPECT_NEAR(part->GetDamage(), c.damage, 1e-3f);
    EXPECT_EQ(part->GetBulletAmount(), c.amount);
    EXPECT_NEAR(part->GetFireRate(), c.fireRate, 1e-5f);
    EXPECT_NEAR(part->GetButlletSpeed(), c.speed, 1e-4f);
}

using PT = game::PartType;

INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponStats,
    ::testing::Values(
        // Enemy parts: everything follows the level; ranks and cards do not apply.
        StatsCase{"enemyLevel0", Owner::ENEMY, PT::MAIN, 0, 0, false, false, 2, 2, 2, 50, 50, 10, 1, 0.5f, 8},
        StatsCase{"enemyLevel5", Owner::ENEMY, PT::MAIN, 5, 6, false, false, 0, 0, 0, 0, 0, 20, 3, 0.45f, 8.5f},
        StatsCase{"enemyLevel40Floors", Owner::ENEMY, PT::SUB, 40, 0, false, false, 0, 0, 0, 0, 0, 90, 4, 0.2f, 12},
        StatsCase{"enemySuperModeMax", Owner::ENEMY, PT::MAIN, 0, 0, true, true, 0, 0, 0, 0, 0, 10, 4, 0.25f, 8},
        StatsCase{"withoutOwner", Owner::NONE, PT::MAIN, 2, 6, false, false, 1, 1, 2, 50, 0, 14, 2, 0.48f, 8.2f},
        // The player's parts count projectiles by the power level, not the part level.
        StatsCase{"shipPower3", Owner::SHIP, PT::MAIN, 0, 3, false, false, 0, 0, 0, 0, 0, 10, 2, 0.5f, 8},
        StatsCase{"shipLevelIgnoredForAmount", Owner::SHIP, PT::MAIN, 3, 0, false, false, 0, 0, 0, 0, 0, 16, 1, 0.47f,
                  8.3f},
        StatsCase{"mainCard", Owner::SHIP, PT::MAIN, 0, 0, false, false, 0, 0, 0, 50, 20, 15, 1, 0.5f, 8},
        StatsCase{"mainCardBeforeRank", Owner::SHIP, PT::MAIN, 0, 0, false, false, 1, 0, 0, 50, 0, 30, 1, 0.5f, 8},
        StatsCase{"mainRanks", Owner::SHIP, PT::MAIN, 0, 0, false, false, 1, 2, 2, 0, 0, 31.2f, 1, 0.5f, 8},
        StatsCase{"subRanksNoCrossBonusFromRank1", Owner::SHIP, PT::SUB, 0, 0, false, false, 1, 2, 2, 0, 0, 24, 1, 0.5f,
                  8},
        StatsCase{"subCardAndMainSS", Owner::SHIP, PT::SUB, 0, 0, false, false, 2, 0, 1, 50, 20, 15.6f, 1, 0.5f, 8},
        StatsCase{"coreKeepsItsDamage", Owner::SHIP, PT::COREPOWER, 0, 0, false, false, 2, 2, 2, 50, 50, 10, 1, 0.5f,
                  8},
        // Super mode: the maximum count; only the main guns fire twice as often.
        StatsCase{"mainGunSuperMode", Owner::SHIP, PT::MAIN, 0, 0, true, true, 0, 0, 0, 0, 0, 10, 4, 0.25f, 8},
        StatsCase{"otherPartSuperMode", Owner::SHIP, PT::SUB, 0, 0, true, false, 0, 0, 0, 0, 0, 10, 4, 0.5f, 8},
        StatsCase{"mainGunSuperModeAtFloor", Owner::SHIP, PT::MAIN, 40, 0, true, true, 0, 0, 0, 0, 0, 90, 4, 0.1f, 12}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match_test
