// The colour-blind palettes, checked on real frames: a busy fight — the Play screen and its
// HUD over a stage background, the enemy's shot kinds, the player's shots, the four pickups
// that matter (power-up, repair, super, coin), the bomb markers and the boss warning — is
// drawn by the software renderer in each palette (palette_*.png), and the frame is seen
// through the matching vision (tests/support/ColourVision.h: Machado et al. 2009 at full
// severity). Each object's pixels are found as those that change when its kind is hidden.
//
// What is measured, and the bars:
// - an enemy shot against the ground it covers: its core or its rim (brightest or darkest
//   fifth) keeps a luminance contrast of SHOT_CONTRAST, the bar of the shot contrast test;
// - the enemy's shots against the player's: every pair of kinds apart by DISTINCT_KINDS in
//   CIEDE2000, each kind by the mean colour of its coloured parts (white cores and dark
//   rims, alike on every object, left out);
// - the pickup kinds from each other, pairwise, the same way;
// - the warnings against the ground: core or rim by SHOT_CONTRAST.
// DISTINCT_KINDS = 12: a ΔE00 near 2 is barely noticed side by side; small objects seen for
// an instant at the edge of the eye need several times that to be told apart by colour
// alone. The standard art falls well short of it for each vision: the coin against the
// repair (about 5 for red-weak, 8 for green-weak players), the enemy's magenta shots
// against the player's (6 to 13), the power-up against the repair (about 8 for blue-weak
// players); the palettes keep every pair above 17.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "game/app/ComfortLooks.h"
#include "game/app/ComfortSettings.h"
#include "game/match/MatchQueries.h"
#include "game/match/ParallaxBackground.h"
#include "game/match/PlayController.h"
#include "game/match/hud/BossIncoming.h"
#include "game/match/hud/UIPlay.h"
#include "support/ColourVision.h"
#include "support/GameEngineFixture.h"
#include "support/ScreenProbe.h"

namespace {

using game::ColourPalette;
using test_support::Rgb;
using test_support::Vision;

constexpr int W = 720, H = 1280;
constexpr int HALF = 60;  // half the side of the square looked at round each object, pixels
constexpr double SHOT_CONTRAST = 3.0;
constexpr double DISTINCT_KINDS = 12.0;

enum class Kind { ENEMY_SHOT, PLAYER_SHOT, PICKUP, WARNING };

/// An object of the fight: its template, its kind and the centre of its square (pixels).
struct Placed {
    std::string name;
    Kind kind;
    int x, y;
    engine::Ref<engine::GameObject> object;
};

test_support::Linear Sim(Rgb c, Vision v) { return test_support::Simulate(c.r, c.g, c.b, v); }

Vision VisionOf(ColourPalette p) {
    switch (p) {
        case ColourPalette::PROTAN:
            return Vision::PROTANOPIA;
        case ColourPalette::DEUTAN:
            return Vision::DEUTERANOPIA;
        case ColourPalette::TRITAN:
            return Vision::TRITANOPIA;
        default:
            return Vision::NORMAL;
    }
}

/// The figures of one frame under one vision.
struct Figures {
    std::map<std::string, double> shotContrast;  // enemy shot → worst core/rim contrast
    double shotsApart = 1e9;                     // least ΔE00 between an enemy and a player shot kind
    std::string closestShots;
    double pickupsApart = 1e9;  // least ΔE00 between two pickup kinds
    std::string closestPickups;
    std::map<std::string, double> warningContrast;
};

class PaletteLook : public test_support::GameEngineFixture, protected test_support::ScreenProbe {
protected:
    PaletteLook() { record().IsFirstTimeOpen = false; }
    void SetUp() override {
        engine().render().SetBackend(Backend());
        ASSERT_NE(engine::InstantiateTemplate("templates/app/game_controller"), nullptr);
        play = engine::InstantiateTemplate<game::PlayController>("templates/screens/play");
        ASSERT_NE(play, nullptr);
        play->InitData();
    }
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        game::ComfortSettings::Current() = {};
        game::ComfortLooks::ApplyCurrent();
    }

    /// The fight over `background`: every object placed and started, the scene then frozen.
    void Stage(const std::string& background) {
        auto* bg = engine::InstantiateTemplate<game::ParallaxBackground>("templates/backgrounds/" + background,
                                                                         play->Background.get());
        ASSERT_NE(bg, nullptr);
        if (auto* hud = static_cast<game::UIPlay*>(game::MatchQueries::Hud())) hud->SetBorderColor(bg->BorderColor);
        const std::vector<std::pair<std::string, Kind>> cast = {
            {"projectiles/enemy_round_s", Kind::ENEMY_SHOT},
            {"projectiles/enemy_round_m", Kind::ENEMY_SHOT},
            {"projectiles/enemy_round_l", Kind::ENEMY_SHOT},
            {"projectiles/enemy_needle", Kind::ENEMY_SHOT},
            {"projectiles/enemy_sin", Kind::ENEMY_SHOT},
            {"projectiles/enemy_big", Kind::ENEMY_SHOT},
            {"projectiles/enemy_return", Kind::ENEMY_SHOT},
            {"projectiles/enemy_missile", Kind::ENEMY_SHOT},
            {"projectiles/bomb_rocket", Kind::ENEMY_SHOT},
            {"projectiles/enemy_fuse_bomb", Kind::ENEMY_SHOT},
            {"projectiles/bullet", Kind::PLAYER_SHOT},
            {"projectiles/bullet_huge", Kind::PLAYER_SHOT},
            {"projectiles/missile", Kind::PLAYER_SHOT},
            {"pickups/coin", Kind::PICKUP},
            {"pickups/power_up", Kind::PICKUP},
            {"pickups/regen_item", Kind::PICKUP},
            {"pickups/aura_item", Kind::PICKUP},
        };
        // Five to a row, clear of the HUD bars, the bomb markers, the boss warning and the ship.
        const int rows[] = {180, 560, 700, 840};
        for (size_t i = 0; i < cast.size(); ++i) {
            const int x = 72 + 144 * static_cast<int>(i % 5), y = rows[i / 5];
            engine::GameObject* o = engine::InstantiateTemplate("templates/" + cast[i].first);
            ASSERT_NE(o, nullptr) << cast[i].first;
            o->transform()->SetPosition({(x - W / 2) / 100.0f, (H / 2 - y) / 100.0f, 0.0f});
            placed.push_back({cast[i].first, cast[i].second, x, y, engine::Ref<engine::GameObject>(o)});
        }
        for (size_t i = 0; i < play->Warnings.size(); ++i) {
            engine::GameObject* w = play->Warnings[i].get();
            ASSERT_NE(w, nullptr);
            w->SetActive(true);
            const engine::Vector3 at = w->transform()->position();
            placed.push_back({"bomb marker " + std::to_string(i), Kind::WARNING, static_cast<int>(W / 2 + at.x * 100),
                              static_cast<int>(H / 2 - at.y * 100), engine::Ref<engine::GameObject>(w)});
        }
        auto* hud = static_cast<game::UIPlay*>(game::MatchQueries::Hud());
        ASSERT_NE(hud, nullptr);
        game::BossIncoming* warning = hud->BossIncoming.get();
        ASSERT_NE(warning, nullptr);
        warning->Show();
        Seconds(0.5f);  // everything starts, the boss warning fades in
        engine::Time::timeScale = 0.0f;
        for (const engine::Graphic* g : warning->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
            if (g->gameObject()->name.rfind("Sign", 0) != 0) continue;
            const engine::Rect r = g->screenRect();
            // Each sign against the warning's band, which stays.
            placed.push_back({"boss warning " + g->gameObject()->name, Kind::WARNING,
                              static_cast<int>(r.x + r.width / 2), static_cast<int>(H - (r.y + r.height / 2)),
                              engine::Ref<engine::GameObject>(g->gameObject())});
        }
    }

    /// The squares round every object, read from the last frame.
    std::vector<std::vector<Rgb>> Grab() {
        std::vector<std::vector<Rgb>> out;
        for (const Placed& p : placed) {
            std::vector<Rgb> square;
            square.reserve(4 * HALF * HALF);
            for (int y = p.y - HALF; y < p.y + HALF; ++y)
                for (int x = p.x - HALF; x < p.x + HALF; ++x)
                    square.push_back(x >= 0 && y >= 0 && x < W && y < H ? At(x, y) : Rgb{0, 0, 0});
            out.push_back(std::move(square));
        }
        return out;
    }

    /// The fight drawn whole, and drawn with each kind hidden: per object, its square with
    /// it and the same square without it.
    struct Frames2 {
        std::vector<std::vector<Rgb>> with, without;
    };
    Frames2 Draw(const char* shot) {
        Frame();
        if (shot) Shoot(shot);
        Frames2 f{Grab(), {}};
        f.without.resize(placed.size());
        for (Kind kind : {Kind::ENEMY_SHOT, Kind::PLAYER_SHOT, Kind::PICKUP, Kind::WARNING}) {
            for (Placed& p : placed)
                if (p.kind == kind && p.object) p.object->SetActive(false);
            Frame();
            std::vector<std::vector<Rgb>> hidden = Grab();
            for (size_t i = 0; i < placed.size(); ++i)
                if (placed[i].kind == kind) f.without[i] = std::move(hidden[i]);
            for (Placed& p : placed)
                if (p.kind == kind && p.object) p.object->SetActive(true);
        }
        return f;
    }

    /// The worst of core and rim against the ground, as the shot contrast test measures it.
    static double CoreOrRim(const std::vector<Rgb>& with, const std::vector<Rgb>& without, Vision v) {
        std::vector<double> object;
        double under = 0.0;
        for (size_t i = 0; i < with.size(); ++i) {
            const Rgb a = without[i], b = with[i];
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) continue;
            object.push_back(test_support::Luminance(Sim(b, v)));
            under += test_support::Luminance(Sim(a, v));
        }
        if (object.size() < 12) return 0.0;
        under /= static_cast<double>(object.size());
        std::sort(object.begin(), object.end());
        const size_t part = std::max<size_t>(1, object.size() / 5);
        double rim = 0.0, core = 0.0;
        for (size_t i = 0; i < part; ++i) {
            rim += object[i];
            core += object[object.size() - 1 - i];
        }
        return std::max(test_support::ContrastRatio(core / part, under),
                        test_support::ContrastRatio(rim / part, under));
    }

    /// The mean colour of an object's own pixels (averaged as light, then to CIELAB).
    static test_support::Lab MeanColour(const std::vector<Rgb>& with, const std::vector<Rgb>& without, Vision v) {
        test_support::Linear sum;
        int n = 0;
        for (size_t i = 0; i < with.size(); ++i) {
            const Rgb a = without[i], b = with[i];
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) continue;
            // Its coloured parts: white cores and dark rims are alike on every object.
            if (std::max({b.r, b.g, b.b}) - std::min({b.r, b.g, b.b}) < 64) continue;
            const test_support::Linear s = Sim(b, v);
            sum.r += s.r, sum.g += s.g, sum.b += s.b;
            ++n;
        }
        if (n == 0) return {};
        return test_support::ToLab({sum.r / n, sum.g / n, sum.b / n});
    }

    Figures Measure(const Frames2& f, Vision v) const {
        Figures out;
        std::vector<std::pair<std::string, test_support::Lab>> enemy, player, pickups;
        for (size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            switch (p.kind) {
                case Kind::ENEMY_SHOT:
                    out.shotContrast[p.name] = CoreOrRim(f.with[i], f.without[i], v);
                    enemy.push_back({p.name, MeanColour(f.with[i], f.without[i], v)});
                    break;
                case Kind::PLAYER_SHOT:
                    player.push_back({p.name, MeanColour(f.with[i], f.without[i], v)});
                    break;
                case Kind::PICKUP:
                    pickups.push_back({p.name, MeanColour(f.with[i], f.without[i], v)});
                    break;
                case Kind::WARNING:
                    out.warningContrast[p.name] = CoreOrRim(f.with[i], f.without[i], v);
                    break;
            }
        }
        for (const auto& [e, ec] : enemy)
            for (const auto& [s, sc] : player) {
                const double d = test_support::DeltaE2000(ec, sc);
                if (d < out.shotsApart) out.shotsApart = d, out.closestShots = e + " / " + s;
            }
        for (size_t a = 0; a < pickups.size(); ++a)
            for (size_t b = a + 1; b < pickups.size(); ++b) {
                const double d = test_support::DeltaE2000(pickups[a].second, pickups[b].second);
                if (d < out.pickupsApart)
                    out.pickupsApart = d, out.closestPickups = pickups[a].first + " / " + pickups[b].first;
            }
        return out;
    }

    static double Worst(const std::map<std::string, double>& m, std::string* which) {
        double worst = 1e9;
        for (const auto& [k, v] : m)
            if (v < worst) worst = v, *which = k;
        return worst;
    }

    static void Print(const char* palette, Vision v, const std::string& ground, const Figures& f) {
        std::string shot, warning;
        const double s = Worst(f.shotContrast, &shot), w = Worst(f.warningContrast, &warning);
        std::printf(
            "palette %-10s seen with %-12s on %-8s: shot/ground %.2f:1 (%s), enemy/player shots dE %.1f (%s), "
            "pickups dE %.1f (%s), warning/ground %.2f:1 (%s)\n",
            palette, test_support::VisionName(v), ground.c_str(), s, shot.c_str(), f.shotsApart, f.closestShots.c_str(),
            f.pickupsApart, f.closestPickups.c_str(), w, warning.c_str());
    }

    static bool Passes(const Figures& f) {
        for (const auto& [k, v] : f.shotContrast)
            if (v < SHOT_CONTRAST) return false;
        for (const auto& [k, v] : f.warningContrast)
            if (v < SHOT_CONTRAST) return false;
        return f.shotsApart >= DISTINCT_KINDS && f.pickupsApart >= DISTINCT_KINDS;
    }
    static void ExpectPasses(const Figures& f) {
        for (const auto& [k, v] : f.shotContrast) EXPECT_GE(v, SHOT_CONTRAST) << k << " against the ground";
        EXPECT_GE(f.shotsApart, DISTINCT_KINDS) << f.closestShots;
        EXPECT_GE(f.pickupsApart, DISTINCT_KINDS) << f.closestPickups;
        for (const auto& [k, v] : f.warningContrast) EXPECT_GE(v, SHOT_CONTRAST) << k << " against the ground";
    }

    game::PlayController* play = nullptr;
    std::vector<Placed> placed;
};

TEST(ColourVision, TheDifferenceAndTheSimulationMatchPublishedFigures) {
    // CIEDE2000 test pairs of Sharma, Wu and Dalal (2005), with their published differences.
    struct Pair {
        test_support::Lab a, b;
        double dE;
    };
    for (const Pair& p : {Pair{{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
                          Pair{{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
                          Pair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                          Pair{{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}})
        EXPECT_NEAR(test_support::DeltaE2000(p.a, p.b), p.dE, 1e-3);
    // Each dichromat keeps white white and loses the axis it lacks: red and green meet for
    // the red- and green-weak, blue and green for the blue-weak, never for normal vision.
    auto apart = [](Rgb x, Rgb y, Vision v) {
        return test_support::DeltaE2000(test_support::ToLab(Sim(x, v)), test_support::ToLab(Sim(y, v)));
    };
    const test_support::Linear white = Sim({255, 255, 255}, Vision::DEUTERANOPIA);
    EXPECT_NEAR(white.r + white.g + white.b, 3.0, 0.02);
    EXPECT_LT(apart({200, 60, 40}, {110, 110, 30}, Vision::DEUTERANOPIA), 8.0);
    EXPECT_GT(apart({200, 60, 40}, {110, 110, 30}, Vision::NORMAL), 25.0);
    EXPECT_LT(apart({0, 170, 200}, {40, 180, 110}, Vision::TRITANOPIA), 10.0);
}

TEST_F(PaletteLook, EachPaletteKeepsTheFightReadableForItsVisionWhereTheStandardOneDoesNot) {
    std::map<ColourPalette, bool> standardFailed;
    for (const std::string ground : {"nebula", "crimson", "verdant"}) {
        SCOPED_TRACE(ground);
        placed.clear();
        Stage(ground);
        if (HasFatalFailure()) return;
        game::ComfortSettings::Current() = {};
        game::ComfortLooks::ApplyCurrent();
        const Frames2 standard = Draw(("palette_standard_" + ground + ".png").c_str());
        Print("STANDARD", Vision::NORMAL, ground, Measure(standard, Vision::NORMAL));
        ExpectPasses(Measure(standard, Vision::NORMAL));
        for (ColourPalette palette : {ColourPalette::PROTAN, ColourPalette::DEUTAN, ColourPalette::TRITAN}) {
            SCOPED_TRACE(game::PaletteName(palette));
            const Vision vision = VisionOf(palette);
            const Figures before = Measure(standard, vision);
            Print("STANDARD", vision, ground, before);
            game::ComfortSettings::Current().Palette = palette;
            game::ComfortLooks::ApplyCurrent();
            const std::string name = std::string("palette_") + game::PaletteName(palette) + "_" + ground + ".png";
            const Figures after = Measure(Draw(name.c_str()), vision);
            Print(game::PaletteName(palette), vision, ground, after);
            ExpectPasses(after);
            standardFailed[palette] = standardFailed[palette] || !Passes(before);
        }
        for (Placed& p : placed)
            if (p.kind != Kind::WARNING && p.object) engine::Destroy(p.object.get());
        engine::Time::timeScale = 1.0f;
        for (engine::Transform* child : play->Background->transform()->children()) engine::Destroy(child->gameObject());
        Frame();
    }
}

TEST_F(PaletteLook, APaletteRecoloursItsArtAndTheStandardOneGivesItBack) {
    // Every recoloured sprite loads, takes a look of its own size in a palette and draws as
    // authored again in the standard palette; a palette changes a coloured pixel's hue only.
    for (ColourPalette palette : {ColourPalette::PROTAN, ColourPalette::DEUTAN, ColourPalette::TRITAN}) {
        game::ComfortSettings s;
        s.Palette = palette;
        game::ComfortLooks::Apply(s);
        for (const auto& e : game::ComfortLooks::RecolouredArt()) {
            SCOPED_TRACE(e.Path);
            const engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(e.Path);
            ASSERT_NE(sprite, nullptr);
            const game::HueShift shift = game::ComfortLooks::Shift(palette, e.Role);
            if (shift.From == shift.To && shift.Squeeze == 1.0f) {
                EXPECT_EQ(sprite->drawnAs, nullptr) << "drawn as authored where the palette moves nothing";
                continue;
            }
            ASSERT_NE(sprite->drawnAs, nullptr);
            EXPECT_EQ(sprite->Drawn().rect.width, sprite->rect.width);
            EXPECT_EQ(sprite->Drawn().nativeSize().y, sprite->nativeSize().y);
        }
    }
    game::ComfortLooks::Apply({});
    for (const auto& e : game::ComfortLooks::RecolouredArt())
        EXPECT_EQ(engine::Resources::Load<engine::Sprite>(e.Path)->drawnAs, nullptr) << e.Path;

    struct Row {
        game::HueShift shift;
        float hue, want;
    };
    for (const Row& r :
         {Row{{345, 10, 0.4f}, 312, 356.8f}, Row{{345, 10, 0.4f}, 26, 26.4f}, Row{{345, 10, 0.4f}, 0, 16.0f},
          Row{{183, 230, 1}, 183, 230}, Row{{183, 230, 1}, 350, 37}, Row{{20, 50, 0.5f}, 40, 60}})
        EXPECT_NEAR(r.shift.Apply(r.hue), r.want, 0.01f) << r.hue;

    // A colour beside the art (the boss warning's words) follows its role's move.
    const engine::Color red = engine::Color::FromHex(0xff3b3b);
    EXPECT_EQ(game::ComfortLooks::Recolour(red, ColourPalette::STANDARD, game::ArtRole::WARNING), red);
    const engine::Color amber = game::ComfortLooks::Recolour(red, ColourPalette::DEUTAN, game::ArtRole::WARNING);
    EXPECT_FLOAT_EQ(amber.r, 1.0f);
    EXPECT_GT(amber.g, 0.6f) << "red words turn amber";
    EXPECT_NEAR(amber.b, red.b, 0.01f);
}

}  // namespace
