// A look at the enemies and the path library: every enemy template drawn in a grid by
// the software renderer, and every path's preview curve on its own small screen, each
// written to PNG (QUORVEX_SHOTS_DIR, else the test's temporary folder) and printed so a
// person can look, and checked where it matters: every enemy shows its hull in its
// cell, every preview draws its curve in its colour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EnemyTestSupport.h"
#include "engine/assets/AssetCheck.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/enemies/Enemy.h"
#include "game/match/paths/WaveLine.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Rgb;

class Look : public enemy_test::EnemyFixture {
protected:
    void SetUp() override {
        engineRef().render().SetBackend(probe.Backend());
        EnemyFixture::SetUp();
        // Only what is looked at: no ship in the picture.
        player->gameObject()->SetActive(false);
    }
    /// Pixels of the rectangle at (x0, y0), `w` × `h`, that `pred` accepts.
    int Count(int x0, int y0, int w, int h, const std::function<bool(Rgb)>& pred) {
        return probe.Count(x0, y0, w, h, pred);
    }
    /// The screen pixel (origin top left) of a world point, 100 px per unit.
    static std::pair<int, int> Pixel(float x, float y) {
        return {static_cast<int>(360 + x * 100), static_cast<int>(640 - y * 100)};
    }
    test_support::ScreenProbe probe;
};

TEST_F(Look, EveryEnemyShowsItsHull) {
    std::vector<std::string> files;
    for (const std::string& path : engine::ListTemplates(*engine::Resources::Current(), "templates/enemies"))
        if (path.find("/effects/") == std::string::npos) files.push_back(path);
    ASSERT_GE(files.size(), 10u);
    // A grid of 4 × 4 cells of 1.8 × 2.6 units over the view.
    std::vector<std::pair<float, float>> centres;
    for (size_t i = 0; i < files.size(); ++i) {
        const float x = -2.7f + 1.8f * static_cast<float>(i % 4);
        const float y = 4.6f - 2.9f * static_cast<float>(i / 4);
        auto* enemy = engine::InstantiateTemplate<game::Enemy>(files[i]);
        ASSERT_NE(enemy, nullptr) << files[i];
        enemy->transform()->SetPosition({x, y, 0});
        centres.emplace_back(x, y);
    }
    Frames(3);
    probe.Shoot("enemy_roster.png");
    for (size_t i = 0; i < files.size(); ++i) {
        const auto [px, py] = Pixel(centres[i].first, centres[i].second);
        // The enemies' hull metal and red markings, around the cell's centre.
        const int hull = Count(px - 40, py - 40, 80, 80, [](Rgb c) { return c.r > 60 && c.r > c.g + 30 && c.r > c.b; });
        EXPECT_GT(hull, 250) << files[i];
    }
}

TEST_F(Look, EveryPathPreviewDrawsItsCurve) {
    const std::vector<std::string> files = engine::ListTemplates(*engine::Resources::Current(), "paths");
    ASSERT_GE(files.size(), 20u);
    // The whole library on one screen, each curve drawn by its own path object.
    std::vector<std::pair<std::string, std::vector<engine::Vector3>>> curves;
    for (const std::string& path : files) {
        engine::GameObject* go = engine::InstantiateTemplate(path);
        ASSERT_NE(go, nullptr) << path;
        auto* line = go->AddComponent<engine::LineRenderer>();
        line->startWidth = line->endWidth = 0.05f;
        auto* wave = go->GetComponent<game::WaveLine>();
        curves.emplace_back(path, wave->DrawPath(wave->ControlPoints()));
        EXPECT_EQ(line->positionCount(), static_cast<int>(curves.back().second.size())) << path;
    }
    Frame();
    probe.Shoot("path_library.png");
    for (const auto& [path, drawn] : curves) {
        // Yellow along the curve wherever it crosses the screen.
        int onScreen = 0, lit = 0;
        for (const engine::Vector3& p : drawn) {
            const auto [px, py] = Pixel(p.x, p.y);
            if (px < 3 || px > 716 || py < 3 || py > 1276) continue;
            ++onScreen;
            lit += Count(px - 2, py - 2, 5, 5, [](Rgb c) { return c.r > 200 && c.g > 180 && c.b < 120; }) > 0 ? 1 : 0;
        }
        EXPECT_GT(onScreen, 5) << path;
        EXPECT_GE(lit, onScreen * 9 / 10) << path;
    }
}

}  // namespace
