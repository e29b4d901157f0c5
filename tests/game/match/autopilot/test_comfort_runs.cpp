// The comfort options change only what is drawn: the same match — a boss fight, whose hits
// and death shake and flash the screen, and the opening of stage 1 — played by the pilot
// with the same seed ends in the same state (kills, time, damage, coins and the rest of the
// result line, and where the ship ended) whatever the shake, flash, motion, HUD size,
// palette, outline and hit-area settings, one by one and all at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/app/ComfortSettings.h"
#include "game/match/autopilot/BalanceRun.h"

namespace {

using game::ColourPalette;
using game::ComfortSettings;
using game::EffectLevel;

struct Variant {
    const char* name;
    EffectLevel shake, flash;
    bool reducedMotion;
    float hudScale;
    ColourPalette palette;
    bool strongOutlines, showHitArea;
};

class ComfortRuns : public ::testing::TestWithParam<Variant> {
protected:
    void TearDown() override { ComfortSettings::Current() = {}; }
};

/// The result line and the ship's last place, as one text.
std::string End(const game::BalanceCase& run, const ComfortSettings& settings) {
    ComfortSettings::Current() = settings;
    const game::MatchReport report = game::PlayBalanceCase(run);
    char ship[64];
    std::snprintf(ship, sizeof ship, " ship at %.6f, %.6f", static_cast<double>(report.ShipX),
                  static_cast<double>(report.ShipY));
    return report.ToJsonLine() + ship;
}

TEST_P(ComfortRuns, EndInTheSameStateAsWithTheDefaults) {
    const Variant& v = GetParam();
    ComfortSettings chosen;
    chosen.Shake = v.shake;
    chosen.Flash = v.flash;
    chosen.ReducedMotion = v.reducedMotion;
    chosen.HudScale = v.hudScale;
    chosen.Palette = v.palette;
    chosen.StrongOutlines = v.strongOutlines;
    chosen.ShowHitArea = v.showHitArea;

    game::BalanceCase boss;
    boss.Boss = "boss1";
    boss.Seed = 5;
    boss.MaxTime = 400.0f;
    game::BalanceCase opening;
    opening.Stage = 0;
    opening.Seed = 2;
    opening.WaveLimit = 6;
    opening.MaxTime = 120.0f;
    for (const game::BalanceCase& run : {boss, opening}) {
        const std::string usual = End(run, {});
        EXPECT_EQ(End(run, chosen), usual) << v.name;
        EXPECT_NE(usual.find("\"result\":\"victory\""), std::string::npos) << usual;
    }
}

constexpr EffectLevel ON = EffectLevel::ON, REDUCED = EffectLevel::REDUCED, OFF = EffectLevel::OFF;
constexpr ColourPalette STANDARD = ColourPalette::STANDARD;

INSTANTIATE_TEST_SUITE_P(
    Table, ComfortRuns,
    ::testing::Values(Variant{"shake off", OFF, ON, false, 1.0f, STANDARD, false, false},
                      Variant{"shake reduced", REDUCED, ON, false, 1.0f, STANDARD, false, false},
                      Variant{"flashes off", ON, OFF, false, 1.0f, STANDARD, false, false},
                      Variant{"flashes reduced and shake reduced", REDUCED, REDUCED, false, 1.0f, STANDARD, false,
                              false},
                      Variant{"less motion", ON, ON, true, 1.0f, STANDARD, false, false},
                      Variant{"hud at 1.5", ON, ON, false, 1.5f, STANDARD, false, false},
                      Variant{"red-weak colours", ON, ON, false, 1.0f, ColourPalette::PROTAN, false, false},
                      Variant{"green-weak colours", ON, ON, false, 1.0f, ColourPalette::DEUTAN, false, false},
                      Variant{"blue-weak colours", ON, ON, false, 1.0f, ColourPalette::TRITAN, false, false},
                      Variant{"strong outlines", ON, ON, false, 1.0f, STANDARD, true, false},
                      Variant{"hit dot", ON, ON, false, 1.0f, STANDARD, false, true},
                      Variant{"all at once", OFF, OFF, true, 1.25f, ColourPalette::DEUTAN, true, true}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ' || c == '-' || c == '.') c = '_';
        return n;
    });

}  // namespace
