// The comfort options change only what is drawn: the same match — a boss fight, whose hits
// and death shake the screen, and the opening of stage 1 — played by the pilot with the same
// seed ends in the same state whatever the shake, outline and hit-area settings.
#include <gtest/gtest.h>

#include <string>

#include "game/app/ComfortSettings.h"
#include "game/match/autopilot/BalanceRun.h"

namespace {

using game::ComfortSettings;
using game::EffectLevel;

struct Variant {
    const char* name;
    EffectLevel shake;
    bool strongOutlines, showHitArea;
};

class ComfortRuns : public ::testing::TestWithParam<Variant> {
protected:
    void TearDown() override { ComfortSettings::Current() = {}; }
};

std::string Line(const game::BalanceCase& run, const ComfortSettings& settings) {
    ComfortSettings::Current() = settings;
    return game::PlayBalanceCase(run).ToJsonLine();
}

TEST_P(ComfortRuns, EndInTheSameStateAsWithTheDefaults) {
    const Variant& v = GetParam();
    ComfortSettings chosen;
    chosen.Shake = v.shake;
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
        const std::string usual = Line(run, {});
        EXPECT_EQ(Line(run, chosen), usual) << v.name;
        EXPECT_NE(usual.find("\"result\":\"victory\""), std::string::npos) << usual;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ComfortRuns,
                         ::testing::Values(Variant{"shake off", EffectLevel::OFF, false, false},
                                           Variant{"shake reduced", EffectLevel::REDUCED, false, false},
                                           Variant{"strong outlines", EffectLevel::ON, true, false},
                                           Variant{"hit dot", EffectLevel::ON, false, true},
                                           Variant{"all at once", EffectLevel::OFF, true, true}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

}  // namespace
