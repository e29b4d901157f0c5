// Beams and standing hazards: the player's laser (its ray damage through small enemies,
// where its drawn beam stops, its width), the lightning bolt and its chain, the sixth
// sub ship's periodic beam opening over 0.3 s, the enemy laser's warning and its
// contact cool-down, the lightning fence between two pods, the flamethrower, the bomb
// rocket and the purely visual laser.
#include "WeaponTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/projectiles/Flamethrower.h"
#include "game/combat/projectiles/HitEffect.h"
#include "game/combat/projectiles/LaserRenderer.h"
#include "game/combat/projectiles/LightningStatic.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/combat/weapons/EnemyLaser.h"
#include "game/combat/weapons/EnemyLaserShooting.h"
#include "game/combat/weapons/LaserShooting.h"
#include "game/combat/weapons/LightningShooting.h"
#include "game/combat/weapons/StraightShooting.h"
#include "game/combat/weapons/Tiny6Skill.h"

namespace {

using engine::Vector3;
using game::CharacterType;
using game::GameLayers;
using weapon_test::RecordingEnemy;
using weapon_test::RecordingShip;

class Beams : public weapon_test::WeaponFixture {
protected:
    Beams() {
        effect = engine::World::CreateTemplateObject("Spark");
        effect->AddComponent<game::HitEffect>();
    }
    ~Beams() override { engine::World::DestroyTemplate(effect); }

    RecordingEnemy* EnemyAt(Vector3 at, CharacterType kind, float hp = 100.0f) {
        auto* e = Target<RecordingEnemy>("Enemy", at, GameLayers::ENEMY, 0.3f);
        e->CharacterInfo.CharacterType = kind;
        e->CharacterInfo.Hp = hp;
        if (_play) _play->ListEnemy.emplace_back(e);
        return e;
    }
    /// A beam weapon W of a part of `type`/`id` at `level`, at the origin pointing up,
    /// with its line and end points.
    template <class W>
    weapon_test::Rig<W> BeamGun(game::PartType type, int id, int level, int amount = 3) {
        game::PartInfo stats = Stats(amount, 10, 1);
        stats.PartType = type;
        stats.Id = id;
        auto rig = Armed<W>(stats, {{0, 0, 0}}, nullptr, CharacterType::SHIP, {0, -3, 0});
        rig.part->PartLevel = level;
        engine::Transform* w = rig.weapon->transform();
        rig.weapon->Line = engine::GameObject::Create("Line", w)->AddComponent<engine::LineRenderer>();
        rig.weapon->LaserStart = engine::GameObject::Create("Start", w)->transform();
        rig.weapon->LaserHit = engine::GameObject::Create("Hit", w)->transform();
        rig.weapon->EffectHit = effect;
        rig.weapon->Setup(rig.part, rig.owner);
        return rig;
    }
    void WithMatch() {
        PlayField({0, -5.5f, 0});
        _play = Match();
    }

    engine::GameObject* effect = nullptr;
    game::PlayController* _play = nullptr;
};

// -- The player's laser ---------------------------------------------------------------

struct LaserCase {
    const char* name;
    game::PartType type;
    int id, level;
    std::vector<size_t> hit;  // which of the column's enemies take the volley
    float drawnEndY;          // where the drawn beam stops
};

TEST_F(Beams, TheLaserBurnsThroughSmallEnemiesAndStopsAtTheFirstLargerOne) {
    // A column above the gun (at y = −3): small, small, medium, small; and a collider
    // without an in-play object between the first two, which the ray skips.
    const LaserCase cases[] = {
        {"main ship", game::PartType::MAIN, 0, 1, {0, 1, 2}, -0.3f},
        {"sub ship 4 below level 10", game::PartType::SUB, 4, 9, {0}, -2.3f},
        {"sub ship 4 from level 10", game::PartType::SUB, 4, 10, {0, 1, 2}, -2.3f},
        {"another sub ship", game::PartType::SUB, 1, 3, {0, 1, 2}, -2.3f},
    };
    for (const LaserCase& c : cases) {
        std::vector<RecordingEnemy*> column = {
            EnemyAt({0, -2, 0}, CharacterType::ENEMY_SMALL), EnemyAt({0, -1, 0}, CharacterType::ENEMY_SMALL),
            EnemyAt({0, 0, 0}, CharacterType::ENEMY_MEDIUM), EnemyAt({0, 1, 0}, CharacterType::ENEMY_SMALL)};
        engine::GameObject* plain = engine::GameObject::Create("Rock", level->transform());
        plain->layer = GameLayers::ENEMY;
        plain->transform()->SetPosition({0, -1.5f, 0});
        plain->AddComponent<engine::CircleCollider2D>()->radius = 0.1f;
        auto rig = BeamGun<game::LaserShooting>(c.type, c.id, c.level);

        rig.weapon->MakeAShot(rig.guns[0], 0);
        for (size_t i = 0; i < column.size(); ++i) {
            const bool expected = std::find(c.hit.begin(), c.hit.end(), i) != c.hit.end();
            ASSERT_EQ(column[i]->hits.size(), expected ? 1u : 0u) << c.name << " enemy " << i;
            if (expected) {
                EXPECT_FLOAT_EQ(column[i]->hits[0], 30.0f) << "the part's damage × its 3 projectiles";
            }
        }
        const std::vector<game::HitEffect*> fx = engine::FindObjectsOfType<game::HitEffect>();
        ASSERT_EQ(fx.size(), c.hit.size()) << c.name;
        EXPECT_NEAR(fx[0]->transform()->position().y, -2.3f, 1e-4f) << "0.3 below the enemy hit";
        EXPECT_LE(std::fabs(fx[0]->transform()->position().x), 0.15f + 1e-5f);

        Frame();  // the drawn beam
        EXPECT_NEAR(rig.weapon->LaserHit->position().y, c.drawnEndY, 1e-3f) << c.name;
        EXPECT_TRUE(rig.weapon->Line->enabled());
        EXPECT_FLOAT_EQ(rig.weapon->Line->startWidth, 0.6f) << "0.3 + 3 × 0.5 × 0.2";

        rig.owner->IsShoot = false;
        Frame();
        EXPECT_FALSE(rig.weapon->Line->enabled()) << "no beam while the owner holds fire";
        EXPECT_FALSE(rig.weapon->LaserStart->gameObject()->activeSelf());

        engine::Destroy(rig.owner->gameObject());
        engine::Destroy(plain);
        for (auto* e : column) engine::Destroy(e->gameObject());
        for (auto* f : fx) engine::Destroy(f->gameObject());
        Frame();
    }
}

TEST_F(Beams, AnUnobstructedLaserReachesTwentyUnits) {
    auto rig = BeamGun<game::LaserShooting>(game::PartType::MAIN, 0, 0);
    Frame();
    EXPECT_NEAR(rig.weapon->LaserHit->position().y, 17.0f, 1e-3f);
    EXPECT_NEAR(rig.weapon->Line->textureScale.x, 20.0f / 3.0f, 1e-3f) << "length ÷ 3 repeats";
    const float offset = rig.weapon->Line->textureOffset.x;
    Frame();
    EXPECT_NEAR(rig.weapon->Line->textureOffset.x, offset - 6.0f / 60.0f + (offset - 0.1f < 0 ? 1.0f : 0.0f), 1e-4f)
        << "scrolled by −Δt × 6 (within one repeat)";
}

// -- Lightning ------------------------------------------------------------------------

TEST_F(Beams, LightningStrikesTheWeakestAndChainsOnlyForTheThirdSubShipFromLevelTen) {
    WithMatch();
    auto* strong = EnemyAt({0, 2, 0}, CharacterType::ENEMY_MEDIUM, 500);
    auto* weak = EnemyAt({1, 1, 0}, CharacterType::ENEMY_MEDIUM, 50);
    auto* neighbour = EnemyAt({1.5f, 1.5f, 0}, CharacterType::ENEMY_SMALL, 80);
    auto* boss = EnemyAt({0.5f, 1.2f, 0}, CharacterType::ENEMY_BOSS, 900);
    Frame();  // the enemies start: their pools are set

    struct Case {
        int id, level;
        bool chains;
    };
    for (const Case& c : {Case{2, 9, false}, Case{1, 12, false}, Case{2, 10, true}}) {
        for (RecordingEnemy* e : {strong, weak, neighbour, boss}) e->hits.clear();
        auto rig = BeamGun<game::LightningShooting>(game::PartType::SUB, c.id, c.level);
        rig.weapon->MakeAShot(rig.guns[0], 0);
        EXPECT_EQ(weak->hits, (std::vector<float>{30})) << "the weakest visible enemy, for damage × 3";
        EXPECT_TRUE(strong->hits.empty());
        EXPECT_EQ(neighbour->hits.size(), c.chains ? 1u : 0u) << c.id << "/" << c.level;
        EXPECT_TRUE(boss->hits.empty()) << "the chain skips bosses";
        if (c.chains) {
            EXPECT_EQ(neighbour->effects, (std::vector<const engine::GameObject*>{effect}));
        }
        const Vector3 end = rig.weapon->LaserHit->position();
        EXPECT_LE(std::fabs(end.x - 1.0f), 0.1f + 1e-5f);
        EXPECT_LE(std::fabs(end.y - 1.0f), 0.1f + 1e-5f);
        EXPECT_TRUE(rig.weapon->IsBoltShown());
        Seconds(0.15f);
        EXPECT_TRUE(rig.weapon->IsBoltShown());
        Seconds(0.1f);
        EXPECT_FALSE(rig.weapon->IsBoltShown()) << "a bolt crackles for 0.2 s";
        EXPECT_FALSE(rig.weapon->Line->enabled());
        engine::Destroy(rig.owner->gameObject());
        Frame();
    }
}

TEST_F(Beams, LightningWithoutTargetFiresNoBolt) {
    WithMatch();
    auto rig = BeamGun<game::LightningShooting>(game::PartType::MAIN, 0, 0);
    rig.weapon->MakeAShot(rig.guns[0], 0);
    EXPECT_FALSE(rig.weapon->IsBoltShown());
    EXPECT_NEAR(rig.weapon->LaserHit->position().y, rig.weapon->LaserStart->position().y + 20.0f, 1e-3f);
}

// -- The sixth sub ship's beam --------------------------------------------------------

TEST_F(Beams, TheSixthSubShipsBeamOpensAndClosesOverATenthsOfASecondThird) {
    auto* skill = engine::GameObject::Create("Beam")->AddComponent<game::Tiny6Skill>();
    skill->NormalWidth = 0.4f;
    const struct { float t, opening; } opening[] = {{3.0f, 0.0f}, {3.15f, 0.2f}, {3.3f, 0.4f}, {5.9f, 0.4f}};
    for (const auto& c : opening) EXPECT_NEAR(skill->OpeningWidth(c.t), c.opening, 1e-5f) << c.t;
    const struct { float t, closing; } closing[] = {{0.0f, 0.4f}, {0.15f, 0.2f}, {0.3f, 0.0f}, {2.0f, -2.27f}};
    for (const auto& c : closing) EXPECT_NEAR(skill->ClosingWidth(c.t), c.closing, 0.01f) << c.t;
}

TEST_F(Beams, TheSixthSubShipsBeamHitsEverythingOnItsLineFiveTimesAnInterval) {
    game::PartInfo stats = Stats(2, 10, 1.0f);
    stats.PartType = game::PartType::SUB;
    stats.Id = 5;
    auto rig = Armed<game::StraightShooting>(stats, {{0, 0, 0}}, nullptr, CharacterType::SHIP, {0, -3, 0});
    rig.part->Setup(rig.owner);
    rig.owner->IsShoot = true;
    rig.weapon->SetEnabled(false);  // only the periodic beam here
    auto* skill = engine::GameObject::Create("Tiny6", rig.part->transform())->AddComponent<game::Tiny6Skill>();
    skill->Line = engine::GameObject::Create("Line", skill->transform())->AddComponent<engine::LineRenderer>();
    skill->LaserStart = engine::GameObject::Create("Start", skill->transform())->transform();
    skill->LaserHit = engine::GameObject::Create("Hit", skill->transform())->transform();
    skill->LaserHit->SetLocalPosition({0, 16, 0});
    skill->EffectHit = effect;
    ASSERT_EQ(skill->WeaponParent.get(), rig.part) << "the part above it";
    auto* small = EnemyAt({0, -1, 0}, CharacterType::ENEMY_SMALL);
    auto* medium = EnemyAt({0, 2, 0}, CharacterType::ENEMY_MEDIUM);

    for (int level : {9, 10}) {
        rig.part->PartLevel = level;
        small->hits.clear();
        medium->hits.clear();
        skill->_timeFire = 2.99f;
        skill->_nextFire = 0.0f;
        Seconds(1.0f);
        if (level < 10) {
            EXPECT_TRUE(small->hits.empty());
            EXPECT_FALSE(skill->Line->enabled());
            continue;
        }
        // 5 hits a second (the interval of 1 s ÷ 5), each for 10 × 2 ÷ 5, on both enemies.
        EXPECT_NEAR(static_cast<float>(small->hits.size()), 5.0f, 1.0f);
        EXPECT_EQ(small->hits.size(), medium->hits.size()) << "no stop at a larger enemy";
        EXPECT_FLOAT_EQ(small->hits[0], 4.0f);
        EXPECT_EQ(medium->effects.front(), effect);
        EXPECT_TRUE(skill->Line->enabled());
        EXPECT_FLOAT_EQ(skill->Line->startWidth, 0.4f);
    }
    skill->_timeFire = 5.95f;
    Seconds(0.1f);  // the cycle restarts: the beam closes
    const size_t hits = small->hits.size();
    EXPECT_LT(skill->Line->startWidth, 0.4f);
    Seconds(0.4f);
    EXPECT_FALSE(skill->Line->enabled());
    EXPECT_EQ(small->hits.size(), hits) << "no hits while off";
}

// -- The enemy laser ------------------------------------------------------------------

TEST_F(Beams, AnEnemyLaserWarnsThenBurnsTheShipAtMostEveryHalfSecondForTwiceItsDamage) {
    auto rig = Armed<game::EnemyLaserShooting>(Stats(1, 15, 6.0f, 0, game::IngameType::MAIN_FIGHTER), {{0, 0, 0}},
                                               nullptr, CharacterType::ENEMY_TOWER, {0, 3, 0});
    engine::GameObject* beamObject = engine::GameObject::Create("Beam", rig.weapon->transform());
    beamObject->layer = GameLayers::ENEMY_BULLET;
    auto* box = beamObject->AddComponent<engine::BoxCollider2D>();
    box->size = {0.4f, 6.0f};
    box->offset = {0, -3.0f};
    auto* laser = beamObject->AddComponent<game::EnemyLaser>();
    laser->Line = engine::GameObject::Create("Line", beamObject->transform())->AddComponent<engine::LineRenderer>();
    laser->LaserStart = engine::GameObject::Create("Start", beamObject->transform())->transform();
    laser->LaserHit = engine::GameObject::Create("Hit", beamObject->transform())->transform();
    laser->LaserHit->SetLocalPosition({0, -6, 0});
    beamObject->SetActive(false);
    ASSERT_EQ(laser->MainPart.get(), rig.part);
    rig.weapon->EnemyLasers.emplace_back(laser);
    rig.weapon->Setup(rig.part, rig.owner);  // the volley 3 s from now, the warning from 2 s

    auto* ship = Target<RecordingShip>("Player", {0, 0, 0}, GameLayers::PLAYER, 0.3f);
    Seconds(1.9f);
    EXPECT_FALSE(beamObject->activeSelf()) << "hidden until its warning second";
    Seconds(0.2f);
    EXPECT_TRUE(beamObject->activeSelf());
    EXPECT_FLOAT_EQ(laser->Line->startWidth, 0.5f) << "thin";
    EXPECT_NEAR(laser->Line->startColor.a, 0.3f, 1e-4f) << "faint";
    EXPECT_FALSE(box->enabled());
    Seconds(0.9f);  // past the volley
    EXPECT_TRUE(box->enabled());
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(laser->Line->startWidth, 1.0f) << "solid a second after it first showed";
    EXPECT_NEAR(laser->Line->startColor.a, 1.0f, 1e-4f);
    Seconds(2.8f);
    ASSERT_FALSE(ship->hits.empty());
    EXPECT_FLOAT_EQ(ship->hits[0], 30.0f);
    EXPECT_TRUE(ship->impacts[0]);
    EXPECT_GE(ship->hits.size(), 6u);
    EXPECT_LE(ship->hits.size(), 7u) << "once per 0.5 s over its 3 s";
    Seconds(0.3f);
    EXPECT_FALSE(beamObject->activeSelf()) << "hidden TimeDelay + TimeShoot after it fired";
    const size_t hits = ship->hits.size();
    Seconds(1.0f);
    EXPECT_EQ(ship->hits.size(), hits);
}

// -- The lightning fence --------------------------------------------------------------

TEST_F(Beams, AFenceShocksTheShipWhileBothPodsStandAndIsOffForGoodOnceOneIsGone) {
    engine::GameObject* body = engine::GameObject::Create("Pair", level->transform());
    body->transform()->SetPosition({0, 2, 0});
    auto* owner = body->AddComponent<game::Character>();
    for (float x : {-1.0f, 1.0f}) {
        auto* pod = engine::GameObject::Create("Pod", body->transform())->AddComponent<game::MainPart>();
        pod->transform()->SetLocalPosition({x, 0, 0});
        pod->PartInfo.Damage = 7;
        owner->MainParts.emplace_back(pod);
    }
    engine::GameObject* fenceObject = engine::GameObject::Create("Fence", body->transform());
    fenceObject->layer = GameLayers::ENEMY_BULLET;
    auto* edge = fenceObject->AddComponent<engine::EdgeCollider2D>();
    auto* fence = fenceObject->AddComponent<game::LightningStatic>();
    fence->Line = engine::GameObject::Create("Line", fenceObject->transform())->AddComponent<engine::LineRenderer>();
    fence->Line2 = engine::GameObject::Create("Line2", fenceObject->transform())->AddComponent<engine::LineRenderer>();
    fence->EdgeTrigger = edge;
    Frame();
    ASSERT_EQ(fence->Enemy.get(), owner) << "the combatant above it";
    EXPECT_EQ(edge->points, (std::vector<engine::Vector2>{{-1, 0}, {1, 0}}));
    EXPECT_EQ(fence->Line->GetPosition(0), (Vector3{-1, 2, 0}));
    EXPECT_EQ(fence->Line2->GetPosition(0), (Vector3{1, 2, 0})) << "the second line runs the other way";
    EXPECT_NEAR(fence->Line->textureScale.x, 1.0f, 1e-5f) << "length 2 ÷ 2";

    auto* ship = Target<RecordingShip>("Player", {0.3f, 2, 0}, GameLayers::PLAYER, 0.2f);
    Frames(3);
    EXPECT_GE(ship->hits.size(), 2u) << "on entering and while inside";
    EXPECT_FLOAT_EQ(ship->hits[0], 14.0f) << "the owner's contact damage";
    EXPECT_TRUE(ship->impacts[0]);

    engine::Destroy(owner->MainParts[1]->gameObject());
    Frames(2);
    EXPECT_FALSE(fence->IsOn());
    EXPECT_FALSE(fence->Line->enabled());
    EXPECT_FALSE(fence->Line2->enabled()) << "no frozen line left in the sky";
    EXPECT_FALSE(edge->enabled());
    const size_t hits = ship->hits.size();
    Frames(3);
    EXPECT_EQ(ship->hits.size(), hits);
}

// -- The flamethrower -----------------------------------------------------------------

TEST_F(Beams, AFlameBurnsForThreeSecondsASecondAfterEachVolleyAtMostEveryHalfSecond) {
    auto rig = Armed<game::StraightShooting>(Stats(1, 9, 8.0f, 0, game::IngameType::MAIN_FIGHTER), {{0, 0, 0}}, nullptr,
                                             CharacterType::ENEMY_MEDIUM, {0, 2, 0});
    auto* bodyView = engine::GameObject::Create("Alive", rig.part->transform())->AddComponent<engine::SpriteRenderer>();
    bodyView->color = engine::Color(1, 0.3f, 0.3f);
    rig.part->AliveBody = bodyView->gameObject();
    engine::GameObject* flameObject = engine::GameObject::Create("Flame", rig.part->transform());
    flameObject->layer = GameLayers::ENEMY_BULLET;
    flameObject->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 2.0f};
    auto* flame = flameObject->AddComponent<game::Flamethrower>();
    auto* ship = Target<RecordingShip>("Player", {0, 2, 0}, GameLayers::PLAYER, 0.2f);
    rig.weapon->Setup(rig.part, rig.owner);  // the volley 4 s from now
    Frame();
    EXPECT_FALSE(flameObject->activeSelf()) << "hidden until its part fires";
    EXPECT_EQ(flame->MainPart.get(), rig.part);

    Seconds(4.0f);  // the volley
    EXPECT_FALSE(flameObject->activeSelf());
    EXPECT_EQ(bodyView->color.r, 1.0f) << "the body turned white";
    EXPECT_LT(bodyView->color.a, 1.0f) << "and blinks";
    EXPECT_TRUE(ship->hits.empty());
    Seconds(1.05f);
    EXPECT_TRUE(flameObject->activeSelf());
    Seconds(2.9f);
    EXPECT_TRUE(flameObject->activeSelf());
    EXPECT_GE(ship->hits.size(), 5u);
    EXPECT_LE(ship->hits.size(), 7u) << "at most one burn per 0.5 s";
    EXPECT_FLOAT_EQ(ship->hits[0], 9.0f);
    EXPECT_TRUE(ship->impacts[0]);
    Seconds(0.2f);
    EXPECT_FALSE(flameObject->activeSelf()) << "out 3 s after it showed";
    EXPECT_FLOAT_EQ(bodyView->color.a, 1.0f) << "the blink ends where it began";
}

// -- The bomb rocket ------------------------------------------------------------------

TEST_F(Beams, ABombRocketFallsAndHitsOnlyTheShipOrTheBubbleForItsLevelsDamage) {
    engine::GameObject* rocketObject = engine::GameObject::Create("Rocket", level->transform());
    rocketObject->layer = GameLayers::ENEMY_BULLET;
    rocketObject->transform()->SetPosition({0, 5, 0});
    rocketObject->AddComponent<engine::CircleCollider2D>()->radius = 0.1f;
    auto* rocket = rocketObject->AddComponent<game::RocketBullet>();
    rocket->PartInfo.EnemyTarget = game::IngameType::MAIN_FIGHTER;
    rocket->PartInfo.Damage = 60;
    rocket->PartInfo.IncreaseDamage = 6;
    rocket->PartInfo.BulletSpeed = 2;
    rocket->PartInfo.BulletIncreaseSpeed = 0.5f;
    rocket->PartInfo.BulletMaxSpeed = 10;
    rocket->SetInfo(4);
    EXPECT_FLOAT_EQ(rocket->BulletSpeed, 4.0f);
    EXPECT_FLOAT_EQ(rocket->GetDamage(), 84.0f);
    Seconds(0.5f);
    EXPECT_NEAR(rocketObject->transform()->position().y, 3.0f, 0.08f) << "along its down axis";

    auto* enemy = Target<RecordingEnemy>("Enemy", rocketObject->transform()->position());
    auto* ship = Target<RecordingShip>("Player", {0, 0, 0}, GameLayers::PLAYER);
    rocket->OnTriggerEnter2D(enemy->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(enemy->hits.empty());
    EXPECT_FALSE(rocket->IsDestroy);
    rocket->OnTriggerEnter2D(ship->GetComponent<engine::Collider2D>());
    rocket->OnTriggerEnter2D(ship->GetComponent<engine::Collider2D>());
    EXPECT_EQ(ship->hits, (std::vector<float>{84})) << "once";
    EXPECT_FALSE(ship->impacts[0]);
    engine::Ref<engine::GameObject> ref(rocketObject);
    Frame();
    EXPECT_EQ(ref.get(), nullptr) << "destroyed, never pooled";

    // A rocket whose stats target the enemies' side hurts no one.
    auto* stray = Target<game::RocketBullet>("Projectile", {0, 0, 0}, GameLayers::ENEMY_BULLET);
    stray->PartInfo.EnemyTarget = game::IngameType::ENEMY;
    stray->OnTriggerEnter2D(ship->GetComponent<engine::Collider2D>());
    EXPECT_EQ(ship->hits.size(), 1u);
}

TEST_F(Beams, TheVisualLaserFollowsItsEndPointsAndHurtsNoOne) {
    engine::GameObject* go = engine::GameObject::Create("Visual", level->transform());
    auto* visual = go->AddComponent<game::LaserRenderer>();
    visual->Line = engine::GameObject::Create("Line", go->transform())->AddComponent<engine::LineRenderer>();
    visual->LaserStart = engine::GameObject::Create("Start", go->transform())->transform();
    visual->LaserHit = engine::GameObject::Create("Hit", go->transform())->transform();
    visual->LaserHit->SetLocalPosition({3, -3, 0});
    Frame();
    EXPECT_FLOAT_EQ(visual->Line->startWidth, 0.3f);
    EXPECT_EQ(visual->Line->positionCount(), 2);
    EXPECT_EQ(visual->Line->GetPosition(1), (Vector3{3, -3, 0}));
    visual->LaserHit->SetLocalPosition({0, -6, 0});
    Frame();
    EXPECT_EQ(visual->Line->GetPosition(1), (Vector3{0, -6, 0}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(visual->Line->positionCount(), 0) << "a freshly enabled beam has no points";
}

}  // namespace
