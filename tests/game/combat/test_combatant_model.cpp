// The combatant model: how a pool is built, the two damage paths and their thresholds,
// the on-screen rule, death, part destruction, part shields, healing and power levels.
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/match/Borders.h"
#include "game/match/MatchTestSupport.h"

namespace match_test {
namespace {

using Status = game::PlayController::Game_Status;

class CombatantModel : public MatchFixture {};

// -- Building the pool ---------------------------------------------------------------------

struct PoolCase {
    const char* name;
    float hp;
    int increaseHp;
    int level;
    std::vector<int> parts;  // each part's PartInfo.Hp
    game::CharacterType type;
    float hpCard;  // HP_MAXIMIZED total, percent
    bool hpBooster;
    float expected;
};

class PoolBuilding : public MatchFixture, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolBuilding, SumsBaseLevelAndPartsThenTheShipBonuses) {
    const PoolCase& c = GetParam();
    SetCard(game::CardType::HP_MAXIMIZED, c.hpCard);
    data().ListBoosters[static_cast<size_t>(game::BoosterType::HP)] = c.hpBooster;
    game::Character* combatant = MakeCharacter(c.hp, ON_SCREEN, c.type);
    combatant->CharacterInfo.IncreaseHp = c.increaseHp;
    combatant->CharacterLevel = c.level;
    for (int hp : c.parts) AddPart(combatant, hp);
    combatant->IsShoot = false;
    combatant->IsDead = true;

    combatant->Reset();

    EXPECT_FLOAT_EQ(combatant->MaxHearth, c.expected);
    EXPECT_FLOAT_EQ(combatant->CurrentHearth, c.expected);
    EXPECT_TRUE(combatant->IsShoot);
    EXPECT_FALSE(combatant->IsDead);
    for (const auto& p : combatant->MainParts) {
        EXPECT_EQ(p->Character.get(), combatant) << "every part is set up with its owner";
        EXPECT_FLOAT_EQ(p->CurrentHearth, p->MaxHearth);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoolBuilding,
    ::testing::Values(PoolCase{"base", 30, 5, 0, {}, game::CharacterType::ENEMY_SMALL, 0, false, 30},
                      PoolCase{"level", 30, 5, 4, {}, game::CharacterType::ENEMY_SMALL, 0, false, 50},
                      PoolCase{"parts", 30, 5, 2, {10, 15}, game::CharacterType::ENEMY_MEDIUM, 0, false, 65},
                      // The card and the booster are the ship's alone.
                      PoolCase{
                          "enemyIgnoresShipBonuses", 100, 0, 0, {}, game::CharacterType::ENEMY_BOSS, 50, true, 100},
                      PoolCase{"shipCard", 100, 0, 0, {20}, game::CharacterType::SHIP, 50, false, 180},
                      PoolCase{"shipBooster", 100, 0, 0, {}, game::CharacterType::SHIP, 0, true, 200},
                      PoolCase{"shipCardThenBooster", 100, 0, 0, {}, game::CharacterType::SHIP, 10, true, 220}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatantModel, PartMaximumIsIntegerAndDoublesForARankedEquippedCore) {
    game::Character* owner = MakeCharacter(0, ON_SCREEN, game::CharacterType::SHIP);
    game::MainPart* gun = AddPart(owner, 10);
    gun->PartLevel = 3;
    gun->PartInfo.IncreaseHp = 4;
    EXPECT_FLOAT_EQ(gun->GetMaxHP(), 22);

    game::MainPart* core = AddPart(owner, 10);
    core->PartInfo.PartType = game::PartType::COREPOWER;
    player->CurrentPowerCore = 1;
    EXPECT_FLOAT_EQ(core->GetMaxHP(), 10) << "the equipped core at rank 0 is not doubled";
    record().PlayerProfile.GetPowerCoreInfo(1)->Rank = 1;
    EXPECT_FLOAT_EQ(core->GetMaxHP(), 20);
    EXPECT_FLOAT_EQ(gun->GetMaxHP(), 22) << "only core parts double";
}

// -- A hit on the whole combatant ---------------------------------------------------------------

struct DirectHitCase {
    const char* name;
    float damage;
    engine::Vector3 at;
    bool immortal;
    Status status;
    float expectedHp;
    bool dies;
};

class DirectHit : public MatchFixture, public ::testing::WithParamInterface<DirectHitCase> {};

TEST_P(DirectHit, LandsOnlyOnScreenWhilePlayingAndKillsAtZero) {
    const DirectHitCase& c = GetParam();
    auto* target = MakeCharacter<CountingCharacter>(10, c.at);
    target->Reset();
    target->IsImmortal = c.immortal;
    play->GameStatus = c.status;

    target->OnHit(c.damage, false);

    EXPECT_NEAR(target->CurrentHearth, c.expectedHp, 1e-4f);
    EXPECT_EQ(target->deaths, c.dies ? 1 : 0);
    EXPECT_EQ(target->IsDead, c.dies);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectHit,
    ::testing::Values(DirectHitCase{"lands", 4, ON_SCREEN, false, Status::PLAYING, 6, false},
                      DirectHitCase{"downTo005Lives", 9.95f, ON_SCREEN, false, Status::PLAYING, 0.05f, false},
                      DirectHitCase{"exactlyEmptyDies", 10, ON_SCREEN, false, Status::PLAYING, 0, true},
                      DirectHitCase{"overkillClipsToZero", 25, ON_SCREEN, false, Status::PLAYING, 0, true},
                      DirectHitCase{"zeroDamage", 0, ON_SCREEN, false, Status::PLAYING, 10, false},
                      DirectHitCase{"negativeDamage", -5, ON_SCREEN, false, Status::PLAYING, 10, false},
                      DirectHitCase{"offScreen", 25, OFF_SCREEN, false, Status::PLAYING, 10, false},
                      DirectHitCase{"immortal", 25, ON_SCREEN, true, Status::PLAYING, 10, false},
                      DirectHitCase{"paused", 25, ON_SCREEN, false, Status::PAUSE, 10, false},
                      DirectHitCase{"waiting", 25, ON_SCREEN, false, Status::WAIT, 10, false},
                      DirectHitCase{"over", 25, ON_SCREEN, false, Status::GAMEOVER, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatantModel, PlayRectangleIncludesItsMinimumEdgesOnly) {
    const game::Borders* rect = game::PlayController::PlayRect();
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->MinX, -3.1f, 1e-4f);
    EXPECT_NEAR(rect->MaxY, 5.9f, 1e-4f);
    struct Case {
        engine::Vector3 at;
        bool inside;
    } cases[] = {{{rect->MinX, rect->MinY, 0}, true}, {{rect->MaxX, 0, 0}, false}, {{0, rect->MaxY, 0}, false},
                 {{3.09f, 5.89f, 0}, true},           {{-3.11f, 0, 0}, false},     {{0, 0, 7}, true}};
    for (const Case& c : cases) {
        game::Character* o = MakeCharacter(1, c.at);
        EXPECT_EQ(o->IsInsideCamera(), c.inside) << c.at.x << ", " << c.at.y;
    }
    game::Character* hidden = MakeCharacter(1, ON_SCREEN);
    hidden->gameObject()->SetActive(false);
    EXPECT_FALSE(hidden->IsInsideCamera()) << "an inactive object is never on screen";
}

TEST_F(CombatantModel, WithoutTheShipNothingIsOnScreen) {
    game::Character* o = MakeCharacter(10, ON_SCREEN);
    o->Reset();
    engine::World::Current()->DestroyImmediate(player->gameObject());
    EXPECT_FALSE(o->IsInsideCamera());
    o->OnHit(5, false);
    EXPECT_FLOAT_EQ(o->CurrentHearth, 10) << "no play rectangle, no hit";
}

// -- A hit on a part --------------------------------------------------------------------------

TEST_F(CombatantModel, PartHitLowersThePoolOnlyByWhatThePartHad) {
    auto* owner = MakeCharacter<CountingCharacter>(100);
    game::MainPart* wing = AddPart(owner, 30);
    owner->Reset();
    ASSERT_FLOAT_EQ(owner->CurrentHearth, 130);

    wing->OnHit(20, false);
    EXPECT_FLOAT_EQ(wing->CurrentHearth, 10);
    EXPECT_FLOAT_EQ(owner->CurrentHearth, 110);

    wing->OnHit(50, false);  // 10 left in the part: the other 40 are lost
    EXPECT_FLOAT_EQ(wing->CurrentHearth, 0);
    EXPECT_TRUE(wing->IsDead);
    EXPECT_FLOAT_EQ(owner->CurrentHearth, 100);
    EXPECT_EQ(owner->checks, 1) << "the owner checks for death once the part is gone";

    wing->OnHit(50, false);
    EXPECT_FLOAT_EQ(owner->CurrentHearth, 100) << "a dead part takes nothing more";
    EXPECT_EQ(owner->checks, 1);
}

TEST_F(CombatantModel, PartWithoutHitPointsDiesAtItsFirstHitAndSparesThePool) {
    for (float damage : {0.0f, 1.0f, 500.0f}) {
        auto* owner = MakeCharacter<CountingCharacter>(50);
        game::MainPart* fin = AddPart(owner, 0);
        owner->Reset();
        fin->OnHit(damage, false);
        EXPECT_TRUE(fin->IsDead) << damage;
        EXPECT_FLOAT_EQ(owner->CurrentHearth, 50) << damage;
    }
}

TEST_F(CombatantModel, DamageThroughAPartKillsAtOneTenth) {
    struct Case {
        float partHp;
        float damage;
        bool dies;
    } cases[] = {{10.05f, 10.0f, true},   // pool left at 0.05: dead through a part
                 {10.08f, 10.0f, true},   // just under the threshold
                 {10.2f, 10.0f, false}};  // 0.2 left
    for (const Case& c : cases) {
        auto* owner = MakeCharacter<CountingCharacter>(c.partHp - 10.0f);
        game::MainPart* part = AddPart(owner, 10);
        owner->Reset();
        part->OnHit(c.damage, false);
        EXPECT_EQ(owner->deaths, c.dies ? 1 : 0) << c.partHp;
        if (c.dies) {
            EXPECT_FLOAT_EQ(owner->CurrentHearth, 0);
        }
    }
}

TEST_F(CombatantModel, ThroughAPartNeitherStateNorScreenIsTestedButImmortalityIs) {
    auto* owner = MakeCharacter<CountingCharacter>(10);
    game::MainPart* part = AddPart(owner, 10);
    owner->Reset();
    play->GameStatus = Status::WAIT;
    part->OnHit(4, false);
    EXPECT_FLOAT_EQ(owner->CurrentHearth, 16) << "parts are hit outside PLAYING";

    owner->IsImmortal = true;
    part->OnHit(4, false);
    EXPECT_FLOAT_EQ(owner->CurrentHearth, 16);
    EXPECT_FLOAT_EQ(part->CurrentHearth, 2) << "the part itself still loses its points";
}

struct PartScreenCase {
    const char* name;
    engine::Vector3 owner;
    engine::Vector3 partOffset;
    bool hit;
};

class PartOnScreen : public MatchFixture, public ::testing::WithParamInterface<PartScreenCase> {};

TEST_P(PartOnScreen, IsHitWhenItOrItsOwnerIsOnScreen) {
    const PartScreenCase& c = GetParam();
    game::Character* owner = MakeCharacter(10, c.owner);
    game::MainPart* part = AddPart(owner, 10, c.partOffset);
    owner->Reset();
    part->OnHit(3, false);
    EXPECT_FLOAT_EQ(part->CurrentHearth, c.hit ? 7 : 10);
    EXPECT_FLOAT_EQ(owner->CurrentHearth, c.hit ? 17 : 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartOnScreen,
                         ::testing::Values(PartScreenCase{"both", ON_SCREEN, {0, 1, 0}, true},
                                           PartScreenCase{"partDriftedOut", {0, 5.5f, 0}, {0, 2, 0}, true},
                                           PartScreenCase{"ownerOutPartIn", {0, 6.5f, 0}, {0, -2, 0}, true},
                                           PartScreenCase{"neither", OFF_SCREEN, {0, 1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatantModel, AnOwnerOffScreenIgnoresDirectHitsWhileItsVisiblePartTakesThem) {
    game::Character* owner = MakeCharacter(10, {0, 6.5f, 0});
    game::MainPart* part = AddPart(owner, 10, {0, -2, 0});
    owner->Reset();
    owner->OnHit(5, false);
    EXPECT_FLOAT_EQ(owner->CurrentHearth, 20);
    part->OnHit(5, false);
    EXPECT_FLOAT_EQ(owner->CurrentHearth, 15);
}

TEST_F(CombatantModel, APartWithoutOwnerIsJudgedByItsDeathOnly) {
    engine::GameObject* go = engine::GameObject::Create("Loose");
    go->transform()->SetPosition(OFF_SCREEN);
    auto* part = go->AddComponent<game::MainPart>();
    part->PartInfo.Hp = 10;
    part->Setup(nullptr);
    part->OnHit(4, false);
    EXPECT_FLOAT_EQ(part->CurrentHearth, 6) << "off screen, but nothing to be judged against";
}

TEST_F(CombatantModel, NegativeHitsOnAPartHealNeitherThePartNorItsOwner) {
    game::Character* owner = MakeCharacter(10);
    game::MainPart* part = AddPart(owner, 10);
    owner->Reset();
    part->OnHit(4, false);
    part->OnHit(-50, false);
    EXPECT_FLOAT_EQ(part->CurrentHearth, 6);
    EXPECT_FLOAT_EQ(owner->CurrentHearth, 16);
}

// -- Death and destruction ---------------------------------------------------------------------

TEST_F(CombatantModel, DeathHappensOnceAndRemovesTheCombatantAtTheEndOfTheFrame) {
    auto* target = MakeCharacter<CountingCharacter>(10);
    target->Reset();
    engine::Ref<game::Character> ref(target);
    target->OnHit(10, false);
    EXPECT_TRUE(target->IsDead);
    EXPECT_FALSE(target->IsShoot);
    // The same frame: more contacts arrive, on the combatant and through a part.
    target->TakeDamage2(5);
    target->OnHit(5, false);
    EXPECT_EQ(target->deaths, 1);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(CombatantModel, DestroyedPartLeavesItsWreckAndItsEntryAndStillCountsForRamming) {
    game::Character* owner = MakeCharacter(10);
    game::MainPart* arm = AddPart(owner, 5);
    game::MainPart* gun = AddPart(owner, 5);
    arm->PartInfo.Damage = 7;
    gun->PartInfo.Damage = 3;
    engine::GameObject* alive = engine::GameObject::Create("Alive", arm->transform());
    engine::GameObject* wreck = engine::GameObject::Create("Wreck", arm->transform());
    arm->AliveBody = alive;
    arm->DeadBody = wreck;
    int called = 0;
    arm->DeadCallBack = [&called] { ++called; };
    owner->Reset();
    EXPECT_TRUE(alive->activeSelf());
    EXPECT_FALSE(wreck->activeSelf()) << "the wreck hides while the part lives";
    EXPECT_EQ(owner->ImpactDamage(), 10);

    arm->OnHit(5, false);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(arm->OwnCollider->enabled());
    EXPECT_FALSE(alive->activeSelf());
    EXPECT_TRUE(wreck->activeSelf());
    EXPECT_EQ(wreck->transform()->parent(), owner->transform()) << "the wreck outlives the part";
    Frame();
    ASSERT_EQ(owner->MainParts.size(), 2u);
    EXPECT_FALSE(owner->MainParts[0]) << "the entry stays, reading as gone";
    EXPECT_TRUE(engine::Ref<engine::GameObject>(wreck));
    EXPECT_EQ(owner->ImpactDamage(), 10) << "destroyed parts still count for contact damage";
}

// -- Part shields -----------------------------------------------------------------------------

TEST_F(CombatantModel, PartShieldTakesWholeHitsWhileItLastsAndOnScreen) {
    game::Character* owner = MakeCharacter(10);
    game::MainPart* turret = AddPart(owner, 20);
    engine::GameObject* bubble = engine::GameObject::Create("Bubble", turret->transform());
    turret->ShieldPart = bubble;
    turret->ShieldAmount = 30;
    turret->PartLevel = 2;
    turret->PartInfo.IncreaseHp = 12;  // (2 × 12) div 5 = 4 more shield points
    owner->Reset();
    EXPECT_FLOAT_EQ(turret->_shieldAmount, 34);
    ASSERT_FLOAT_EQ(turret->CurrentHearth, 44);

    turret->OnHit(30, false);
    EXPECT_FLOAT_EQ(turret->_shieldAmount, 4);
    EXPECT_TRUE(bubble->activeSelf());
    turret->OnHit(1000, false);  // breaks the bubble; nothing spills over
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_FLOAT_EQ(turret->CurrentHearth, 44);
    turret->OnHit(4, false);
    EXPECT_FLOAT_EQ(turret->CurrentHearth, 40) << "with the bubble gone the part is hit";

    owner->Reset();  // reassembled: the bubble is back, and shows
    EXPECT_FLOAT_EQ(turret->_shieldAmount, 34);
    EXPECT_TRUE(bubble->activeSelf());
}

TEST_F(CombatantModel, PartShieldOffScreenLetsTheHitThroughToThePart) {
    game::Character* owner = MakeCharacter(10, {0, 5.5f, 0});
    game::MainPart* turret = AddPart(owner, 20, {0, 2, 0});  // the part has drifted out
    turret->ShieldPart = engine::GameObject::Create("Bubble", turret->transform());
    owner->Reset();
    turret->OnHit(5, false);
    EXPECT_FLOAT_EQ(turret->_shieldAmount, 300);
    EXPECT_FLOAT_EQ(turret->CurrentHearth, 15);
}

// -- Healing and power ----------------------------------------------------------------------------

TEST_F(CombatantModel, HealingNeverPassesTheMaximum) {
    game::Character* c = MakeCharacter(100);
    c->Reset();
    c->CurrentHearth = 90;
    c->AddPercentHp(20, true);
    EXPECT_FLOAT_EQ(c->CurrentHearth, 100);
    c->CurrentHearth = 10;
    c->AddHp(25, false);
    EXPECT_FLOAT_EQ(c->CurrentHearth, 35);
}

TEST_F(CombatantModel, PowerLevelStaysWithinZeroAndTheMaximum) {
    struct Case {
        int start;
        int add;
        int subtract;
        int expected;
    } cases[] = {{0, 1, 0, 1}, {5, 3, 0, 6}, {6, 1, 0, 6}, {6, -2, 0, 6}, {3, -5, 0, 0},
                 {2, 0, 1, 1}, {0, 0, 1, 0}, {1, 0, 4, 0}, {8, 0, 1, 6},  {-1, 0, 1, -1}};
    game::Character* c = MakeCharacter(1);
    for (const Case& k : cases) {
        c->SetCurrentBooster(k.start);
        if (k.add) c->AddBooster(k.add);
        if (k.subtract) c->SubtractBooster(k.subtract);
        EXPECT_EQ(c->GetCurrentBooster(), k.expected) << k.start << " +" << k.add << " -" << k.subtract;
    }
}

TEST_F(CombatantModel, PercentageOfAnEmptyMaximumReadsFull) {
    game::Character* c = MakeCharacter(0);
    c->Reset();
    EXPECT_FLOAT_EQ(c->GetCurrentHpPercentage(), 100);
    c->CharacterInfo.Hp = 80;
    c->Reset();
    c->CurrentHearth = 20;
    EXPECT_FLOAT_EQ(c->GetCurrentHpPercentage(), 25);
}

}  // namespace
}  // namespace match_test
