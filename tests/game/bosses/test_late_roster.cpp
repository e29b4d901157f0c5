// Bosses 6 to 10 on their real templates: each one's held fire and entrance reveal, the
// reveals its part deaths stage (in the orders where a fault would show: pairs dying in
// quick succession, the top stage's last part being any of eight, the chain), Boss7's
// top stage itself, and the death sequence and victory once every part has fallen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BossTestSupport.h"
#include "engine/assets/AssetCheck.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/bosses/Boss10.h"
#include "game/bosses/Boss6.h"
#include "game/bosses/Boss7.h"
#include "game/bosses/Boss8.h"
#include "game/bosses/Boss9.h"
#include "game/combat/projectiles/AutoExploBullet.h"
#include "game/combat/projectiles/HitEffect.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/combat/weapons/RocketLaserShooting.h"
#include "game/combat/weapons/SecondShooting.h"
#include "game/match/paths/FollowThePath.h"

namespace {

using Status = game::PlayController::Game_Status;

/// Revealed: there to be shot (it grows to full size over APPEAR_TIME from here).
bool Shown(const game::Boss& boss, int id) {
    const game::MainPart* part = boss.Part(id);
    return part && part->gameObject()->activeInHierarchy();
}

bool Hidden(const game::Boss& boss, int id) {
    const game::MainPart* part = boss.Part(id);
    return part && !part->gameObject()->activeSelf() && part->transform()->localScale().x == 0.0f;
}

float NextVolley(const game::Boss& boss, int id) {
    const game::MainPart* part = boss.Part(id);
    const game::CharacterShooting* w = part ? part->CharacterShooting.get() : nullptr;
    return w ? w->_nextFire : -1.0f;
}

struct Kind {
    const char* name;
    const char* path;
    float entrance;              // seconds of held fire
    std::vector<int> opening;    // revealed when the entrance ends
    std::vector<int> following;  // revealed a moment later (Boss8's first chamber)
    float followingDelay;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"Boss6", "templates/bosses/boss6", game::Boss6::ENTRANCE_TIME, {1, 2, 3, 4, 5}, {}, 0},
        {"Boss7", "templates/bosses/boss7", game::Boss7::ENTRANCE_TIME, {1, 2, 3, 4}, {}, 0},
        {"Boss8",
         "templates/bosses/boss8",
         game::Boss8::ENTRANCE_TIME,
         {1, 2, 3, 4, 5, 6},
         {7},
         game::Boss8::FIRST_CHAMBER_DELAY},
        {"Boss9", "templates/bosses/boss9", game::Boss9::ENTRANCE_TIME, {1, 2, 3, 4, 5}, {}, 0},
        {"Boss10", "templates/bosses/boss10", game::Boss10::ENTRANCE_TIME, {1, 2, 3}, {}, 0},
    };
    return kinds;
}

class LateBoss : public boss_test::BossFixture {
protected:
    /// A boss from `path`, started, on screen and riding a looping path (as a wave leaves it).
    game::Boss* SpawnOnPath(const std::string& path) {
        game::Boss* boss = Spawn(path, {0, 2, 0}, 30);
        if (!boss) return nullptr;
        auto* follower = boss->gameObject()->AddComponent<game::FollowThePath>();
        follower->Enemy = boss;
        follower->Loop = true;
        // A small circle round the spawn point, sampled densely enough to be flown lap after lap.
        std::vector<engine::Vector3> circle;
        for (int i = 0; i < 36; ++i) {
            const float a = static_cast<float>(i) * 2.0f * 3.14159265f / 36.0f;
            circle.push_back({0.4f * std::sin(a), 2.0f - 0.4f + 0.4f * std::cos(a), 0});
        }
        follower->SetPath(circle, false);
        Frame();
        return boss;
    }
    static int PartCount(const game::Boss& boss) { return static_cast<int>(boss.MainParts.size()); }
};

// -- Content ---------------------------------------------------------------------------------

class LateBossContent : public LateBoss, public ::testing::WithParamInterface<Kind> {};

TEST_P(LateBossContent, LoadsWithOnePartPerSlotAndEverySlotOnASkeleton) {
    game::Boss* boss = SpawnOnPath(GetParam().path);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->type().name, GetParam().name);
    EXPECT_EQ(boss->CharacterInfo.CharacterType, game::CharacterType::ENEMY_BOSS);
    EXPECT_TRUE(boss->ExploEffect);
    ASSERT_EQ(boss->MainParts.size(), boss->GunsSlotName.size() + 1) << "one part per slot, and the body";
    auto* boss7 = dynamic_cast<game::Boss7*>(boss);
    for (size_t k = 0; k < boss->GunsSlot.size(); ++k) {
        // Boss7's command-ship guns ride the upper skeleton, which the lower body lacks.
        const bool upper = boss7 && k + 1 >= 9;
        EXPECT_EQ(boss->GunsSlot[k] != nullptr, !upper) << boss->GunsSlotName[k];
    }
    EXPECT_EQ(boss->MainParts[0]->MaxHearth, 0.0f) << "the body is not a target";
    for (int id = 1; id < PartCount(*boss); ++id) {
        const game::MainPart* part = boss->Part(id);
        ASSERT_NE(part, nullptr) << id;
        EXPECT_GT(part->MaxHearth, 0.0f) << id;
        EXPECT_TRUE(part->CharacterShooting) << "every part fights: " << id;
        EXPECT_TRUE(part->DeadBody) << "every part leaves a wreck: " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LateBossContent, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LateBoss, TemplatesPassTheAssetCheckAndCarryTheBossOnlyWeapons) {
    for (const auto& p : engine::CheckTemplates(*engine::Resources::Current(), "templates/bosses"))
        ADD_FAILURE() << p.Message();
    // Self-bursting shells, the alternate beam volley and the aimed rocket line are shot by
    // no ordinary enemy: the late bosses carry them, on the enemy side.
    int bursting = 0, alternate = 0, aimed = 0;
    for (const Kind& kind : Kinds()) {
        const engine::GameObject* boss = Template(kind.path);
        ASSERT_NE(boss, nullptr) << kind.path;
        for (const auto* weapon : boss->GetComponentsInChildren<game::CharacterShooting>(true)) {
            if (weapon->SecondShooting) ++alternate;
            if (dynamic_cast<const game::RocketLaserShooting*>(weapon)) ++aimed;
            const engine::GameObject* shot = weapon->BulletTemplate.get();
            const auto* burst = shot ? shot->GetComponent<game::AutoExploBullet>() : nullptr;
            if (burst) {
                ++bursting;
                EXPECT_EQ(shot->tag, "Projectile") << "a shot the player's clearing weapons can clear";
                EXPECT_TRUE(burst->SubBulletTemplate);
            }
        }
    }
    EXPECT_GT(bursting, 0);
    EXPECT_GT(alternate, 0);
    EXPECT_GT(aimed, 0);
}

// -- Entrances ---------------------------------------------------------------------------------

class Entrance : public LateBoss, public ::testing::WithParamInterface<Kind> {};

TEST_P(Entrance, HoldsFireWithEveryPartHiddenThenRevealsItsOpeningParts) {
    const Kind& kind = GetParam();
    game::Boss* boss = SpawnOnPath(kind.path);
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->IsShoot);
    for (int id = 1; id < PartCount(*boss); ++id) EXPECT_TRUE(Hidden(*boss, id)) << id;

    Seconds(kind.entrance - 0.1f);
    EXPECT_FALSE(boss->IsShoot);
    for (int id = 1; id < PartCount(*boss); ++id) EXPECT_TRUE(Hidden(*boss, id)) << id;

    Seconds(0.15f);
    EXPECT_TRUE(boss->IsShoot);
    for (int id = 1; id < PartCount(*boss); ++id) {
        const bool opening = std::count(kind.opening.begin(), kind.opening.end(), id) > 0;
        EXPECT_EQ(Shown(*boss, id), opening) << id;
        if (!opening) {
            EXPECT_TRUE(Hidden(*boss, id)) << id;
        }
    }
    for (int id : kind.opening) {
        const game::CharacterShooting* w = boss->Part(id)->CharacterShooting.get();
        EXPECT_LE(w->_nextFire, engine::Time::time + w->DelayShooting) << "weapon restarted: " << id;
        EXPECT_GT(w->_nextFire, engine::Time::time + w->DelayShooting - 0.2f) << "weapon restarted: " << id;
    }
    Seconds(game::Boss::APPEAR_TIME + 0.05f);
    for (int id : kind.opening) EXPECT_FLOAT_EQ(boss->Part(id)->transform()->localScale().x, 1.0f) << id;

    if (!kind.following.empty()) {
        Seconds(kind.followingDelay - game::Boss::APPEAR_TIME - 0.2f);
        for (int id : kind.following) EXPECT_TRUE(Hidden(*boss, id)) << id;
        Seconds(0.2f);
        for (int id : kind.following) EXPECT_TRUE(Shown(*boss, id)) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Entrance, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LateBoss, TheSovereignsHeartOpensFireWithItsEntranceAndNeverKeepsItAlive) {
    game::Boss* boss = SpawnOnPath("templates/bosses/boss10");
    ASSERT_NE(boss, nullptr);
    const game::CharacterShooting* heart = boss->MainParts[0]->CharacterShooting.get();
    ASSERT_NE(heart, nullptr) << "the body carries a gun";
    Seconds(game::Boss10::ENTRANCE_TIME + 0.05f);
    EXPECT_LE(heart->_nextFire, engine::Time::time + heart->DelayShooting) << "restarted with the reveal";
    for (int id = 1; id < PartCount(*boss); ++id) {
        if (!boss->Part(id)->gameObject()->activeSelf()) boss->AppearMainPart(id);
        Kill(*boss, id);
    }
    EXPECT_TRUE(boss->IsDying()) << "the heart, without hit points, does not hold the boss";
}

// -- Reveals staged by part deaths ------------------------------------------------------------

struct Step {
    std::vector<int> kill;  // killed one after another in the same frame
    float wait;             // seconds after the kills
    std::vector<int> shown;
    std::vector<int> hidden;
};

struct RevealCase {
    const char* name;
    const char* path;
    float entrance;
    std::vector<Step> steps;
};

class Reveals : public LateBoss, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(Reveals, PartDeathsRevealTheNextPartsInTheirOrder) {
    const RevealCase& c = GetParam();
    game::Boss* boss = SpawnOnPath(c.path);
    ASSERT_NE(boss, nullptr);
    Seconds(c.entrance + 1.5f);
    for (size_t s = 0; s < c.steps.size(); ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        const Step& step = c.steps[s];
        for (int id : step.kill) {
            ASSERT_TRUE(Shown(*boss, id)) << "only a revealed part can be shot: " << id;
            Kill(*boss, id);
        }
        if (step.wait > 0) Seconds(step.wait);
        for (int id : step.shown) EXPECT_TRUE(Shown(*boss, id)) << "shown " << id;
        for (int id : step.hidden) EXPECT_TRUE(Hidden(*boss, id)) << "hidden " << id;
        EXPECT_FALSE(boss->IsDying());
    }
}

const float PAIR = game::Boss7::PAIR_DELAY;
constexpr float NOW = 0.0f;

INSTANTIATE_TEST_SUITE_P(
    Orders, Reveals,
    ::testing::Values(
        RevealCase{"Boss6RageAfterTheLastRimTurretWhicheverItIs",
                   "templates/bosses/boss6",
                   game::Boss6::ENTRANCE_TIME,
                   {{{5, 1, 4, 2}, 3.0f, {3}, {6, 7, 8, 9, 10, 11}},
                    {{3}, game::Boss6::RAGE_DELAY + game::Boss6::SPIKES_DELAY - 0.2f, {}, {6, 7, 8, 9, 10, 11}},
                    {{}, 0.3f, {6, 7, 8, 9, 10, 11}, {}}}},
        RevealCase{"Boss7PairDyingInOneFrame",
                   "templates/bosses/boss7",
                   game::Boss7::ENTRANCE_TIME,
                   {{{3, 4}, PAIR - 0.1f, {1, 2}, {5, 6, 7, 8}},
                    {{}, 0.2f, {5, 6}, {7, 8}},
                    {{6, 5}, PAIR + 0.1f, {7, 8}, {9, 10}}}},
        RevealCase{"Boss7SecondOfAPairRevealsNothingMore",
                   "templates/bosses/boss7",
                   game::Boss7::ENTRANCE_TIME,
                   {{{4}, PAIR + 0.1f, {3, 5, 6}, {7, 8}},
                    {{3}, PAIR + 0.1f, {5, 6}, {7, 8}},
                    {{5}, PAIR + 0.1f, {6, 7, 8}, {9, 10}}}},
        RevealCase{"Boss8ChainOneChamberAtATime",
                   "templates/bosses/boss8",
                   game::Boss8::ENTRANCE_TIME,
                   {{{7}, NOW, {8}, {9, 10, 11, 12, 13}},
                    {{}, 2.0f, {8}, {9, 10, 11, 12, 13}},
                    {{8}, NOW, {9}, {10, 11, 12, 13}},
                    {{9}, NOW, {10}, {11, 12, 13}},
                    {{1, 2, 3, 4, 5, 6}, 2.0f, {10}, {11, 12, 13}},
                    {{10}, NOW, {11, 12, 13}, {}}}},
        RevealCase{"Boss9FirstBladeCannonThenEachSideItsOwnWay",
                   "templates/bosses/boss9",
                   game::Boss9::ENTRANCE_TIME,
                   {{{2}, NOW, {1, 6, 7}, {8, 9, 10, 11}},
                    {{1}, 1.0f, {6, 7}, {8, 9, 10, 11}},
                    {{7}, NOW, {6, 9}, {8, 10, 11}},
                    {{9}, NOW, {6, 11}, {8, 10}},
                    {{6}, NOW, {8}, {10}},
                    {{8}, NOW, {10}, {}}}},
        RevealCase{"Boss9BothBladeCannonsInOneFrame",
                   "templates/bosses/boss9",
                   game::Boss9::ENTRANCE_TIME,
                   {{{1, 2}, NOW, {6, 7}, {8, 9, 10, 11}}}},
        RevealCase{"Boss10CannonThenEye",
                   "templates/bosses/boss10",
                   game::Boss10::ENTRANCE_TIME,
                   {{{1}, NOW, {2, 3, 4, 5}, {6, 7}}, {{2}, 1.0f, {3, 4, 5}, {6, 7}}, {{3}, NOW, {4, 5, 6, 7}, {}}}},
        RevealCase{"Boss10EyeFirst",
                   "templates/bosses/boss10",
                   game::Boss10::ENTRANCE_TIME,
                   {{{3}, NOW, {1, 2, 6, 7}, {4, 5}}, {{2, 1}, NOW, {4, 5, 6, 7}, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LateBoss, Boss7PairKilledInQuickSuccessionRevealsTheNextPairOnce) {
    game::Boss* boss = SpawnOnPath("templates/bosses/boss7");
    ASSERT_NE(boss, nullptr);
    Seconds(game::Boss7::ENTRANCE_TIME + 0.5f);
    Kill(*boss, 3);
    Seconds(0.3f);
    Kill(*boss, 4);  // before the first death's reveal has come
    Seconds(PAIR - 0.3f + 0.05f);
    ASSERT_TRUE(Shown(*boss, 5));
    // Fire held, the pods' schedules only move by a restart: a second reveal would restart
    // them when the second death's delay ran out.
    boss->IsShoot = false;
    const float volley5 = NextVolley(*boss, 5), volley6 = NextVolley(*boss, 6);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(NextVolley(*boss, 5), volley5);
    EXPECT_FLOAT_EQ(NextVolley(*boss, 6), volley6);
}

// -- Boss7's top stage --------------------------------------------------------------------------

struct TopCase {
    const char* name;
    std::vector<int> order;  // every one of parts 1 to 8; the stage comes with the last
};

class TopStage : public LateBoss, public ::testing::WithParamInterface<TopCase> {
protected:
    game::Boss7* SpawnColossus() { return dynamic_cast<game::Boss7*>(SpawnOnPath("templates/bosses/boss7")); }
    /// Shows every part of 1 to 8, as the phases would have by then.
    static void RevealLowerBody(game::Boss7& boss) {
        for (int id = 1; id <= 8; ++id)
            if (!boss.Part(id)->gameObject()->activeSelf()) boss.AppearMainPart(id);
    }
};

TEST_P(TopStage, ComesOnlyWithTheLastOfTheLowerPartsWhicheverItIs) {
    game::Boss7* boss = SpawnColossus();
    ASSERT_NE(boss, nullptr);
    Seconds(game::Boss7::ENTRANCE_TIME + 0.5f);
    RevealLowerBody(*boss);
    game::FollowThePath* follower = boss->PathFollower();
    ASSERT_NE(follower, nullptr);
    const std::vector<int>& order = GetParam().order;
    for (size_t i = 0; i + 1 < order.size(); ++i) Kill(*boss, order[i]);
    Seconds(game::Boss7::PAIR_DELAY + 3.0f);
    EXPECT_FALSE(boss->IsTopStage()) << "part " << order.back() << " still lives";
    EXPECT_TRUE(follower->enabled());
    EXPECT_TRUE(Hidden(*boss, 9));
    EXPECT_TRUE(Hidden(*boss, 10));

    Kill(*boss, order.back());
    EXPECT_TRUE(boss->IsTopStage());
    EXPECT_FALSE(boss->IsDying());
    EXPECT_FALSE(follower->enabled()) << "the carrier stops on its path";
    EXPECT_EQ(boss->SkeletonBody->timeScale, 0.0f) << "and freezes";
}

INSTANTIATE_TEST_SUITE_P(LastPart, TopStage,
                         ::testing::Values(TopCase{"lastIsPart1", {8, 7, 6, 5, 4, 3, 2, 1}},
                                           TopCase{"lastIsPart8", {1, 2, 3, 4, 5, 6, 7, 8}},
                                           TopCase{"lastIsAWingCannon", {1, 2, 5, 6, 7, 8, 3, 4}},
                                           TopCase{"lastIsAPod", {3, 4, 7, 8, 1, 2, 6, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopStage, TheCommandShipLiftsOffTheSinkingCarrierAndFightsOnTheResumedPath) {
    game::Boss7* boss = SpawnColossus();
    ASSERT_NE(boss, nullptr);
    Seconds(game::Boss7::ENTRANCE_TIME + 0.5f);
    RevealLowerBody(*boss);
    engine::Transform* top = boss->GoTop->transform();
    engine::Transform* body = boss->GoBody->transform();
    const float dockedY = top->localPosition().y;
    for (int id = 1; id <= 8; ++id) Kill(*boss, id);
    const engine::Vector3 stoppedAt = boss->transform()->position();

    Seconds(game::Boss7::TOP_RISE_TIME - 0.05f);
    EXPECT_GT(top->localPosition().y, dockedY + 0.5f) << "it lifts off";
    EXPECT_NEAR(body->localPosition().y, 0.0f, 0.01f) << "the carrier has not begun to sink";
    EXPECT_EQ(boss->SkeletonTop->state()->GetCurrent(0)->animation().name(), "idle");

    Seconds(0.1f);
    EXPECT_EQ(boss->SkeletonTop->state()->GetCurrent(0)->animation().name(), game::Boss7::FLYING_ANIMATION);
    Seconds(game::Boss7::TOP_FIGHT_DELAY - 0.15f);
    EXPECT_TRUE(Hidden(*boss, 9));
    EXPECT_FALSE(boss->PathFollower()->enabled());
    EXPECT_NEAR(boss->transform()->position().x, stoppedAt.x, 1e-4f) << "stopped while the ship lifts off";
    EXPECT_NEAR(boss->transform()->position().y, stoppedAt.y, 1e-4f) << "stopped while the ship lifts off";

    Seconds(0.15f);
    EXPECT_TRUE(boss->PathFollower()->enabled()) << "the path resumes";
    EXPECT_TRUE(Shown(*boss, 9));
    EXPECT_TRUE(Shown(*boss, 10));
    EXPECT_NEAR(top->localPosition().y, game::Boss7::TOP_DIVE_Y, 0.05f);
    EXPECT_TRUE(boss->GoBody->activeSelf()) << "still sinking";

    Seconds(game::Boss7::BODY_SINK_TIME - game::Boss7::TOP_FIGHT_DELAY);
    EXPECT_FALSE(boss->GoBody->activeSelf()) << "sunk and gone";
    EXPECT_NEAR(body->localPosition().y, game::Boss7::BODY_SINK_Y, 0.01f);
    // The command ship's guns ride its own skeleton as it flies the path.
    Seconds(1.0f);
    for (int id : {9, 10}) {
        const engine::Vector3 p = boss->Part(id)->transform()->position();
        EXPECT_LT(std::abs(p.x - top->position().x), 2.5f) << id;
        EXPECT_LT(std::abs(p.y - top->position().y), 1.5f) << id;
    }
    EXPECT_FALSE(boss->IsDying());
    Kill(*boss, 9);
    EXPECT_FALSE(boss->IsDying());
    Kill(*boss, 10);
    EXPECT_TRUE(boss->IsDying()) << "it falls with the command ship's guns";
}

TEST_F(TopStage, TheDeathBlastsBurstRoundTheCommandShipNotTheSunkenCarrier) {
    game::Boss7* boss = SpawnColossus();
    ASSERT_NE(boss, nullptr);
    engine::Ref<game::Boss7> alive(boss);
    Seconds(game::Boss7::ENTRANCE_TIME + 0.5f);
    RevealLowerBody(*boss);
    for (int id = 1; id <= 8; ++id) Kill(*boss, id);
    Seconds(game::Boss7::TOP_FLIGHT_DELAY + game::Boss7::TOP_FIGHT_DELAY + 0.2f);
    Kill(*boss, 9);
    Kill(*boss, 10);
    ASSERT_TRUE(boss->IsDying());
    engine::Vector3 top = boss->GoTop->transform()->position();
    ASSERT_GT(std::abs(top.y - boss->transform()->position().y), 1.5f) << "the ship flies ahead of the boss's centre";
    // A pooled blast may come back for a later one: a blast is new when it was not live at
    // the previous frame, or was live elsewhere.
    int seen = 0;
    float sumY = 0;
    std::vector<std::pair<const engine::GameObject*, engine::Vector3>> before;
    while (alive) {
        Frame();
        std::vector<std::pair<const engine::GameObject*, engine::Vector3>> now;
        for (const game::HitEffect* effect : engine::World::Current()->FindObjectsOfType<game::HitEffect>()) {
            const engine::GameObject* blast = effect->gameObject();
            if (blast->name.rfind("BossBlast", 0) != 0) continue;
            const engine::Vector3 p = blast->transform()->position();
            now.emplace_back(blast, p);
            const bool known = std::any_of(before.begin(), before.end(), [&](const auto& b) {
                return b.first == blast && b.second.x == p.x && b.second.y == p.y;
            });
            if (known) continue;
            // Stopped on its path from the first blast on: the ship is where it stays.
            top = boss->GoTop->transform()->position();
            EXPECT_LE(std::abs(p.x - top.x), boss->Size.x / 2 + 0.01f);
            EXPECT_LE(std::abs(p.y - top.y), boss->Size.y / 2 + 0.01f);
            sumY += p.y;
            ++seen;
        }
        before = std::move(now);
    }
    EXPECT_EQ(seen, game::Boss::DEATH_BLASTS);
    ASSERT_GT(seen, 0);
    EXPECT_NEAR(sumY / static_cast<float>(seen), top.y, 0.8f);
}

// -- Death and victory --------------------------------------------------------------------------

class DeathAndVictory : public LateBoss, public ::testing::WithParamInterface<Kind> {};

TEST_P(DeathAndVictory, TheLastPartStartsTheDeathSequenceAndItsEndWinsTheStage) {
    game::Boss* boss = SpawnOnPath(GetParam().path);
    ASSERT_NE(boss, nullptr);
    engine::Ref<game::Boss> alive(boss);
    play->LastWave = true;
    Seconds(GetParam().entrance + 0.5f);
    // Through the phases as a player would go: each kill lets the next reveal come.
    for (int round = 0; round < 40 && !boss->IsDead; ++round) {
        for (int id = 1; id < PartCount(*boss) && !boss->IsDead; ++id)
            if (boss->Part(id) && boss->Part(id)->gameObject()->activeInHierarchy()) Kill(*boss, id);
        Seconds(1.0f);
    }
    ASSERT_TRUE(boss->IsDying()) << "every part revealed in turn and destroyed";
    EXPECT_FALSE(boss->IsShoot);
    EXPECT_EQ(match().BossDestroy, 1);
    EXPECT_EQ(play->GameStatus, Status::PLAYING) << "no victory while the blasts go on";
    float seconds = 0;
    while (alive && seconds < 8.0f) {
        Frame();
        seconds += engine::Time::fixedDeltaTime;
        if (alive) {
            EXPECT_EQ(play->GameStatus, Status::PLAYING) << "won before the sequence ended";
        }
    }
    Frame();
    EXPECT_FALSE(alive) << "the boss leaves at the end of its sequence";
    EXPECT_GE(seconds, 3.4f);
    EXPECT_EQ(play->GameStatus, Status::WAIT) << "the victory sequence starts";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeathAndVictory, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
