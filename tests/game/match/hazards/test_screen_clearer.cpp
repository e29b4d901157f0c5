// The screen clearer on its real template (templates/ships/effects/clear_enemy), fired as
// the game fires it — the clear booster's button on the HUD and the revive — over a
// crowded screen: small fighters, sturdier kinds, enemy shots, the player's own shots and
// meteors, counted before and after. Also what it spares, and that the rig the game
// builds names it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HazardTestSupport.h"
#include "engine/assets/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/combat/MainPart.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/hazards/ClearEnemy.h"
#include "game/match/hud/UIPlay.h"

namespace {

using engine::Vector3;
using game::CharacterType;
using Status = game::PlayController::Game_Status;

/// A HUD that only notes the revive countdown (the countdown's end is the test's to call).
class CountdownHud : public game::MatchHud, public engine::Object {
public:
    CountdownHud() { game::MatchQueries::InstallHud(this); }
    ~CountdownHud() override { game::MatchQueries::InstallHud(nullptr); }
    CountdownHud(const CountdownHud&) = delete;
    CountdownHud& operator=(const CountdownHud&) = delete;
    void Open() override {}
    void ShowDefeat() override {}
    void SetBorderColor(engine::Color) override {}
    void ShowBossIncoming() override {}
    void ShowCountDown() override { ++countdowns; }
    void HideSkillButton() override {}
    void ShowSpeech(std::string_view, bool, bool, bool) override {}
    void HideSpeech() override {}
    bool IsSpeechVisible() const override { return false; }
    int countdowns = 0;
};

/// What is on screen, by what the clearer should do with it.
struct Census {
    int small = 0, sturdy = 0, enemyShots = 0, playerShots = 0, rocks = 0;
    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
    return os << "{small " << c.small << ", sturdy " << c.sturdy << ", enemy shots " << c.enemyShots
              << ", player shots " << c.playerShots << ", rocks " << c.rocks << "}";
}

class ScreenClearer : public hazard_test::Meteors {
protected:
    void SetUp() override {
        Meteors::SetUp();
        player->ClearEnemyTemplate = Template("templates/ships/effects/clear_enemy");
        enemyGun = Gun(game::IngameType::MAIN_FIGHTER);
        playerGun = Gun(game::IngameType::ENEMY);
    }

    /// A weapon part whose shots stand still where they are put, hurting `side`.
    static game::MainPart* Gun(game::IngameType side) {
        auto* part = engine::GameObject::Create("Gun")->AddComponent<game::MainPart>();
        part->PartInfo.EnemyTarget = side;
        part->PartInfo.Damage = 5;
        return part;
    }
    game::Bullet* Shot(game::MainPart* gun, Vector3 at) {
        engine::GameObject* go =
            game::VornPool::Spawn(Template("templates/projectiles/enemy_round_s"), at, engine::Quaternion::identity);
        auto* shot = go->GetComponent<game::Bullet>();
        shot->SetInfo(gun);
        shot->BulletSpeed = 0;
        return shot;
    }
    game::Enemy* Fighter(Vector3 at, CharacterType kind) {
        auto* enemy = engine::InstantiateTemplate<game::Enemy>("templates/hazardtest/fighter");
        enemy->transform()->SetPosition(at);
        enemy->CharacterInfo.CharacterType = kind;
        enemy->SetLevel(0);
        play->ListEnemy.push_back(enemy);
        return enemy;
    }

    /// A crowded screen, away from the ship so that nothing rams it: a column of small
    /// fighters, one of each sturdier kind, a column of enemy shots, the player's shots
    /// on the left (clear of the fighters) and meteors above.
    void Crowd() {
        for (float y : {0.0f, 1.2f, 2.4f, 3.6f}) Fighter({0.5f, y, 0}, CharacterType::ENEMY_SMALL);
        float x = -1.5f;
        for (CharacterType kind : {CharacterType::ENEMY_MEDIUM, CharacterType::ENEMY_PLANE_MEDIUM,
                                   CharacterType::ENEMY_TOWER, CharacterType::ENEMY_BOSS})
            Fighter({x += 0.9f, 4.5f, 0}, kind);
        for (float y : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) Shot(enemyGun, {2.5f, y, 0});
        for (float y : {-2.0f, -1.0f, 0.0f}) Shot(playerGun, {-2.6f, y, 0});
        for (float x2 : {-1.5f, 1.5f}) Rock({x2, 3.0f, 0});
        Frame();
    }
    Census Count() {
        Census c;
        for (const auto& entry : play->ListEnemy) {
            const game::Character* e = entry.get();
            if (!e || e->IsDead) continue;
            (e->CharacterInfo.CharacterType == CharacterType::ENEMY_SMALL ? c.small : c.sturdy)++;
        }
        for (const game::Bullet* b : engine::FindObjectsOfType<game::Bullet>()) {
            if (b->IsDestroy || !b->gameObject()->activeInHierarchy()) continue;
            (b->Side() == game::IngameType::MAIN_FIGHTER ? c.enemyShots : c.playerShots)++;
        }
        c.rocks = static_cast<int>(Falling().size());
        return c;
    }
    int Clearers() { return static_cast<int>(engine::FindObjectsOfType<game::ClearEnemy>().size()); }

    /// What the screen holds after a clear: only the sturdy kinds and the player's shots.
    static constexpr Census CROWD{4, 4, 5, 3, 2};
    static constexpr Census CLEARED{0, 4, 0, 3, 0};

    game::MainPart* enemyGun = nullptr;
    game::MainPart* playerGun = nullptr;
};

TEST_F(ScreenClearer, TheBoosterButtonSweepsSmallFightersEnemyShotsAndMeteorsOffTheScreen) {
    game::DataManager::Instance().ListBoosters[static_cast<size_t>(game::BoosterType::CLEAR_ENEMY)] = true;
    auto* hud = engine::InstantiateTemplate<game::UIPlay>("templates/hud/ui_play");
    ASSERT_NE(hud, nullptr);
    Frame();
    Crowd();
    ASSERT_EQ(Count(), CROWD);
    const float coins = match().AllCoin;

    hud->PressClear();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, game::UIPlay::CLEAR_TIME_SCALE);
    EXPECT_FALSE(hud->ButtonBoosterClear->gameObject()->activeSelf()) << "used once";
    ASSERT_EQ(Clearers(), 1);
    // At the booster's slow motion the ring takes GROW_TIME / CLEAR_TIME_SCALE to cover the screen.
    Seconds(game::ClearEnemy::GROW_TIME / game::UIPlay::CLEAR_TIME_SCALE + 0.2f);
    EXPECT_EQ(Count(), CLEARED);
    EXPECT_EQ(match().EnemyDestroy, 4) << "each small fighter counts as a kill";
    EXPECT_FLOAT_EQ(match().AllCoin, coins) << "the meteors it clears give nothing";
    Seconds(game::ClearEnemy::FADE_TIME / game::UIPlay::CLEAR_TIME_SCALE + 0.1f);
    EXPECT_EQ(Clearers(), 0) << "the ring fades and goes";
    engine::Destroy(hud->gameObject());
}

TEST_F(ScreenClearer, EveryReviveClearsTheScreenOnceTheMatchPlaysAgain) {
    CountdownHud countdown;
    Crowd();
    ASSERT_EQ(Count(), CROWD);
    // One fighter so close to the ship that the ring covers it from the first frame.
    const engine::Ref<game::Enemy> close(Fighter({0.9f, -3.5f, 0}, CharacterType::ENEMY_SMALL));
    // The ship was lost and the offer is open: the match is frozen.
    play->NumSecondChance = 1;
    ship->IsDead = true;
    play->GameStatus = Status::PAUSE;
    engine::Time::timeScale = 0.0f;

    play->SecondChance();
    EXPECT_EQ(countdown.countdowns, 1);
    ASSERT_EQ(Clearers(), 1);
    Seconds(2.0f);  // the countdown: nothing moves, nothing is cleared
    Census frozen = CROWD;
    frozen.small += 1;  // the close one too: no kill while the match is frozen
    EXPECT_EQ(Count(), frozen);

    play->Resume(false);             // the countdown's end
    engine::Time::timeScale = 1.0f;  // the finger on the screen
    Seconds(game::ClearEnemy::GROW_TIME + 0.1f);
    EXPECT_EQ(Count(), CLEARED);
    EXPECT_TRUE(!close || close->IsDead) << "what the ring covered while frozen is cleared as soon as play resumes";
    EXPECT_EQ(match().EnemyDestroy, 5);
    EXPECT_FALSE(ship->IsDead);
}

TEST_F(ScreenClearer, AReviveWithoutAHudResumesAtOnceAndStillClears) {
    Crowd();
    play->NumSecondChance = 1;
    ship->IsDead = true;
    play->GameStatus = Status::PAUSE;
    play->SecondChance();
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    // At the resting slow motion, one second of game time.
    Seconds(game::ClearEnemy::GROW_TIME / game::PlayController::TIME_SCALE_SLOW + 0.2f);
    EXPECT_EQ(Count(), CLEARED);
}

TEST_F(ScreenClearer, TheClearerSparesBossPartsAndWhatIsOffScreen) {
    // A small fighter above the screen cannot be hurt; a boss part is never the clearer's.
    game::Enemy* above = Fighter({0, 7, 0}, CharacterType::ENEMY_SMALL);
    auto* part = engine::GameObject::Create("Part");
    part->tag = "EnemyMainPart";
    part->layer = game::GameLayers::ENEMY;
    part->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    part->transform()->SetPosition({1, 1, 0});
    auto* piece = part->AddComponent<game::MainPart>();
    piece->PartInfo.Hp = 100;
    piece->Reset();
    const float partHp = piece->CurrentHearth;
    player->ActiveClearEnemy();
    engine::Time::timeScale = 1.0f;
    Seconds(game::ClearEnemy::GROW_TIME + 0.2f);
    EXPECT_FALSE(above->IsDead);
    EXPECT_FLOAT_EQ(piece->CurrentHearth, partHp);
    EXPECT_EQ(match().EnemyDestroy, 0);
}

TEST_F(ScreenClearer, TheRigTheGameBuildsNamesTheClearer) {
    const engine::GameObject* rig = Template("templates/ships/player");
    ASSERT_NE(rig, nullptr);
    const auto* owner = rig->GetComponent<game::Player>();
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(owner->ClearEnemyTemplate) << "without it the booster and the revive clear nothing";
    const auto* clearer = owner->ClearEnemyTemplate->GetComponent<game::ClearEnemy>();
    ASSERT_NE(clearer, nullptr);
    EXPECT_TRUE(clearer->SpriteView);
    EXPECT_EQ(owner->ClearEnemyTemplate->layer, game::GameLayers::PLAYER_BULLET)
        << "meets enemies, their shots, meteors";
    // Grown, it reaches the far corners of the view from the ship's lowest place.
    const auto* circle = owner->ClearEnemyTemplate->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_GT(circle->radius * game::ClearEnemy::GROW_SCALE, std::hypot(7.2f, 12.8f));
}

}  // namespace
