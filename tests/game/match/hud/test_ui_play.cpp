// The in-play HUD against a bare match: what it installs, its buttons by match state,
// the revive countdown, the boss warning, the quest banners, the kill counter and the
// defeat banner.
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/TemplateController.h"
#include "game/combat/player/PlayerHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/hud/BossIncoming.h"
#include "game/match/hud/QuestInGame.h"
#include "game/record/QuestInfo.h"
#include "game/rules/QuestRules.h"

namespace {

using Status = game::PlayController::Game_Status;
using hud_test::HudFixture;

bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }

engine::RectTransform* RectOf(engine::Component* c) { return dynamic_cast<engine::RectTransform*>(c->transform()); }

TEST_F(HudFixture, InstallsItselfForTheMatchAndTheShipWhileItLives) {
    ASSERT_NE(MakeHud(), nullptr);
    EXPECT_EQ(game::MatchQueries::Hud(), static_cast<game::MatchHud*>(hud));
    EXPECT_EQ(game::MatchQueries::PlayerHud(), static_cast<game::PlayerHud*>(hud));
    engine::Destroy(hud->gameObject());
    Frame();
    EXPECT_EQ(game::MatchQueries::Hud(), nullptr);
    EXPECT_EQ(game::MatchQueries::PlayerHud(), nullptr);
}

TEST_F(HudFixture, ThePauseButtonPausesOnlyWhilePlaying) {
    hud_test::CountingResults results;
    game::MatchQueries::InstallResults(&results);
    ASSERT_NE(MakeHud(), nullptr);
    ASSERT_TRUE(Shown(hud->ButtonPause));
    struct Case {
        Status before;
        bool pauses;
    };
    for (const Case& c : {Case{Status::WAIT, false}, Case{Status::GAMEOVER, false}, Case{Status::PAUSE, false},
                          Case{Status::PLAYING, true}}) {
        SCOPED_TRACE(static_cast<int>(c.before));
        results.pauses = 0;
        play->GameStatus = c.before;
        engine::Time::timeScale = 1.0f;
        Tap(RectOf(hud->ButtonPause.get()));
        EXPECT_EQ(results.pauses, c.pauses ? 1 : 0);
        EXPECT_EQ(play->GameStatus, c.pauses ? Status::PAUSE : c.before);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, c.pauses ? 0.0f : 1.0f);
    }
}

TEST_F(HudFixture, TheBoosterButtonsShowExactlyForTheBoostersTakenAndGoWhenUsed) {
    struct Case {
        bool shield, clear;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.shield) + std::to_string(c.clear));
        data().ListBoosters[static_cast<size_t>(game::BoosterType::SHIELD)] = c.shield;
        data().ListBoosters[static_cast<size_t>(game::BoosterType::CLEAR_ENEMY)] = c.clear;
        ASSERT_NE(MakeHud(), nullptr);
        EXPECT_EQ(Shown(hud->ButtonBoosterShield), c.shield);
        EXPECT_EQ(Shown(hud->ButtonBoosterClear), c.clear);
        if (c.clear) {
            play->GameStatus = Status::WAIT;
            hud->PressClear();
            EXPECT_TRUE(Shown(hud->ButtonBoosterClear)) << "kept for a moment when it can be used";
            play->GameStatus = Status::PLAYING;
            Tap(RectOf(hud->ButtonBoosterClear.get()));
            EXPECT_FALSE(Shown(hud->ButtonBoosterClear));
            EXPECT_FLOAT_EQ(engine::Time::timeScale, game::UIPlay::CLEAR_TIME_SCALE);
            engine::Time::timeScale = 1.0f;
        }
        if (c.shield) {
            Tap(RectOf(hud->ButtonBoosterShield.get()));
            EXPECT_FALSE(Shown(hud->ButtonBoosterShield));
        }
        engine::Destroy(hud->gameObject());
        Frame();
    }
}

TEST_F(HudFixture, TheSkillButtonShowsItsCoresPictureButNotForThePassiveCore) {
    ASSERT_NE(MakeHud(), nullptr);
    ASSERT_EQ(hud->BuffSprites.size(), 4u);
    for (int id : {1, 3, 0, 2}) {
        SCOPED_TRACE(id);
        hud->SetBuffType(id);
        EXPECT_EQ(Shown(hud->ButtonActivePowercore), id != game::UIPlay::PASSIVE_CORE);
        EXPECT_EQ(hud->ImageBuff->sprite, hud->BuffSprites[static_cast<size_t>(id)]);
    }
    hud->SetSkillCooldownTime(0.6f);
    EXPECT_FLOAT_EQ(hud->_cooldownP, 0.6f);
    EXPECT_FLOAT_EQ(hud->ImageReload->fillAmount, 0.6f);
    hud->SetSkillCooldownTime(0.0f);
    EXPECT_FLOAT_EQ(hud->ImageReload->fillAmount, 0.0f);
    hud->HideSkillButton();
    EXPECT_FALSE(Shown(hud->ButtonActivePowercore));
}

TEST_F(HudFixture, TheTutorialStageHasNoPauseNoSkillAndNoBossBannerButTheWarningSound) {
    record().IsFirstTimeOpen = true;
    ASSERT_NE(MakeHud(), nullptr);
    EXPECT_FALSE(Shown(hud->ButtonPause));
    EXPECT_FALSE(Shown(hud->ButtonActivePowercore));
    hud->SetBuffType(0);
    EXPECT_FALSE(Shown(hud->ButtonActivePowercore)) << "a core equipped on the tutorial stage keeps it hidden";

    hud->ShowBossIncoming();
    Frame();
    EXPECT_EQ(audio.CountPlays(game::AUDIO::BOSS_WARNING), 1);
    EXPECT_FALSE(hud->BossIncoming->gameObject()->activeSelf());
}

TEST_F(HudFixture, TheBossWarningShowsForTwoAndAHalfSecondsOfGameTimeThenFades) {
    ASSERT_NE(MakeHud(), nullptr);
    game::BossIncoming* banner = hud->BossIncoming.get();
    ASSERT_NE(banner, nullptr);
    ASSERT_FALSE(banner->gameObject()->activeSelf());
    hud->ShowBossIncoming();
    EXPECT_EQ(audio.CountPlays(game::AUDIO::BOSS_WARNING), 1);
    RealSeconds(0.35f);
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_NEAR(banner->CanvasGroup->alpha, 1.0f, 1e-3f);
    RealSeconds(2.2f);
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    RealSeconds(0.4f);
    EXPECT_FALSE(banner->gameObject()->activeSelf()) << "hidden once the fade-out is over";
}

TEST_F(HudFixture, TheReviveCountdownRunsWhileFrozenAndEndsPlayingInSlowMotion) {
    ASSERT_NE(MakeHud(), nullptr);
    engine::Text* digit = hud->TextCountDown.get();
    ASSERT_NE(digit, nullptr);
    engine::GameObject* panel = digit->transform()->parent()->gameObject();
    play->GameStatus = Status::PAUSE;
    engine::Time::timeScale = 0.0f;

    play->Resume(true);  // the revive's way in: through the HUD
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(digit->text, "3");
    RealSeconds(1.0f);
    EXPECT_EQ(digit->text, "2");
    EXPECT_EQ(play->GameStatus, Status::PAUSE);
    RealSeconds(1.0f);
    EXPECT_EQ(digit->text, "1");
    EXPECT_EQ(audio.CountPlays(game::AUDIO::REVIVE), 0);
    RealSeconds(1.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, game::PlayController::TIME_SCALE_SLOW);
    EXPECT_EQ(audio.CountPlays(game::AUDIO::REVIVE), 1);
}

TEST_F(HudFixture, ACountdownStartedAgainRestartsFromThreeAndResumesOnce) {
    ASSERT_NE(MakeHud(), nullptr);
    play->GameStatus = Status::PAUSE;
    engine::Time::timeScale = 0.0f;
    hud->ShowCountDown();
    RealSeconds(2.0f);
    hud->ShowCountDown();
    EXPECT_EQ(hud->TextCountDown->text, "3");
    RealSeconds(2.5f);
    EXPECT_EQ(play->GameStatus, Status::PAUSE) << "the first countdown no longer runs";
    RealSeconds(0.6f);
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    EXPECT_EQ(audio.CountPlays(game::AUDIO::REVIVE), 1);
}

TEST_F(HudFixture, TheDefeatBannerPopsInWhileFrozen) {
    ASSERT_NE(MakeHud(), nullptr);
    engine::GameObject* banner = hud->Defeat.get();
    ASSERT_NE(banner, nullptr);
    ASSERT_FALSE(banner->activeSelf());
    engine::Time::timeScale = 0.0f;
    hud->ShowDefeat();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_FLOAT_EQ(banner->transform()->localScale().x, 0.0f);
    RealSeconds(0.35f);
    EXPECT_NEAR(banner->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(HudFixture, TheKillCounterShowsInEndlessModeOnly) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless);
        data().MatchData.IsEndless = endless;
        data().MatchData.EnemyDestroy = 0;
        ASSERT_NE(MakeHud(), nullptr);
        engine::Text* count = hud->TextEnermyKill.get();
        EXPECT_EQ(count->transform()->parent()->gameObject()->activeSelf(), endless);
        data().MatchData.EnemyDestroy = 12;
        Frame();
        EXPECT_EQ(count->text, "12");
        data().MatchData.EnemyDestroy = 130;
        Frame();
        EXPECT_EQ(count->text, "130");
        engine::Destroy(hud->gameObject());
        Frame();
    }
}

TEST_F(HudFixture, BothBarsTakeTheBorderColour) {
    ASSERT_NE(MakeHud(), nullptr);
    const engine::Color colour = engine::Color::FromHex(0x04060f);
    hud->SetBorderColor(colour);
    EXPECT_EQ(hud->ImageTop->color, colour);
    EXPECT_EQ(hud->ImageBot->color, colour);
}

TEST_F(HudFixture, TheAvatarIsThePilotOfTheShip) {
    ASSERT_NE(MakeHud(), nullptr);
    const game::TemplateController* registry = game::GameController::TemplateController.get();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->SpriteAvatar.size(), 6u) << "one pilot per main ship";
    for (int id : {4, 0, 5}) {
        hud->UpdateAvatar(id);
        EXPECT_EQ(hud->ImageAvtar->sprite, registry->SpriteAvatar[static_cast<size_t>(id)]);
    }
    const engine::Sprite* before = hud->ImageAvtar->sprite;
    hud->UpdateAvatar(17);
    EXPECT_EQ(hud->ImageAvtar->sprite, before) << "an unknown ship keeps the picture";
}

// -- The quest banners ------------------------------------------------------------------------

class QuestBanners : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Today: an in-play quest under way, one that is not shown in play, one done.
        record().QuestInfos = {Quest(game::QuestType::KILL_ENEMY, 3, 250), Quest(game::QuestType::WATCH_ADS, 0, 1),
                               Quest(game::QuestType::WIN_GAME, 5, 5, game::QuestStatus::DONE)};
        ASSERT_NE(MakeHud(), nullptr);
        ASSERT_EQ(hud->QuestInGames.size(), 3u);
        for (const auto& b : hud->QuestInGames) banners.push_back(b);
    }
    static game::QuestInfo Quest(game::QuestType type, int current, int target, int status = 0) {
        game::QuestInfo q;
        q.QuestType = type;
        q.CurrentValue = current;
        q.Value = target;
        q.Status = status;
        return q;
    }
    std::vector<bool> Alive() const {
        std::vector<bool> out;
        for (const auto& b : banners) out.push_back(b.IsAlive());
        return out;
    }
    std::vector<engine::Ref<game::QuestInGame>> banners;
};

TEST_F(QuestBanners, OnlyAnInPlayQuestNotDoneGetsItsBannerAndNoneInEndlessMode) {
    struct Case {
        const char* name;
        bool endless;
        std::vector<bool> alive;
    };
    for (const Case& c :
         {Case{"campaign", false, {true, false, false}}, Case{"endless", true, {false, false, false}}}) {
        SCOPED_TRACE(c.name);
        if (c.endless) {
            engine::Destroy(hud->gameObject());
            Frame();
            data().MatchData.IsEndless = true;
            ASSERT_NE(MakeHud(), nullptr);
            banners.assign(hud->QuestInGames.begin(), hud->QuestInGames.end());
        }
        hud->Open();
        Frame();
        EXPECT_EQ(Alive(), c.alive);
    }
}

TEST_F(QuestBanners, ABannerShowsItsQuestSlidesInOnRealTimeAndGoes) {
    engine::Time::timeScale = 0.1f;  // the finger is off the field: the banner still moves on time
    game::QuestInGame* first = banners[0].get();
    engine::RectTransform* rect = RectOf(first);
    const float authoredX = rect->anchoredPosition.x;
    ASSERT_LT(authoredX, 0.0f) << "waits off the left edge";
    hud->Open();

    const game::QuestInfo& quest = record().QuestInfos[0];
    EXPECT_EQ(first->TextProgress->text, "3/250");
    EXPECT_EQ(first->TextContent->text, game::QuestRules::GetDes(quest));
    EXPECT_NEAR(first->ImageProgress->rect().width, first->WProgress * 3.0f / 250.0f, 1e-3f);
    EXPECT_EQ(first->ImageIcon->sprite,
              game::GameController::TemplateController->QuestSprites[static_cast<size_t>(game::QuestType::KILL_ENEMY)]);

    RealSeconds(0.15f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, authoredX) << "its delay of 0.2 s";
    RealSeconds(0.5f);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 1e-3f);
    RealSeconds(2.9f);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 1e-3f) << "held";
    RealSeconds(0.5f);
    EXPECT_FALSE(banners[0].IsAlive()) << "gone after sliding back";
}

TEST_F(QuestBanners, TheProgressBarStaysWithinItsWidth) {
    struct Case {
        int current, target;
        float share;
    };
    game::QuestInGame* banner = banners[0].get();
    for (const Case& c : {Case{0, 10, 0.0f}, Case{5, 10, 0.5f}, Case{14, 10, 1.0f}, Case{3, 0, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.target));
        banner->Open(Quest(game::QuestType::KILL_ENEMY, c.current, c.target), 0.0f);
        EXPECT_NEAR(banner->ImageProgress->rect().width, banner->WProgress * c.share, 1e-3f);
    }
}

TEST_F(QuestBanners, FewerQuestsThanBannersLeaveNoEmptyBanner) {
    engine::Destroy(hud->gameObject());
    Frame();
    record().QuestInfos = {Quest(game::QuestType::DESTROY_BOSS, 0, 1)};
    ASSERT_NE(MakeHud(), nullptr);
    banners.assign(hud->QuestInGames.begin(), hud->QuestInGames.end());
    hud->Open();
    Frame();
    EXPECT_EQ(Alive(), (std::vector<bool>{true, false, false}));
}

}  // namespace
