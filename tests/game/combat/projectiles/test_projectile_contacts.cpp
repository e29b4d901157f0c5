// What a projectile does when its trigger first touches something: the first rule
// that matches the side it hurts and the other's tag applies — the player's ship and
// the drone's bubble for enemy shots; enemies, boss parts, enemy projectiles and
// meteorites for the player's — with piercing, clearing, stunning, splitting of big
// bullets, shots of a destroyed part, hit effects, and removal exactly once.
#include <set>

#include "engine/render/TrailRenderer.h"
#include "game/combat/projectiles/BigBullet.h"
#include "game/combat/projectiles/EnemyStraightBullet.h"
#include "game/combat/projectiles/HitEffect.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/combat/projectiles/StraightBullet.h"
#include "game/combat/weapons/StraightShooting.h"
#include "game/combat/weapons/WeaponTestSupport.h"

namespace {

using engine::Vector3;
using game::IngameType;
using weapon_test::RecordingEnemy;
using weapon_test::RecordingObject;
using weapon_test::RecordingPart;
using weapon_test::RecordingShip;

enum class Other { SHIP, SHIELD, ENEMY_SMALL, ENEMY_MEDIUM, PLAIN_COMBATANT, PART, METEORITE };

struct ContactCase {
    const char* name;
    IngameType side;
    const char* tag;
    Other other;
    bool through, clear;
    float expectedHit;  // 0: no hit
    bool removed;
};

class Contacts : public weapon_test::WeaponFixture {
protected:
    Contacts() {
        effect = engine::World::CreateTemplateObject("Spark");
        effect->AddComponent<game::HitEffect>();
        shot->GetComponent<game::Bullet>()->BulletExplo = effect;
    }
    ~Contacts() override { engine::World::DestroyTemplate(effect); }

    /// A shot of a weapon hurting `side` for 10, at the origin.
    game::Bullet* Fire(IngameType side, bool through = false, bool clear = false) {
        if (!_rig.weapon || _side != side) {
            _rig = Armed<game::StraightShooting>(Stats(1, 10, 1, 0, side), {{0, 0, 0}}, shot);
            _rig.owner->IsShoot = false;
            _side = side;
        }
        game::Bullet* b = _rig.weapon->CreateBullet(shot, {0, 0, 0}, {0, 0, 0});
        b->IsThrough = through;
        b->IsClear = clear;
        return b;
    }
    game::MainPart* Weapon() const { return _rig.part; }

    engine::Collider2D* Make(Other kind, const char* tag, std::vector<float>** hits) {
        engine::GameObject* go = nullptr;
        switch (kind) {
            case Other::SHIP: {
                auto* c = Target<RecordingShip>(tag, {0, 0, 0}, game::GameLayers::PLAYER);
                c->CharacterInfo.CharacterType = game::CharacterType::SHIP;
                *hits = &c->hits;
                go = c->gameObject();
                break;
            }
            case Other::SHIELD:
            case Other::METEORITE: {
                auto* c = Target<RecordingObject>(tag);
                *hits = &c->hits;
                go = c->gameObject();
                break;
            }
            case Other::ENEMY_SMALL:
            case Other::ENEMY_MEDIUM: {
                auto* c = Target<RecordingEnemy>(tag);
                c->CharacterInfo.CharacterType =
                    kind == Other::ENEMY_SMALL ? game::CharacterType::ENEMY_SMALL : game::CharacterType::ENEMY_MEDIUM;
                c->CurrentHearth = 30.0f;
                *hits = &c->hits;
                go = c->gameObject();
                break;
            }
            case Other::PLAIN_COMBATANT: {
                auto* c = Target<RecordingShip>(tag);
                *hits = &c->hits;
                go = c->gameObject();
                break;
            }
            case Other::PART: {
                auto* c = Target<RecordingPart>(tag);
                *hits = &c->hits;
                go = c->gameObject();
                break;
            }
        }
        return go->GetComponent<engine::Collider2D>();
    }

    size_t Effects() const { return engine::FindObjectsOfType<game::HitEffect>().size(); }

    engine::GameObject* effect = nullptr;
    engine::GameObject* shot = ShotTemplate<game::StraightBullet>("Shot");

private:
    weapon_test::Rig<game::StraightShooting> _rig;
    IngameType _side = IngameType::ALLIANCE;
};

TEST_F(Contacts, TheFirstMatchingRuleBySideAndTagApplies) {
    const IngameType E = IngameType::MAIN_FIGHTER, P = IngameType::ENEMY;
    const ContactCase cases[] = {
        {"enemy shot, ship", E, "Player", Other::SHIP, false, false, 10, true},
        {"enemy shot, ship, piercing", E, "Player", Other::SHIP, true, false, 10, false},
        {"enemy shot, drone bubble", E, "BulletproofShield", Other::SHIELD, false, false, 10, true},
        {"enemy shot, enemy", E, "Enemy", Other::ENEMY_MEDIUM, false, false, 0, false},
        {"enemy shot, untagged", E, "Untagged", Other::SHIP, false, false, 0, false},
        {"player shot, ship", P, "Player", Other::SHIP, false, false, 0, false},
        {"player shot, enemy", P, "Enemy", Other::ENEMY_MEDIUM, false, false, 10, true},
        {"player shot, enemy, piercing", P, "Enemy", Other::ENEMY_MEDIUM, true, false, 10, false},
        {"clearing shot, small enemy", P, "Enemy", Other::ENEMY_SMALL, false, true, 31, true},
        {"clearing shot, larger enemy", P, "Enemy", Other::ENEMY_MEDIUM, false, true, 10, true},
        {"player shot, tagged enemy that is no enemy", P, "Enemy", Other::PLAIN_COMBATANT, false, false, 0, false},
        {"player shot, boss part", P, "EnemyMainPart", Other::PART, false, false, 10, true},
        {"player shot, boss part, piercing", P, "EnemyMainPart", Other::PART, true, false, 10, false},
        {"player shot, meteorite", P, "Meteorite", Other::METEORITE, false, false, 10, true},
        {"player shot, meteorite, piercing", P, "Meteorite", Other::METEORITE, true, false, 10, false},
        {"player shot, drone bubble", P, "BulletproofShield", Other::SHIELD, false, false, 0, false},
    };
    for (const ContactCase& c : cases) {
        std::vector<float>* hits = nullptr;
        engine::Collider2D* other = Make(c.other, c.tag, &hits);
        game::Bullet* b = Fire(c.side, c.through, c.clear);
        b->OnTriggerEnter2D(other);
        if (c.expectedHit > 0) {
            ASSERT_EQ(hits->size(), 1u) << c.name;
            EXPECT_FLOAT_EQ(hits->front(), c.expectedHit) << c.name;
        } else {
            EXPECT_TRUE(hits->empty()) << c.name;
        }
        EXPECT_EQ(b->IsDestroy, c.removed) << c.name;
        EXPECT_EQ(b->gameObject()->activeSelf(), !c.removed) << c.name << ": back in the pool when removed";
        engine::Destroy(other->gameObject());
        b->Destruction();
        Frame();
    }
}

TEST_F(Contacts, HitEffectsLandHalfwayOrAtTheShot) {
    std::vector<float>* hits = nullptr;
    engine::Collider2D* ship = Make(Other::SHIP, "Player", &hits);
    ship->transform()->SetPosition({0, 1, 0});
    game::Bullet* b = Fire(IngameType::MAIN_FIGHTER);
    b->transform()->SetPosition({0, 0.4f, 0});
    b->OnTriggerEnter2D(ship);
    std::vector<game::HitEffect*> fx = engine::FindObjectsOfType<game::HitEffect>();
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_NEAR(fx[0]->transform()->position().y, 0.7f, 1e-5f) << "halfway to the ship";
    EXPECT_EQ(fx[0]->transform()->parent(), level->transform()) << "under the shot's parent";

    engine::Collider2D* bubble = Make(Other::SHIELD, "BulletproofShield", &hits);
    bubble->transform()->SetPosition({2, 2, 0});
    b = Fire(IngameType::MAIN_FIGHTER);
    b->transform()->SetPosition({1.8f, 1.6f, 0});
    b->OnTriggerEnter2D(bubble);
    fx = engine::FindObjectsOfType<game::HitEffect>();
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_EQ(fx[1]->transform()->position(), (Vector3{1.8f, 1.6f, 0})) << "at the shot itself";
}

TEST_F(Contacts, AnEnemyIsSparkedOnlyOnScreen) {
    std::vector<float>* hits = nullptr;
    engine::Collider2D* enemy = Make(Other::ENEMY_MEDIUM, "Enemy", &hits);
    Fire(IngameType::ENEMY)->OnTriggerEnter2D(enemy);
    EXPECT_EQ(Effects(), 0u) << "no play rectangle without the player's ship: nothing is on screen";

    PlayField();
    Fire(IngameType::ENEMY)->OnTriggerEnter2D(enemy);
    EXPECT_EQ(Effects(), 1u);
    enemy->transform()->SetPosition({0, 7, 0});  // above the play rectangle
    Fire(IngameType::ENEMY)->OnTriggerEnter2D(enemy);
    EXPECT_EQ(Effects(), 1u);
    EXPECT_EQ(hits->size(), 3u) << "the hits themselves are the enemy's to judge";
}

TEST_F(Contacts, AShotOfADestroyedPartFliesOnButOnlyItsClearingStillKills) {
    std::vector<float>* smallHits = nullptr;
    std::vector<float>* mediumHits = nullptr;
    std::vector<float>* partHits = nullptr;
    std::vector<float>* shipHits = nullptr;
    engine::Collider2D* small = Make(Other::ENEMY_SMALL, "Enemy", &smallHits);
    engine::Collider2D* medium = Make(Other::ENEMY_MEDIUM, "Enemy", &mediumHits);
    engine::Collider2D* part = Make(Other::PART, "EnemyMainPart", &partHits);
    engine::Collider2D* ship = Make(Other::SHIP, "Player", &shipHits);

    game::Bullet* a = Fire(IngameType::ENEMY, false, true);
    game::Bullet* b = Fire(IngameType::ENEMY);
    game::Bullet* c = Fire(IngameType::ENEMY);
    engine::Destroy(Weapon()->gameObject());
    game::Bullet* hostile = Fire(IngameType::MAIN_FIGHTER);
    engine::Destroy(Weapon()->gameObject());
    Frame();
    ASSERT_EQ(a->WeaponParrent.get(), nullptr);

    a->OnTriggerEnter2D(small);
    b->OnTriggerEnter2D(medium);
    c->OnTriggerEnter2D(part);
    hostile->OnTriggerEnter2D(ship);
    ASSERT_EQ(smallHits->size(), 1u);
    EXPECT_FLOAT_EQ(smallHits->front(), 31.0f) << "a clearing hit still kills a small enemy";
    EXPECT_TRUE(mediumHits->empty());
    EXPECT_TRUE(partHits->empty());
    EXPECT_TRUE(a->IsDestroy && b->IsDestroy && c->IsDestroy) << "removed all the same";
    ASSERT_EQ(shipHits->size(), 1u);
    EXPECT_FLOAT_EQ(shipHits->front(), 10.0f) << "an enemy shot of a part gone still hurts, as launched";
    EXPECT_EQ(Effects(), 1u) << "only the hit on the ship is sparked";
}

TEST_F(Contacts, ClearingShotsSweepEnemyProjectilesAndKeepFlying) {
    // An enemy bullet, an enemy big bullet and a bomb rocket, all tagged Projectile.
    engine::GameObject* big = ShotTemplate<game::BigBullet>("Big", 0.2f, game::GameLayers::ENEMY_BULLET);
    big->GetComponent<game::BigBullet>()->SubBulletTemplate = shot;
    big->GetComponent<game::BigBullet>()->BulletExplo = effect;
    weapon_test::Rig<game::StraightShooting> turret =
        Armed<game::StraightShooting>(Stats(1, 9, 1, 0, IngameType::MAIN_FIGHTER), {{0, 0, 0}}, shot);
    turret.owner->IsShoot = false;
    game::Bullet* bullet = turret.weapon->CreateBullet(shot, {0, 0, 0}, {0, 0, 0});
    game::Bullet* bigBullet = turret.weapon->CreateBullet(big, {0, 0, 0}, {0, 0, 0});
    auto* rocket = Target<game::RocketBullet>("Projectile", {}, game::GameLayers::ENEMY_BULLET);
    rocket->BulletExplo = effect;
    bullet->gameObject()->tag = bigBullet->gameObject()->tag = "Projectile";

    game::Bullet* sweeper = Fire(IngameType::ENEMY, false, true);
    const size_t before = Shots().size();
    sweeper->OnTriggerEnter2D(bullet->GetComponent<engine::Collider2D>());
    sweeper->OnTriggerEnter2D(bigBullet->GetComponent<engine::Collider2D>());
    sweeper->OnTriggerEnter2D(rocket->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(bullet->IsDestroy);
    EXPECT_TRUE(bigBullet->IsDestroy);
    EXPECT_TRUE(rocket->IsDestroy);
    EXPECT_FALSE(sweeper->IsDestroy) << "the clearing shot flies on";
    EXPECT_EQ(Shots().size(), before - 2) << "the big bullet was cleared without splitting";
    EXPECT_EQ(Effects(), 3u);

    // A meteorite is cleared too and gives the shot no hit.
    std::vector<float>* hits = nullptr;
    engine::Collider2D* meteorite = Make(Other::METEORITE, "Meteorite", &hits);
    // A handle: a cleared meteorite may be deleted by the end of the frame, and its hits with it.
    const engine::Ref<engine::GameObject> rock(meteorite->gameObject());
    sweeper->OnTriggerEnter2D(meteorite);
    EXPECT_TRUE(hits->empty());
    Frame();
    EXPECT_FALSE(sweeper->IsDestroy);
    EXPECT_TRUE(!rock || !rock->activeInHierarchy() || rock->IsDestroying()) << "the meteorite is cleared";
}

TEST_F(Contacts, AnOrdinaryPlayerShotSplitsABigBulletIntoThirdsAndFliesOn) {
    engine::GameObject* piece = ShotTemplate<game::EnemyStraightBullet>("Piece", 0.05f, game::GameLayers::ENEMY_BULLET);
    engine::GameObject* big = ShotTemplate<game::BigBullet>("Big", 0.2f, game::GameLayers::ENEMY_BULLET);
    big->tag = "Projectile";
    big->GetComponent<game::BigBullet>()->SubBulletTemplate = piece;
    auto turret = Armed<game::StraightShooting>(Stats(1, 30, 1, 0, IngameType::MAIN_FIGHTER), {{0, 3, 0}}, shot);
    turret.owner->IsShoot = false;

    std::set<int> starts;
    for (int round = 0; round < 40; ++round) {
        game::Bullet* bigBullet = turret.weapon->CreateBullet(big, {0, 3, 0}, {0, 0, 180});
        game::Bullet* mine = Fire(IngameType::ENEMY);
        mine->OnTriggerEnter2D(bigBullet->GetComponent<engine::Collider2D>());
        EXPECT_TRUE(bigBullet->IsDestroy);
        EXPECT_FALSE(mine->IsDestroy);
        std::vector<float> angles;
        for (game::Bullet* b : Shots()) {
            if (b->gameObject()->name.rfind("Piece", 0) != 0) continue;
            angles.push_back(weapon_test::Wrap(b->transform()->eulerAngles().z));
            EXPECT_FLOAT_EQ(b->_damage, 10.0f) << "a third of the weapon's damage";
            EXPECT_EQ(b->Side(), IngameType::MAIN_FIGHTER);
            EXPECT_EQ(b->transform()->position(), (Vector3{0, 3, 0}));
            b->Destruction();
        }
        ASSERT_EQ(angles.size(), 3u);
        std::sort(angles.begin(), angles.end());
        EXPECT_NEAR(angles[1] - angles[0], 120.0f, 1e-3f);
        EXPECT_NEAR(angles[2] - angles[1], 120.0f, 1e-3f);
        starts.insert(static_cast<int>(std::lround(angles[0])));
        mine->Destruction();
        Frame();
    }
    EXPECT_GT(starts.size(), 10u) << "a fresh random start angle for each split";
}

TEST_F(Contacts, RealContactsHitOnceAndAPiercingShotHitsEachEnemyOnce) {
    // Layers meet as the match makes them meet.
    auto* near = Target<RecordingEnemy>("Enemy", {0, 0.5f, 0});
    auto* far = Target<RecordingEnemy>("Enemy", {0, 0.6f, 0});
    near->CharacterInfo.CharacterType = far->CharacterInfo.CharacterType = game::CharacterType::ENEMY_MEDIUM;
    Frame();
    game::Bullet* b = Fire(IngameType::ENEMY);
    b->transform()->SetPosition({0, 0.55f, 0});
    Frames(2);
    EXPECT_EQ(near->hits.size() + far->hits.size(), 1u) << "a shot removed by its first hit touches nothing else";

    game::Bullet* lance = Fire(IngameType::ENEMY, true);
    lance->transform()->SetPosition({0, 0.55f, 0});
    Frames(5);
    EXPECT_EQ(near->hits.size() + far->hits.size(), 3u) << "once each, however long it stays inside";
    EXPECT_FALSE(lance->IsDestroy);
}

TEST_F(Contacts, RemovalHappensOnceAndATrailedShotComesBackWithAnEmptyTrail) {
    game::Bullet* b = Fire(IngameType::ENEMY);
    b->Destruction();
    b->Destruction();
    EXPECT_EQ(game::VornPool::Find(shot)->inactive.size(), 1u);
    std::vector<float>* hits = nullptr;
    engine::Collider2D* enemy = Make(Other::ENEMY_MEDIUM, "Enemy", &hits);
    b->OnTriggerEnter2D(enemy);
    EXPECT_TRUE(hits->empty()) << "a removed shot hurts no one";

    engine::GameObject* trailed = ShotTemplate<game::StraightBullet>("Trailed");
    engine::World::CreateTemplateObject("Trail", trailed->transform())->AddComponent<engine::TrailRenderer>();
    auto turret = Armed<game::StraightShooting>(Stats(1), {{0, 0, 0}}, shot);
    game::Bullet* t = turret.weapon->CreateBullet(trailed, {0, 0, 0}, {0, 0, 0});
    auto* trail = t->GetComponentInChildren<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    for (int i = 0; i < 5; ++i) {
        t->transform()->SetPosition({0, 0.5f * static_cast<float>(i + 1), 0});
        Frame();
    }
    ASSERT_GT(trail->positionCount(), 0) << "the shot has left a streak";
    t->Destruction();
    Frame();
    EXPECT_EQ(game::VornPool::Find(trailed)->inactive.size(), 1u) << "pooled like any other shot";
    game::Bullet* again = turret.weapon->CreateBullet(trailed, {2, -3, 0}, {0, 0, 0});
    EXPECT_EQ(again, t) << "the same shot, reused";
    ASSERT_EQ(trail->positionCount(), 1) << "with no streak from where it last flew";
    EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 2.0f) << "its trail starts where it is fired";
    EXPECT_FLOAT_EQ(trail->GetPosition(0).y, -3.0f);
}

TEST_F(Contacts, AStunningShotStunsTheEnemyItHitEvenThoughItIsRemoved) {
    PlayField();
    auto* enemy = Target<game::Enemy>("Enemy", {0, 2, 0});
    enemy->CharacterInfo.CharacterType = game::CharacterType::ENEMY_MEDIUM;
    enemy->CharacterInfo.Hp = 1000;
    Frame();
    game::Bullet* b = Fire(IngameType::ENEMY);
    Weapon()->PartInfo.Value3 = 0.5f;
    Weapon()->PartInfo.IncreaseValue3 = 0.25f;
    Weapon()->PartLevel = 2;  // stunned for 0.5 + 0.25 × 2 = 1 s
    b->IsStun = true;
    b->OnTriggerEnter2D(enemy->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(b->IsDestroy);
    EXPECT_FALSE(enemy->IsShoot);
    Seconds(0.9f);
    EXPECT_FALSE(enemy->IsShoot);
    Seconds(0.2f);
    EXPECT_TRUE(enemy->IsShoot);
}

}  // namespace
