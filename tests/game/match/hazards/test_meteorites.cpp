// Meteor showers against a playing match (support/PlayingMatch.h) on test rocks of known
// stats (templates/hazardtest/: three rocks told apart by name, a straight and a slanted
// shower of them, a plain small fighter, a stage whose last wave is a shower): how a
// rock falls and ages, what its contacts and hits do, what shooting it down gives, how
// the rows of both showers are laid out, and that a shower is never an enemy of the
// stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "HazardTestSupport.h"
#include "engine/assets/AssetCheck.h"
#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/app/VornPool.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/BulletproofShield.h"
#include "game/combat/player/Drone.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/projectiles/HitEffect.h"
#include "game/match/MatchQueries.h"
#include "game/match/PoolPrewarm.h"
#include "game/match/hazards/Meteorite.h"
#include "game/match/hazards/MeteoriteGroup.h"
#include "game/match/hazards/MeteoriteGroup2.h"
#include "game/match/pickups/ItemObject.h"
#include "game/match/waves/LevelController.h"
#include "support/LogCapture.h"

namespace {

using engine::Vector3;
using game::MateoriteGroupType;
using game::Meteorite;
using Status = game::PlayController::Game_Status;
using hazard_test::Meteors;

// -- One rock ------------------------------------------------------------------------------------

TEST_F(Meteors, ANewFallTakesItsLevelAndFallsFasterAndFaster) {
    Meteorite* rock = Rock({1, 4, 0}, 3);
    EXPECT_FLOAT_EQ(rock->MaxHearth, 10 + 3 * 5);
    EXPECT_FLOAT_EQ(rock->CurrentHearth, rock->MaxHearth);
    EXPECT_GE(rock->BulletSpeed, 2.0f);
    EXPECT_LE(rock->BulletSpeed, 2.0f + Meteorite::EXTRA_SPEED_MAX);
    const float v0 = rock->BulletSpeed;
    Seconds(1.0f);
    EXPECT_NEAR(rock->BulletSpeed, v0 + 1.0f, 0.03f) << "Acceleration 1 a second";
    const Vector3 p = rock->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 1.0f) << "straight down";
    EXPECT_NEAR(4.0f - p.y, v0 + 0.5f, 0.05f);
}

TEST_F(Meteors, ATurnedRockFallsAlongItsTilt) {
    Meteorite* rock = Rock({0, 4, 0}, 0, 35);
    Seconds(0.5f);
    const Vector3 p = rock->transform()->position();
    EXPECT_GT(p.x, 0.0f) << "turned counter-clockwise, its downward axis leans right";
    EXPECT_NEAR(std::atan2(p.x, 4.0f - p.y) * 180.0f / 3.14159265f, 35.0f, 0.5f);
}

TEST_F(Meteors, AnUnshotRockGoesBackToThePoolAfterItsTimeAndComesBackWhole) {
    Meteorite* rock = Rock({0, 20, 0});  // far above: nothing meets it
    Seconds(2.9f);
    EXPECT_TRUE(Falling(rock));
    Seconds(0.2f);
    EXPECT_FALSE(rock->gameObject()->activeSelf());
    EXPECT_TRUE(rock->IsDead);
    const game::VornPool::Pool* pool = game::VornPool::Find(Template("templates/hazardtest/rock_medium"));
    ASSERT_NE(pool, nullptr);
    ASSERT_FALSE(pool->inactive.empty());
    EXPECT_EQ(pool->inactive.back().get(), rock->gameObject());
    // The next shower takes the same rock, on a whole new fall.
    Meteorite* again = Rock({0, 20, 0}, 1);
    EXPECT_EQ(again, rock);
    EXPECT_TRUE(Falling(again));
    EXPECT_FLOAT_EQ(again->_timeLife, 0.0f);
    EXPECT_FLOAT_EQ(again->CurrentHearth, 15.0f);
}

struct ContactCase {
    const char* name;
    const char* tag;
    bool hurts;
};

class Contacts : public Meteors, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(Contacts, HurtWhatTheyHitAtTheirLevelAndBurst) {
    const ContactCase& c = GetParam();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->tag = c.tag;
    auto* bubble = other->AddComponent<game::BulletproofShield>();
    bubble->Shield = 100;
    bubble->Parent = engine::GameObject::Create("Drone")->AddComponent<game::Drone>();
    auto* collider = other->AddComponent<engine::CircleCollider2D>();
    Meteorite* rock = Rock({0, 2, 0}, 4);
    const float hp = ship->CurrentHearth;
    rock->OnTriggerEnter2D(collider);
    const float expected = 7 + 0.5f * 4;
    const bool ship_hit = std::string(c.tag) == "Player";
    EXPECT_FLOAT_EQ(hp - ship->CurrentHearth, ship_hit ? expected : 0.0f);
    EXPECT_FLOAT_EQ(100 - bubble->Shield, c.hurts && !ship_hit ? expected : 0.0f);
    EXPECT_EQ(Falling(rock), !c.hurts) << "a rock bursts on what it hurts, and only then";
    EXPECT_EQ(Coins(), 0u) << "a contact gives nothing";
    rock->OnTriggerEnter2D(collider);
    EXPECT_FLOAT_EQ(hp - ship->CurrentHearth, ship_hit ? expected : 0.0f) << "once per fall";
}

INSTANTIATE_TEST_SUITE_P(Tags, Contacts,
                         ::testing::Values(ContactCase{"ship", "Player", true},
                                           ContactCase{"droneBubble", "BulletproofShield", true},
                                           ContactCase{"enemy", "Enemy", false},
                                           ContactCase{"shot", "Projectile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Meteors, TouchingTheShipInPlayHurtsItThroughTheContactStep) {
    Meteorite* rock = Rock(ship->transform()->position() + Vector3{0, 0.3f, 0});
    const float hp = ship->CurrentHearth;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(hp - ship->CurrentHearth, 7.0f);
    EXPECT_FALSE(Falling(rock));
}

TEST_F(Meteors, AShotDownRockLeavesOneCoinOfOneAndIsNoKill) {
    Meteorite* rock = Rock({0.5f, 2, 0}, 0);
    const float coinsBefore = match().AllCoin;
    rock->OnHit(4.0f, false);
    EXPECT_TRUE(Falling(rock));
    EXPECT_FLOAT_EQ(rock->CurrentHearth, 6.0f);
    rock->OnHit(6.0f, false);
    EXPECT_FALSE(Falling(rock));
    EXPECT_FLOAT_EQ(rock->CurrentHearth, 0.0f);
    EXPECT_EQ(Coins(), 1u);
    EXPECT_FLOAT_EQ(match().AllCoin - coinsBefore, 1.0f) << "one piece worth one";
    rock->OnHit(50.0f, false);
    EXPECT_EQ(Coins(), 1u) << "a rock that is down rewards nothing more";
    EXPECT_EQ(match().EnemyDestroy, 0);
    EXPECT_EQ(match().Score, 0);
    EXPECT_TRUE(play->ListEnemy.empty());
}

struct RefusedHit {
    const char* name;
    float damage;
    Vector3 at;
    Status status;
};

class RefusedHits : public Meteors, public ::testing::WithParamInterface<RefusedHit> {};

TEST_P(RefusedHits, LeaveTheRockWhole) {
    Meteorite* rock = Rock(GetParam().at);
    play->GameStatus = GetParam().status;
    rock->OnHit(GetParam().damage, false);
    EXPECT_FLOAT_EQ(rock->CurrentHearth, 10.0f);
    EXPECT_TRUE(Falling(rock));
    EXPECT_EQ(Coins(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedHits,
                         ::testing::Values(RefusedHit{"noDamage", 0, {0, 2, 0}, Status::PLAYING},
                                           RefusedHit{"aboveTheScreen", 50, {0, 6, 0}, Status::PLAYING},
                                           RefusedHit{"paused", 50, {0, 2, 0}, Status::PAUSE},
                                           RefusedHit{"matchOver", 50, {0, 2, 0}, Status::GAMEOVER}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Meteors, OneInAboutTwelveShotDownRocksAlsoRollsForAPickup) {
    // Every pickup but the coin comes from the drop roll (which may itself give nothing).
    int rolls = 0;
    const int rocks = 1500;
    for (int i = 0; i < rocks; ++i) {
        Meteorite* rock = Rock({0, 2, 0});
        const size_t before = play->ListItem.size();
        rock->OnHit(100.0f, false);
        rolls += static_cast<int>(play->ListItem.size() - before) - 1;
        for (const auto& item : play->ListItem)
            if (item) engine::Destroy(item->gameObject());
        play->ListItem.clear();
        if (i % 100 == 0) Frame();
    }
    EXPECT_GT(rolls, 0);
    EXPECT_LT(rolls, rocks * Meteorite::DROP_CHANCE / 100 * 2) << "never more than the rolls allow";
}

TEST_F(Meteors, PlayerShotsHurtRocksAndClearingShotsBurstThemForNothing) {
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<game::MainPart>();
    gun->PartInfo.EnemyTarget = game::IngameType::ENEMY;
    gun->PartInfo.Damage = 4;
    auto shot = [&](bool clear) {
        engine::GameObject* go =
            game::VornPool::Spawn(Template("templates/projectiles/bullet"), {0, 0, 0}, engine::Quaternion::identity);
        auto* b = go->GetComponent<game::Bullet>();
        b->SetInfo(gun);
        b->IsClear = clear;
        return b;
    };
    // A shipped rock, with its burst.
    auto* rock =
        game::VornPool::Spawn(Template("templates/hazards/meteor_medium"), {0, 2, 0}, engine::Quaternion::identity)
            ->GetComponent<Meteorite>();
    rock->SetLevel(0);
    auto bursts = [] {
        int n = 0;
        for (const game::HitEffect* fx : engine::FindObjectsOfType<game::HitEffect>())
            n += fx->gameObject()->name.rfind("MeteorBurst", 0) == 0 ? 1 : 0;
        return n;
    };
    game::Bullet* plain = shot(false);
    plain->OnTriggerEnter2D(rock->GetComponent<engine::Collider2D>());
    EXPECT_FLOAT_EQ(rock->MaxHearth - rock->CurrentHearth, plain->_damage);
    EXPECT_TRUE(plain->IsDestroy);
    EXPECT_EQ(bursts(), 0);

    game::Bullet* clearing = shot(true);
    clearing->OnTriggerEnter2D(rock->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(Falling(rock));
    EXPECT_EQ(bursts(), 1) << "it bursts";
    EXPECT_FALSE(clearing->IsDestroy) << "a clearing shot flies on";
    EXPECT_EQ(Coins(), 0u);
    clearing->OnTriggerEnter2D(rock->GetComponent<engine::Collider2D>());
    EXPECT_EQ(Coins(), 0u) << "a rock that is down is left alone";
    EXPECT_EQ(bursts(), 1);
}

// -- Showers -------------------------------------------------------------------------------------

/// The rocks of a shower, by row: their coordinate across the rows once the tilt is undone.
std::vector<std::vector<Meteorite*>> Rows(std::vector<Meteorite*> rocks, float tilt) {
    const float r = -tilt * 3.14159265f / 180.0f;
    auto rowY = [r](const Meteorite* m) {
        const Vector3 p = m->transform()->position();
        return std::sin(r) * p.x + std::cos(r) * p.y;
    };
    std::sort(rocks.begin(), rocks.end(), [&](auto* a, auto* b) { return rowY(a) < rowY(b); });
    std::vector<std::vector<Meteorite*>> rows;
    for (Meteorite* m : rocks) {
        if (rows.empty() || rowY(m) - rowY(rows.back().front()) > 0.5f) rows.emplace_back();
        rows.back().push_back(m);
    }
    return rows;
}

struct ShowerCase {
    const char* name;
    const char* path;
    MateoriteGroupType type;
    int rows;
    bool flip;
    int minPerRow, maxPerRow;
    bool singleSize;  // mostly one size (a quarter may be replaced), else mixed throughout
};

class Showers : public Meteors, public ::testing::WithParamInterface<ShowerCase> {};

TEST_P(Showers, LayOutTheirRowsAboveTheScreenAndRemoveThemselves) {
    const ShowerCase& c = GetParam();
    const game::Borders borders = game::MeteoriteGroup::ShipBorders();
    std::map<std::string, int> sizes;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        engine::GameObject* level = engine::GameObject::Create("Level");
        engine::GameObject* go = engine::InstantiateTemplate(c.path, level->transform());
        ASSERT_NE(go, nullptr);
        const engine::Ref<engine::GameObject> group(go);
        auto* wave = dynamic_cast<game::MeteorWave*>(go->GetComponent<game::IngameObject>());
        ASSERT_NE(wave, nullptr);
        wave->SetWave(2, static_cast<int>(c.type), c.rows, c.flip);
        wave->SpawnMeteorite();
        Frame();
        EXPECT_FALSE(group) << "the group goes once its rows are out";

        const float tilt = std::string(c.path).find("slant") != std::string::npos ? (c.flip ? -35.0f : 35.0f) : 0.0f;
        const std::vector<Meteorite*> rocks = Falling();
        const auto rows = Rows(rocks, tilt);
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows));
        for (const auto& row : rows) {
            EXPECT_GE(row.size(), static_cast<size_t>(c.minPerRow));
            EXPECT_LE(row.size(), static_cast<size_t>(c.maxPerRow));
        }
        for (Meteorite* m : rocks) {
            const Vector3 p = m->transform()->position();
            EXPECT_EQ(m->_level, 2);
            EXPECT_EQ(m->transform()->parent(), level->transform()) << "the rocks belong to the level";
            EXPECT_NEAR(m->transform()->eulerAngles().z, tilt < 0 ? tilt + 360 : tilt, 1e-3f);
            if (tilt == 0) {
                EXPECT_GE(p.x, borders.MinX);
                EXPECT_LE(p.x, borders.MaxX);
                EXPECT_GE(p.y, borders.MaxY + game::MeteoriteGroup::START_ABOVE - 0.1f) << "one frame of fall";
            } else {
                EXPECT_GT(p.y, borders.MaxY - 4.0f) << "the strip starts high on the screen or above it";
            }
            const engine::Vector3 body = m->Body->localScale();
            EXPECT_GE(std::fabs(body.x), game::MeteoriteGroup::BODY_SCALE_MIN);
            EXPECT_LE(std::fabs(body.x), 1.0f);
            sizes[m->gameObject()->name.substr(0, m->gameObject()->name.find(' '))]++;
        }
        EXPECT_TRUE(play->ListEnemy.empty()) << "a shower sends no enemy";
        engine::Destroy(level);
        Frame();
    }
    int total = 0;
    for (const auto& [name, n] : sizes) total += n;
    if (c.singleSize) {
        const char* own = c.type == MateoriteGroupType::BIG ? "Rock_big" : "Rock_small";
        EXPECT_GT(sizes[own] * 10, total * 7) << "about five in six of the shower's own size";
        EXPECT_LT(sizes[own], total) << "but one in four is drawn among all sizes";
    } else {
        for (const char* name : {"Rock_big", "Rock_medium", "Rock_small"}) EXPECT_GT(sizes[name] * 5, total) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Showers,
                         ::testing::Values(ShowerCase{"straightBig", "templates/hazardtest/shower",
                                                      MateoriteGroupType::BIG, 2, false, 4, 6, true},
                                           ShowerCase{"straightSmall", "templates/hazardtest/shower",
                                                      MateoriteGroupType::SMALL, 3, false, 9, 13, true},
                                           ShowerCase{"straightMix", "templates/hazardtest/shower",
                                                      MateoriteGroupType::MIX, 2, false, 5, 9, false},
                                           ShowerCase{"slantedSmallIsMixed", "templates/hazardtest/shower_slant",
                                                      MateoriteGroupType::SMALL, 2, false, 8, 15, false},
                                           ShowerCase{"slantedBigFlipped", "templates/hazardtest/shower_slant",
                                                      MateoriteGroupType::BIG, 2, true, 6, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Meteors, SlantedRocksEachTakeASpeedOfTheirOwnAroundTheirTemplates) {
    auto* go = engine::InstantiateTemplate("templates/hazardtest/shower_slant");
    auto* group = go->GetComponent<game::MeteoriteGroup2>();
    group->SetWave(0, static_cast<int>(MateoriteGroupType::MIX), 3, false);
    group->SpawnMeteorite();
    float lo = 100, hi = -100;
    for (const Meteorite* m : Falling()) {
        lo = std::min(lo, m->BulletSpeed);
        hi = std::max(hi, m->BulletSpeed);
    }
    EXPECT_GE(lo, 2.0f + game::MeteoriteGroup2::SPEED_MIN);
    EXPECT_LT(lo, 2.0f) << "some slower than the template";
    EXPECT_LE(hi, 2.0f + game::MeteoriteGroup2::SPEED_MAX);
}

TEST_F(Meteors, AShowerAskedForTooManyRowsLaysOutItsMostAndSaysSo) {
    test_support::LogCapture log;
    auto* group = engine::InstantiateTemplate<game::MeteoriteGroup2>("templates/hazardtest/shower_slant");
    group->SetWave(0, static_cast<int>(MateoriteGroupType::BIG), 600, false);
    const float tilt = group->Tilt();
    group->SpawnMeteorite();
    Frame();
    EXPECT_EQ(Rows(Falling(), tilt).size(), static_cast<size_t>(game::MeteoriteGroup::MAX_ROWS));
    EXPECT_TRUE(log.Contains("'ShowerSlant': 600 rows asked for, 12 laid out")) << ::testing::PrintToString(log.lines);
}

TEST_F(Meteors, AGroupWithoutItsThreeRocksSaysSoAndSpawnsNothing) {
    auto* go = engine::InstantiateTemplate("templates/hazardtest/shower");
    auto* group = go->GetComponent<game::MeteoriteGroup>();
    group->MeteoriteOjs.pop_back();
    group->SetWave(0, 0, 2, false);
    test_support::LogCapture log;
    group->SpawnMeteorite();
    Frame();
    EXPECT_TRUE(Falling().empty());
    EXPECT_TRUE(log.Contains("'Shower': MeteoriteOjs needs three Meteorite templates"))
        << ::testing::PrintToString(log.lines);
}

TEST_F(Meteors, AShowerAsTheLastWaveNeitherCountsNorHoldsUpTheVictory) {
    engine::GameObject* stage = engine::InstantiateTemplate("templates/hazardtest/stage_showers");
    ASSERT_NE(stage, nullptr);
    auto* level = stage->GetComponent<game::LevelController>();
    EXPECT_EQ(level->TotalEnemy(), 1) << "only the fighter is counted";
    ASSERT_TRUE(FramesUntil([&] { return !play->ListEnemy.empty(); }, 120));
    game::Character* fighter = play->ListEnemy.front().get();
    ASSERT_NE(fighter, nullptr);
    Seconds(2.5f);  // the shower is out and falling, the last wave flag is up
    ASSERT_FALSE(Falling().empty());
    EXPECT_TRUE(play->LastWave);
    EXPECT_EQ(play->ListEnemy.size(), 1u) << "the rocks are not in the enemy list";
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    fighter->transform()->SetPosition({0, 2, 0});
    fighter->OnHit(1000.0f, false);
    EXPECT_EQ(match().EnemyDestroy, 1);
    EXPECT_NE(play->GameStatus, Status::PLAYING) << "the victory does not wait for the meteors";
}

TEST_F(Meteors, TheShippedHazardsLoadCleanly) {
    for (const auto& p : engine::CheckTemplates(*engine::Resources::Current(), "templates/hazards"))
        ADD_FAILURE() << p.Message();
    for (const char* path : {"templates/hazards/meteor_shower", "templates/hazards/meteor_shower_slant"}) {
        const engine::GameObject* group = Template(path);
        ASSERT_NE(group, nullptr) << path;
        const auto* wave = dynamic_cast<const game::MeteorWave*>(group->GetComponent<game::IngameObject>());
        EXPECT_NE(wave, nullptr) << path;
    }
    for (const char* path :
         {"templates/hazards/meteor_big", "templates/hazards/meteor_medium", "templates/hazards/meteor_small"}) {
        const engine::GameObject* rock = Template(path);
        ASSERT_NE(rock, nullptr) << path;
        EXPECT_TRUE(rock->CompareTag("Meteorite")) << path;
        EXPECT_EQ(rock->layer, game::GameLayers::HAZARD) << path;
        EXPECT_NE(rock->GetComponent<engine::Collider2D>(), nullptr) << path;
    }
}

TEST_F(Meteors, AMatchPrewarmsEveryRockItsShowersCanDropAtOnce) {
    const engine::GameObject* stage = Template("templates/hazardtest/stage_showers");
    ASSERT_NE(stage, nullptr);
    game::PoolPrewarm plan;
    plan.AddLevel(*stage->GetComponent<game::LevelController>(), 0);
    engine::GameObject* level = engine::GameObject::Create("Level");
    plan.Apply(level->transform());
    const long long made = game::VornPool::InstancesCreated();
    // The largest shower there is: three rows of the smallest rocks, or of any size.
    for (MateoriteGroupType type : {MateoriteGroupType::SMALL, MateoriteGroupType::MIX}) {
        auto* group =
            engine::InstantiateTemplate<game::MeteoriteGroup>("templates/hazardtest/shower", level->transform());
        group->SetWave(0, static_cast<int>(type), 3, false);
        group->SpawnMeteorite();
        Frame();
        for (Meteorite* m : Falling()) m->Destruction();
    }
    EXPECT_EQ(game::VornPool::InstancesCreated(), made) << "every rock came from the ready ones";
}

}  // namespace
