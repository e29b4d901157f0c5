// The mini-bosses and a meteor shower as a player sees them, drawn by the software
// renderer on the Play screen over the deep-field background and written to PNG
// (miniboss1.png … miniboss4.png, meteor_shower.png, meteor_shower_slant.png and
// screen_clearer.png in QUORVEX_SHOTS_DIR, else the test temporary folder): each
// mini-boss mid-fight, its entrance over and its guns firing; both showers' rows coming
// down over the field; the screen clearer's wave on its way out. Each picture is checked where the
// thing drawn should be.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/bosses/Boss.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/hazards/ClearEnemy.h"
#include "game/match/hazards/Meteorite.h"
#include "game/match/hazards/MeteoriteGroup.h"
#include "game/match/waves/MeteorWave.h"
#include "support/GameEngineFixture.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Rgb;

class MiniBossLook : public test_support::GameEngineFixture, protected test_support::ScreenProbe {
protected:
    MiniBossLook() {
        record().IsFirstTimeOpen = false;
        record().TutorialInfo.FirstPowerUp = record().TutorialInfo.FirstDamaged = record().TutorialInfo.FirstPart =
            false;
        engine::Random::InitState(5);
    }

    /// The Play screen with the rig over the deep field, playing.
    game::PlayController* Show() {
        engine().render().SetBackend(Backend(720, 1280));
        EXPECT_NE(engine::InstantiateTemplate("templates/app/game_controller"), nullptr);
        auto* play = engine::InstantiateTemplate<game::PlayController>("templates/screens/play");
        EXPECT_NE(play, nullptr);
        if (!play) return nullptr;
        play->InitData();
        EXPECT_NE(engine::InstantiateTemplate("templates/backgrounds/deepfield", play->Background.get()), nullptr);
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
        Frames(30);
        return play;
    }
    /// Shots of the enemies' side in flight.
    static int EnemyShots() {
        int n = 0;
        for (const game::Bullet* b : engine::FindObjectsOfType<game::Bullet>())
            n += !b->IsDestroy && b->Side() == game::IngameType::MAIN_FIGHTER ? 1 : 0;
        return n;
    }
    /// The warm reds and oranges of the mini-bosses' hulls and guns, which the deep field lacks.
    static bool Warm(Rgb c) { return c.r > 110 && c.r > c.g + 45 && c.r > c.b + 25; }
};

struct LookCase {
    const char* name;
    int level;
    int shown;  // parts out by now (MiniBoss2's hatches wait for its turrets)
};

class MiniBossesMidFight : public MiniBossLook, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MiniBossesMidFight, StandInTheUpperFieldWithTheirGunsOutAndFiring) {
    game::PlayController* play = Show();
    ASSERT_NE(play, nullptr);
    const std::string name = GetParam().name;
    auto* boss = engine::InstantiateTemplate<game::Boss>("templates/bosses/" + name);
    ASSERT_NE(boss, nullptr);
    boss->transform()->SetPosition({0, 3.2f, 0});
    boss->SetLevel(GetParam().level);
    play->ListEnemy.push_back(boss);
    // Past every entrance, and a volley or two in the air; the ship is out of harm's way.
    if (game::MainFighter* ship = game::MatchQueries::PlayerShip()) ship->IsImmortal = true;
    Seconds(4.5f);
    Shoot((name + ".png").c_str());
    EXPECT_TRUE(boss->IsShoot);
    EXPECT_FALSE(boss->IsDying());
    for (int i = 1; i <= GetParam().shown; ++i) {
        const game::MainPart* part = boss->MainParts[static_cast<size_t>(i)].get();
        ASSERT_NE(part, nullptr) << i;
        EXPECT_TRUE(part->gameObject()->activeInHierarchy()) << "part " << i << " is out";
    }
    EXPECT_GT(EnemyShots(), 0) << "it is firing";
    // The boss stands around y = 3.2 units: 320 pixels above the middle of the view.
    EXPECT_GT(Count(160, 120, 400, 360, Warm), 2500) << "its hull and guns are drawn there";
    EXPECT_LT(Count(0, 900, 720, 380, Warm), 2500) << "and not below, where only its shots and the ship are";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MiniBossesMidFight,
                         ::testing::Values(LookCase{"miniboss1", 2, 4}, LookCase{"miniboss2", 2, 4},
                                           LookCase{"miniboss3", 2, 3}, LookCase{"miniboss4", 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class Showers : public MiniBossLook, public ::testing::WithParamInterface<const char*> {};

TEST_P(Showers, ComeDownOverTheField) {
    game::PlayController* play = Show();
    ASSERT_NE(play, nullptr);
    const std::string name = GetParam();
    auto* go = engine::InstantiateTemplate("templates/hazards/" + name, play->GoLevel.get());
    ASSERT_NE(go, nullptr);
    auto* wave = dynamic_cast<game::MeteorWave*>(go->GetComponent<game::IngameObject>());
    ASSERT_NE(wave, nullptr);
    wave->SetWave(1, static_cast<int>(game::MateoriteGroupType::MIX), 3, false);
    wave->SpawnMeteorite();
    if (game::MainFighter* ship = game::MatchQueries::PlayerShip()) ship->IsImmortal = true;
    Seconds(1.6f);
    Shoot((name + ".png").c_str());
    int falling = 0;
    for (const game::Meteorite* m : engine::FindObjectsOfType<game::Meteorite>()) falling += m->IsDead ? 0 : 1;
    EXPECT_GT(falling, 10);
    // The rocks' grey-browns over the blue field, in the upper half where the first rows are.
    const auto rock = [](Rgb c) { return c.r > 60 && c.r < 200 && c.r >= c.b && c.g >= c.b - 10 && c.r - c.b < 60; };
    EXPECT_GT(Count(0, 0, 720, 640, rock), 4000) << "rows of rocks on screen";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Showers, ::testing::Values("meteor_shower", "meteor_shower_slant"));

TEST_F(MiniBossLook, TheScreenClearerSweepsOutFromTheShip) {
    game::PlayController* play = Show();
    ASSERT_NE(play, nullptr);
    game::Player* player = game::MatchQueries::Player();
    ASSERT_NE(player, nullptr);
    player->ActiveClearEnemy();
    engine::Time::timeScale = 1.0f;
    Seconds(game::ClearEnemy::GROW_TIME * 0.35f);
    Shoot("screen_clearer.png");
    // The wave's bright rim, well away from the ship by now, and its clear middle.
    const auto rim = [](Rgb c) { return c.b > 200 && c.g > 200 && c.r > 120; };
    EXPECT_GT(Count(0, 0, 720, 700, rim), 800) << "the rim above the ship";
    EXPECT_LT(Count(300, 860, 120, 80, rim), 9600) << "the middle is see-through";
}

}  // namespace
