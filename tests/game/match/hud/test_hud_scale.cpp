// The in-play HUD at each size of the comfort settings (1, 1.25, 1.5): drawn over the Play
// screen by the software renderer (hud_scale_*.png), its buttons, gauge and counters grow
// about their corners, everything stays on the screen and every button is still pressed by
// its name, as the interface dump lists it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "HudTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/ComfortSettings.h"
#include "game/match/ParallaxBackground.h"
#include "game/match/hud/UIHPBar.h"
#include "support/ScreenProbe.h"

namespace {

using Status = game::PlayController::Game_Status;
using test_support::Rgb;

class HudScaleLook : public hud_test::GameFixture, protected test_support::ScreenProbe {
protected:
    void SetUp() override {
        engine().render().SetBackend(Backend());
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override { game::ComfortSettings::Current() = {}; }

    /// The Play screen with its HUD at `scale`, started and settled.
    void Show(float scale) {
        game::ComfortSettings::Current().HudScale = scale;
        play = engine::InstantiateTemplate<game::PlayController>("templates/screens/play");
        ASSERT_NE(play, nullptr);
        play->InitData();
        ASSERT_NE(engine::InstantiateTemplate<game::ParallaxBackground>("templates/backgrounds/nebula",
                                                                        play->Background.get()),
                  nullptr);
        hud = static_cast<game::UIPlay*>(game::MatchQueries::Hud());
        ASSERT_NE(hud, nullptr);
        Frames(30);
        play->GameStatus = Status::PLAYING;
        // Both booster buttons on, so that every button of a match is there to be pressed.
        hud->ButtonBoosterShield->gameObject()->SetActive(true);
        hud->ButtonBoosterClear->gameObject()->SetActive(true);
        hud->SetBoostNum(3);
        // And the endless kill counter, which sits between the top corners.
        hud->TextEnermyKill->transform()->parent()->gameObject()->SetActive(true);
        RealSeconds(0.8f);
    }
    void Close() {
        engine::Destroy(play->gameObject());
        Frames(2);
    }
    static bool Green(Rgb c) { return c.g > 180 && c.r < 120 && c.b < 160; }

    game::PlayController* play = nullptr;
    game::UIPlay* hud = nullptr;
};

TEST_F(HudScaleLook, TheHudGrowsAboutItsCornersStaysOnScreenAndItsButtonsPressByName) {
    const char* BUTTONS[] = {"Hud/Pause", "Hud/Skill", "Hud/Shield", "Hud/Clear"};
    std::map<std::string, engine::Rect> plain;
    int plainGauge = 0;
    for (float scale : game::ComfortSettings::HUD_SCALES) {
        SCOPED_TRACE(scale);
        Show(scale);
        if (HasFatalFailure()) return;
        char shot[32];
        std::snprintf(shot, sizeof shot, "hud_scale_%g.png", static_cast<double>(scale));
        Shoot(shot);
        const engine::UiSnapshot ui = Ui();
        for (const engine::UiElement& e : ui.elements) {
            if (e.path.rfind("Hud/", 0) != 0) continue;
            EXPECT_GE(e.rect.x, -0.5f) << e.path << " on screen";
            EXPECT_GE(e.rect.y, -0.5f) << e.path;
            EXPECT_LE(e.rect.x + e.rect.width, 720.5f) << e.path;
            EXPECT_LE(e.rect.y + e.rect.height, 1280.5f) << e.path;
        }
        for (const char* path : BUTTONS) {
            const engine::UiElement* e = ui.FindPath(path);
            ASSERT_NE(e, nullptr) << path;
            EXPECT_TRUE(e->interactable) << path;
            if (scale == 1.0f) {
                plain[path] = e->rect;
                continue;
            }
            // Grown by the scale, and so is its margin from the nearest screen edge.
            const engine::Rect& was = plain[path];
            EXPECT_NEAR(e->rect.width, was.width * scale, 1.5f) << path;
            auto margin = [](const engine::Rect& r) {
                return std::min({r.x, 720.0f - r.x - r.width, 1280.0f - r.y - r.height, r.y});
            };
            EXPECT_NEAR(margin(e->rect), margin(was) * scale, 1.5f) << path;
        }
        // Nothing covers another: the buttons, the kill counter and the gauge.
        std::vector<std::pair<std::string, engine::Rect>> parts;
        for (const engine::UiElement& e : ui.elements)
            if (e.path.rfind("Hud/", 0) == 0) parts.push_back({e.path, e.rect});
        const engine::Rect hp = dynamic_cast<const engine::RectTransform*>(hud->UIHPBar->transform())->screenRect();
        parts.push_back({"gauge", {hp.x, 1280.0f - hp.y - hp.height, hp.width, hp.height}});
        for (size_t a = 0; a < parts.size(); ++a)
            for (size_t b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(parts[a].second.Overlaps(parts[b].second)) << parts[a].first << " / " << parts[b].first;
        EXPECT_NE(ui.FindPath("Hud/Kills/Count"), nullptr) << "the kill counter is shown";

        // The gauge is drawn larger by the square of the scale.
        const int gauge = Count(0, 0, 720, 140, Green);
        if (scale == 1.0f) plainGauge = gauge;
        EXPECT_NEAR(static_cast<double>(gauge) / plainGauge, scale * scale, 0.2 * scale * scale);

        // Pressed by name, the pause button still pauses the match.
        hud_test::CountingResults results;
        game::MatchQueries::InstallResults(&results);
        EXPECT_TRUE(Click("Hud/Pause"));
        Frames(2);
        EXPECT_EQ(results.pauses, 1);
        EXPECT_EQ(play->GameStatus, Status::PAUSE);
        game::MatchQueries::InstallResults(nullptr);
        engine::Time::timeScale = 1.0f;
        Close();
    }
}

}  // namespace
