// How readable the enemy's shots are, measured on real frames: every background of the
// campaign is drawn by the software renderer at three moments of its scroll; each kind of
// enemy projectile is laid over it on a grid covering the field, the frame drawn again, and
// each shot's pixels found as those that changed. A shot reads when its core (its brightest
// fifth) or its rim (its darkest fifth) stands apart from the background it covers by the
// usual luminance contrast ratio; the figure of a kind is its worst shot over all frames.
// Every kind must keep 3:1 by default and with the stronger outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/app/ComfortSettings.h"
#include "support/GameEngineFixture.h"
#include "support/PlayingMatch.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Rgb;

constexpr int W = 720, H = 1280;
constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr int WINDOW = 56;  // half the side of the square searched round each shot, pixels

/// The enemy's projectile kinds, by template.
const std::vector<std::string> ENEMY_SHOTS = {
    "enemy_round_s", "enemy_round_m", "enemy_round_l", "enemy_needle", "enemy_missile",   "enemy_seeker",
    "enemy_sin",     "enemy_big",     "enemy_return",  "bomb_rocket",  "enemy_fuse_bomb",
};

double Linear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

/// The background templates every stage chooses from.
std::vector<std::string> Backgrounds() {
    std::vector<std::string> out;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(QUORVEX_ASSETS_DIR) + "/templates/backgrounds"))
        if (e.path().extension() == ".json") out.push_back("templates/backgrounds/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class ShotContrast : public test_support::GameEngineFixture, protected test_support::ScreenProbe {
protected:
    void SetUp() override {
        engine().render().SetBackend(Backend());
        test_support::MakeMainCamera();
    }
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        game::ComfortSettings::Current() = {};
    }
    std::vector<Rgb> Grab() {
        std::vector<Rgb> frame(static_cast<size_t>(W) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) frame[static_cast<size_t>(y) * W + x] = At(x, y);
        return frame;
    }

    /// The worst figure of each kind over every background and moment.
    std::map<std::string, double> Measure(const char* shotPrefix) {
        std::map<std::string, double> worst;
        for (const std::string& background : Backgrounds()) {
            engine::GameObject* bg = engine::InstantiateTemplate(background);
            EXPECT_NE(bg, nullptr) << background;
            if (!bg) continue;
            for (int moment = 0; moment < 3; ++moment) {
                engine::Time::timeScale = 1.0f;
                Seconds(moment == 0 ? 0.1f : 7.0f);  // a new stretch of the scroll
                engine::Time::timeScale = 0.0f;      // the scene holds still between the two frames
                Frame();
                const std::vector<Rgb> bare = Grab();
                for (const std::string& kind : ENEMY_SHOTS) {
                    std::vector<engine::GameObject*> shots;
                    std::vector<std::pair<int, int>> centres;
                    for (int row = 0; row < 8; ++row)
                        for (int col = 0; col < 5; ++col) {
                            const int px = 72 + 144 * col + (row % 2) * 36, py = 90 + 150 * row;
                            engine::GameObject* s = engine::InstantiateTemplate("templates/projectiles/" + kind);
                            if (!s) continue;
                            s->transform()->SetPosition(
                                {(px - W / 2) / PIXELS_PER_UNIT, (H / 2 - py) / PIXELS_PER_UNIT, 0.0f});
                            shots.push_back(s);
                            centres.push_back({px, py});
                        }
                    EXPECT_FALSE(shots.empty()) << kind;
                    Frame();
                    if (moment == 1 && background == Backgrounds().front())
                        Shoot((std::string(shotPrefix) + kind + ".png").c_str());
                    const std::vector<Rgb> drawn = Grab();
                    for (auto [cx, cy] : centres) {
                        const double figure = FigureAt(bare, drawn, cx, cy);
                        auto [it, fresh] = worst.emplace(kind, figure);
                        if (!fresh) it->second = std::min(it->second, figure);
                    }
                    for (engine::GameObject* s : shots) engine::Destroy(s);
                    Frame();
                }
            }
            engine::Destroy(bg);
            Frame();
        }
        return worst;
    }

    /// The contrast of the shot round (cx, cy): core or rim against the background under it.
    static double FigureAt(const std::vector<Rgb>& bare, const std::vector<Rgb>& drawn, int cx, int cy) {
        std::vector<double> shot;
        double under = 0.0;
        for (int y = std::max(0, cy - WINDOW); y < std::min(H, cy + WINDOW); ++y)
            for (int x = std::max(0, cx - WINDOW); x < std::min(W, cx + WINDOW); ++x) {
                const Rgb a = bare[static_cast<size_t>(y) * W + x], b = drawn[static_cast<size_t>(y) * W + x];
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) continue;
                shot.push_back(Luminance(b));
                under += Luminance(a);
            }
        if (shot.size() < 12) return 0.0;  // hardly drawn at all: unreadable
        under /= static_cast<double>(shot.size());
        std::sort(shot.begin(), shot.end());
        const size_t fifth = std::max<size_t>(1, shot.size() / 5);
        double rim = 0.0, core = 0.0;
        for (size_t i = 0; i < fifth; ++i) {
            rim += shot[i];
            core += shot[shot.size() - 1 - i];
        }
        rim /= static_cast<double>(fifth);
        core /= static_cast<double>(fifth);
        return std::max(Contrast(core, under), Contrast(rim, under));
    }
};

TEST_F(ShotContrast, EveryEnemyShotStandsOutOnEveryBackground) {
    struct Row {
        const char* name;
        bool strongOutlines;
    };
    for (const Row& row : {Row{"default", false}, Row{"strong outlines", true}}) {
        SCOPED_TRACE(row.name);
        game::ComfortSettings::Current().StrongOutlines = row.strongOutlines;
        const std::map<std::string, double> worst = Measure(row.strongOutlines ? "contrast_strong_" : "contrast_");
        ASSERT_EQ(worst.size(), ENEMY_SHOTS.size());
        for (const auto& [kind, figure] : worst) {
            std::printf("contrast (%s) %-16s %.2f:1\n", row.name, kind.c_str(), figure);
            EXPECT_GE(figure, 3.0) << kind;
        }
    }
}

}  // namespace
