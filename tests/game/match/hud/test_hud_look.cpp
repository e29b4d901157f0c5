// The HUD as a player sees it, drawn by the software renderer over the Play screen and
// written to PNG (hud_*.png in QUORVEX_SHOTS_DIR, else the test temporary folder): the
// plain field, low hit points, super mode, the boss warning, a quest banner sliding in,
// the revive countdown, the speech panel and the defeat banner. Each picture is checked
// where its element must show, and the middle of the field is checked to stay clear.
#include <gtest/gtest.h>

#include "HudTestSupport.h"
#include "engine/ui/Graphic.h"
#include "game/app/TextData.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/MatchQueries.h"
#include "game/match/ParallaxBackground.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Rgb;

class HudLook : public hud_test::GameFixture, protected test_support::ScreenProbe {
protected:
    void SetUp() override {
        engine().render().SetBackend(Backend());
        ASSERT_NE(root, nullptr);
        play = engine::InstantiateTemplate<game::PlayController>("templates/screens/play");
        ASSERT_NE(play, nullptr);
        play->InitData();
        auto* background = engine::InstantiateTemplate<game::ParallaxBackground>("templates/backgrounds/nebula",
                                                                                 play->Background.get());
        ASSERT_NE(background, nullptr);
        hud = static_cast<game::UIPlay*>(game::MatchQueries::Hud());
        ASSERT_NE(hud, nullptr);
        hud->SetBorderColor(background->BorderColor);
        Frames(60);
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
        hud->SetBoostNum(3);
        RealSeconds(0.8f);
    }
    // The HUD's own palette: thresholds tuned to its art, apart from the menus'.
    static bool Green(Rgb c) { return c.g > 180 && c.r < 120 && c.b < 160; }
    static bool Cyan(Rgb c) { return c.b > 200 && c.g > 180 && c.r < 140; }
    static bool Red(Rgb c) { return c.r > 200 && c.g < 90 && c.b < 110; }
    static bool Gold(Rgb c) { return c.r > 220 && c.g > 170 && c.b < 110; }
    static bool Violet(Rgb c) { return c.r > 140 && c.b > 200 && c.g < 130; }
    static bool White(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }

    static bool Light(Rgb c) { return c.r > 200 && c.g > 210 && c.b > 220; }
    static bool Crimson(Rgb c) { return c.r > 150 && c.g < 70 && c.b < 90; }

    game::PlayController* play = nullptr;
    game::UIPlay* hud = nullptr;
};

TEST_F(HudLook, APlainMatchShowsThePilotTheGaugeThePipsAndTheButtonsInTheCorners) {
    Shoot("hud_normal.png");
    EXPECT_GT(Count(116, 18, 220, 14, Green), 1500) << "a full gauge";
    EXPECT_GT(Count(112, 46, 110, 14, Cyan), 120) << "three power pips";
    EXPECT_LT(Count(224, 46, 100, 14, Cyan), 20) << "and three empty places";
    EXPECT_GT(Count(590, 1110, 124, 124, Cyan), 500) << "the skill button, bottom right";
    EXPECT_GT(Count(640, 8, 76, 76, White), 150) << "the pause button, top right";
}

TEST_F(HudLook, WhatStaysOnScreenLeavesTheMiddleOfTheFieldClear) {
    // Screen pixels from the bottom: the buttons live below 200, the bars, the gauge and
    // the quest banners above 880; the transient banners (boss, countdown, defeat) are
    // hidden in play.
    for (const engine::Graphic* g : hud->gameObject()->GetComponentsInChildren<engine::Graphic>(false)) {
        const engine::Rect r = g->screenRect();
        SCOPED_TRACE(g->gameObject()->name);
        EXPECT_TRUE(r.yMax() <= 200.0f || r.y >= 880.0f) << "from " << r.y << " to " << r.yMax();
    }
}

TEST_F(HudLook, LowHitPointsLeaveAShortGauge) {
    hud->SetHPPercent(18);
    RealSeconds(0.3f);
    Shoot("hud_low_hp.png");
    EXPECT_GT(Count(116, 18, 30, 14, Green), 150) << "the left end stays";
    EXPECT_LT(Count(170, 18, 160, 14, Green), 20) << "the rest is gone";
}

TEST_F(HudLook, SuperModeRunsItsTimerUnderThePips) {
    game::MainFighter* ship = game::MatchQueries::PlayerShip();
    ASSERT_NE(ship, nullptr);
    ship->SetAura(6.0f);
    hud->SetBoostNum(6);
    RealSeconds(1.5f);
    Shoot("hud_super.png");
    EXPECT_GT(Count(116, 66, 190, 8, Violet), 200) << "three quarters of the timer left";
    EXPECT_LT(Count(270, 66, 40, 8, Violet), 60) << "its end already run down";
    EXPECT_GT(Count(112, 46, 200, 14, Cyan), 300) << "six pips";
}

TEST_F(HudLook, TheBossWarningBlazesAcrossTheUpperField) {
    hud->ShowBossIncoming();
    RealSeconds(0.6f);
    Shoot("hud_boss_warning.png");
    EXPECT_GT(Count(0, 290, 720, 200, Red), 6000) << "stripes, signs and the pulsing word";
}

TEST_F(HudLook, AQuestBannerSlidesInFromTheLeft) {
    game::QuestInfo quest;
    quest.QuestType = game::QuestType::KILL_ENEMY;
    quest.Value = 250;
    quest.CurrentValue = 120;
    record().QuestInfos = {quest};
    hud->Open();
    RealSeconds(0.45f);
    Shoot("hud_quest_sliding.png");
    EXPECT_GT(Count(0, 150, 300, 74, Gold), 300) << "its gold rim, part-way in";
    RealSeconds(0.5f);
    Shoot("hud_quest.png");
    EXPECT_GT(Count(80, 190, 120, 10, Gold), 150) << "the progress bar, about half full";
}

TEST_F(HudLook, TheCountdownStandsInTheMiddleWhileFrozen) {
    play->GameStatus = game::PlayController::Game_Status::PAUSE;
    engine::Time::timeScale = 0.0f;
    hud->ShowCountDown();
    RealSeconds(1.3f);
    Shoot("hud_countdown.png");
    EXPECT_GT(Count(240, 440, 240, 240, Cyan), 1500) << "its ring";
    EXPECT_GT(Count(300, 480, 120, 160, White), 1500) << "the digit";
}

TEST_F(HudLook, TheSpeechPanelTalksUnderTheTopBar) {
    hud->ShowSpeech(game::TextData::GUIDE2, true, false, true);
    RealSeconds(3.0f);
    Shoot("hud_speech.png");
    EXPECT_GT(Count(240, 120, 420, 120, Light), 600) << "the typed line";
    EXPECT_GT(Count(20, 100, 680, 236, Cyan), 2000) << "the panel's rim and the portrait's ring";
}

TEST_F(HudLook, TheDefeatBannerSpansTheField) {
    hud->ShowDefeat();
    RealSeconds(0.4f);
    Shoot("hud_defeat.png");
    EXPECT_GT(Count(0, 440, 720, 160, Crimson), 20000);
    EXPECT_GT(Count(120, 460, 480, 120, White), 3000) << "the word";
}

}  // namespace
