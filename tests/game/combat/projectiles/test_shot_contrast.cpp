// How readable the enemy's shots are, measured on real frames: every background of the
// campaign is drawn by the software renderer at three moments of its scroll; each kind of
// enemy projectile is laid over it on a grid covering the field, the frame drawn again, and
// each shot's pixels found as those that changed. A shot reads when its core (its brightest
// fifth) or its rim (its darkest fifth) stands apart from the background it covers by the
// usual luminance contrast ratio; the figure of a kind is its worst shot over all frames.
// Every kind must keep 3:1 by default and in each colour-blind palette. The stronger outlines add a dark edge round
// each shot (measured with the brightest and darkest tenth, the shot being larger by its edge), and must keep them
// readable too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/ComfortLooks.h"
#include "game/app/ComfortSettings.h"
#include "game/combat/projectiles/ShotOutline.h"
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
        // The endless mode's cloud passes over a background change for a few seconds; it is no
        // ground a fight is read against.
        if (e.path().extension() == ".json" && e.path().stem() != "cloud")
            out.push_back("templates/backgrounds/" + e.path().stem().string());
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
        game::ComfortLooks::ApplyCurrent();
    }
    /// The frame's pixels, read only in the windows round the shots' places (the only ones the
    /// figure looks at): reading a whole frame pixel by pixel hundreds of times costs minutes.
    std::vector<Rgb> Grab() {
        std::vector<Rgb> frame(static_cast<size_t>(W) * H);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 5; ++col) {
                const int cx = 72 + 144 * col + (row % 2) * 36, cy = 90 + 150 * row;
                for (int y = std::max(0, cy - WINDOW); y < std::min(H, cy + WINDOW); ++y)
                    for (int x = std::max(0, cx - WINDOW); x < std::min(W, cx + WINDOW); ++x)
                        frame[static_cast<size_t>(y) * W + x] = At(x, y);
            }
        return frame;
    }

    /// The worst figure of each kind over every background and moment.
    std::map<std::string, double> Measure(const char* shotPrefix, size_t share) {
        std::map<std::string, double> worst;
        for (const std::string& background : Backgrounds()) {
            engine::GameObject* bg = engine::InstantiateTemplate(background);
            EXPECT_NE(bg, nullptr) << background;
            if (!bg) continue;
            for (int moment = 0; moment < 3; ++moment) {
                engine::Time::timeScale = 1.0f;
                engine().render().SetDrawing(false);  // the scroll runs on undrawn: only its end is looked at
                Seconds(moment == 0 ? 0.1f : 7.0f);   // a new stretch of the scroll
                engine().render().SetDrawing(true);
                engine::Time::timeScale = 0.0f;  // the scene holds still between the two frames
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
                        const double figure = FigureAt(bare, drawn, cx, cy, share);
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
    /// `share` is the part (1 / share) of the shot's pixels taken as its core and as its rim.
    static double FigureAt(const std::vector<Rgb>& bare, const std::vector<Rgb>& drawn, int cx, int cy, size_t share) {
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
        const size_t part = std::max<size_t>(1, shot.size() / share);
        double rim = 0.0, core = 0.0;
        for (size_t i = 0; i < part; ++i) {
            rim += shot[i];
            core += shot[shot.size() - 1 - i];
        }
        rim /= static_cast<double>(part);
        core /= static_cast<double>(part);
        return std::max(Contrast(core, under), Contrast(rim, under));
    }
};

TEST_F(ShotContrast, EveryEnemyShotStandsOutOnEveryBackground) {
    struct Row {
        const char* name;
        bool strongOutlines;
        game::ColourPalette palette;
        size_t share;
    };
    using P = game::ColourPalette;
    for (const Row& row : {Row{"default", false, P::STANDARD, 5}, Row{"strong outlines", true, P::STANDARD, 10},
                           Row{"red-weak colours", false, P::PROTAN, 5}, Row{"green-weak colours", false, P::DEUTAN, 5},
                           Row{"blue-weak colours", false, P::TRITAN, 5}}) {
        SCOPED_TRACE(row.name);
        game::ComfortSettings::Current().StrongOutlines = row.strongOutlines;
        game::ComfortSettings::Current().Palette = row.palette;
        game::ComfortLooks::ApplyCurrent();
        const std::string prefix = std::string("contrast_") + (row.strongOutlines ? "strong_" : "") +
                                   (row.palette == P::STANDARD ? "" : game::PaletteName(row.palette)) + "_";
        const std::map<std::string, double> worst = Measure(prefix.c_str(), row.share);
        ASSERT_EQ(worst.size(), ENEMY_SHOTS.size());
        for (const auto& [kind, figure] : worst) {
            std::printf("contrast (%s) %-16s %.2f:1\n", row.name, kind.c_str(), figure);
            EXPECT_GE(figure, 3.0) << kind;
        }
    }
}

TEST_F(ShotContrast, StrongOutlinesDrawADarkEdgeRoundEachShotAndNothingElse) {
    engine::Time::timeScale = 0.0f;
    // On a plain light ground, where a dark edge is what a shot needs.
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    auto* g = ground->AddComponent<engine::SpriteRenderer>();
    g->sprite = engine::Resources::Load<engine::Sprite>("art/effects/dot");
    ASSERT_NE(g->sprite, nullptr);
    g->color = {0.75f, 0.75f, 0.8f, 1.0f};
    g->sortingOrder = -1000;
    ground->transform()->SetLocalScale({200.0f, 200.0f, 1.0f});
    auto dark = [](Rgb c) { return c.sum() < 120; };
    for (const std::string& kind : ENEMY_SHOTS) {
        SCOPED_TRACE(kind);
        engine::GameObject* shot = engine::InstantiateTemplate("templates/projectiles/" + kind);
        ASSERT_NE(shot, nullptr);
        int darkPixels[2] = {0, 0};
        for (bool strong : {false, true}) {
            game::ComfortSettings::Current().StrongOutlines = strong;
            Frame();
            darkPixels[strong] = Count(360 - WINDOW, 640 - WINDOW, 2 * WINDOW, 2 * WINDOW, dark);
        }
        EXPECT_GT(darkPixels[1], darkPixels[0] + 15) << "a dark edge appears";
        game::ComfortSettings::Current().StrongOutlines = false;
        Frame();
        EXPECT_EQ(Count(360 - WINDOW, 640 - WINDOW, 2 * WINDOW, 2 * WINDOW, dark), darkPixels[0]) << "and goes";
        const auto* outline = shot->GetComponent<game::ShotOutline>();
        ASSERT_NE(outline, nullptr) << "every enemy shot can be outlined";
        EXPECT_EQ(outline->Silhouette()->gameObject()->GetComponentsInChildren<engine::Behaviour>(true).size(), 1u)
            << "only drawn: no collider, no behaviour";
        engine::Destroy(shot);
        Frame();
    }
}

}  // namespace
