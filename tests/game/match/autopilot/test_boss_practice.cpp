// Boss practice: which stage, path and level a boss is met with (from the stage files in
// resource-root order, the tutorial, or its kind number when no stage names it), an
// unknown name refused with the names there are, and a practice played through the
// real program — `quorvex sim --boss` and `quorvex --boss` — with a clear refusal for a
// name that is not a boss.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/app/Boot.h"
#include "game/match/BossPractice.h"
#include "game/match/autopilot/BalanceRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

/// Two resource roots: an overriding one holding stage 2 and a boss, then a base one with
/// stages 1 to 3, the tutorial and three bosses.
class PracticeArenas : public ::testing::Test {
protected:
    void SetUp() override {
        top = test_support::MakeTempDir("practice_top");
        base = test_support::MakeTempDir("practice_base");
        for (const char* boss : {"boss1", "boss3stage0", "boss4", "boss12_refit", "miniboss1"})
            Write(base / "templates/bosses" / (std::string(boss) + ".json"), "{}");
        Write(base / "templates/bosses/effects/boss_blast.json", "{}");  // not a boss: a folder below
        Write(top / "templates/bosses/boss2.json", "{}");
        Write(base / "stages/stage1.json", Stage(1, "templates/bosses/boss1", "paths/boss_sway"));
        Write(base / "stages/stage2.json", Stage(2, "templates/bosses/boss1", "paths/boss_sway"));
        // The overriding root's stage 2 is the one played: it closes on boss 2.
        Write(top / "stages/stage2.json", Stage(7, "templates/bosses/boss2", "paths/boss_hover"));
        Write(base / "stages/stage3.json", Stage(3, "templates/bosses/boss2", "paths/boss_sway"));
        Write(base / "stages/tutorial.json", Stage(0, "templates/bosses/boss3stage0", "paths/boss_sway"));
        // A mini-boss comes mid-stage, on stage 5, whose own boss is boss 1.
        Write(base / "stages/stage5.json", R"({"components": [{"type": "LevelController", "Level": 5, "enemyWaves": [
               {"EnemyTemplate": {"template": "templates/enemies/small1"}},
               {"TempWave": {"template": "paths/miniboss_hover"}, "EnemyTemplate": {"template": "templates/bosses/miniboss1"}},
               {"EnemyTemplate": {"template": "templates/bosses/boss1"}}]}]})");
    }
    void TearDown() override {
        fs::remove_all(top);
        fs::remove_all(base);
    }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    /// A level whose last wave is `boss` on `path`, after an ordinary wave.
    static std::string Stage(int level, const std::string& boss, const std::string& path) {
        return R"({"components": [{"type": "LevelController", "Level": )" + std::to_string(level) +
               R"(, "enemyWaves": [{"EnemyTemplate": {"template": "templates/enemies/small1"}},
               {"TimeWait": 8, "TempWave": {"template": ")" +
               path + R"("}, "EnemyTemplate": {"template": ")" + boss + R"("}, "NumberOfEnemy": 1}]}]})";
    }
    std::vector<std::string> Roots() const { return {top.string(), base.string()}; }

    fs::path top, base;
};

TEST_F(PracticeArenas, TheKnownBossesAreTheTemplatesOfEveryRootByName) {
    EXPECT_EQ(game::BossPractice::KnownBosses(Roots()),
              (std::vector<std::string>{"boss1", "boss12_refit", "boss2", "boss3stage0", "boss4", "miniboss1"}));
}

struct ArenaCase {
    const char* name;
    int stage;  // 0-based
    int level;
    const char* path;
    bool tutorial;
};

class PracticeArenaOf : public PracticeArenas, public ::testing::WithParamInterface<ArenaCase> {};

TEST_P(PracticeArenaOf, IsTheStageThatBringsItOrWhereItsNumberPlacesIt) {
    const ArenaCase& c = GetParam();
    std::string error;
    const auto arena = game::BossPractice::Find(c.name, Roots(), error);
    ASSERT_TRUE(arena) << error;
    EXPECT_EQ(arena->Name, c.name);
    EXPECT_EQ(arena->Template, std::string("templates/bosses/") + c.name);
    EXPECT_EQ(arena->Stage, c.stage);
    EXPECT_EQ(arena->Level, c.level);
    EXPECT_EQ(arena->Path, c.path);
    EXPECT_EQ(arena->Tutorial, c.tutorial);
}

INSTANTIATE_TEST_SUITE_P(Cases, PracticeArenaOf,
                         ::testing::Values(
                             // The first stage closing on it.
                             ArenaCase{"boss1", 0, 1, "paths/boss_sway", false},
                             // Stage 2 of the overriding root hides the base's stage 2, and comes before stage 3.
                             ArenaCase{"boss2", 1, 7, "paths/boss_hover", false},
                             ArenaCase{"boss3stage0", 0, 0, "paths/boss_sway", true},
                             // No stage names these: boss k on stage 5(k - 1) + 1 at that stage's number.
                             ArenaCase{"boss4", 15, 16, "paths/boss_sway", false},
                             // Past the campaign's end it is the last stage.
                             ArenaCase{"boss12_refit", 49, 50, "paths/boss_sway", false},
                             // Met mid-way through a stage: that stage, on the path of its wave.
                             ArenaCase{"miniboss1", 4, 5, "paths/miniboss_hover", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PracticeArenas, AnUnknownNameIsRefusedWithTheNamesThereAre) {
    for (const char* name : {"boss9", "", "BOSS1", "../stages/stage1", "effects", "boss1.json"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(game::BossPractice::Find(name, Roots(), error));
        EXPECT_NE(error.find(std::string("there is no boss '") + name + "'"), std::string::npos) << error;
        EXPECT_NE(error.find("boss1, boss12_refit, boss2, boss3stage0, boss4"), std::string::npos) << error;
    }
}

// -- The real content, played -------------------------------------------------------------

TEST(BossPracticeRun, ThePilotFightsJustTheBossAndWinsAtItsDeathSequencesEnd) {
    game::BalanceCase run;
    run.Boss = "boss1";
    run.Level = 10;
    run.Seed = 3;
    run.MaxTime = 400.0f;
    const game::MatchReport report = game::PlayBalanceCase(run);
    EXPECT_EQ(report.Outcome, game::MatchOutcome::VICTORY) << report.ToJsonLine();
    EXPECT_EQ(report.TotalEnemy, 1) << "the boss and nothing else";
    EXPECT_EQ(report.Kills, 1);
    EXPECT_EQ(report.Stage, 0);
    EXPECT_EQ(report.Boss, "boss1");
    EXPECT_EQ(report.BossLevel, 1);
    // The wait and banner of a boss wave come first; the fight includes the death sequence.
    EXPECT_GT(report.BossTime, 5.0f);
    EXPECT_GT(report.Time - report.BossTime, 5.0f) << report.ToJsonLine();
    EXPECT_NE(report.ToJsonLine().find(",\"boss\":{\"name\":\"boss1\",\"level\":1,\"fight\":"), std::string::npos)
        << report.ToJsonLine();
}

TEST(BossPracticeRun, TheModeRaisesTheBossesLevelAsInAnyStage) {
    game::BalanceCase run;
    run.Boss = "boss1";
    run.Mode = 2;
    run.MaxTime = 15.0f;
    const game::MatchReport report = game::PlayBalanceCase(run);
    EXPECT_EQ(report.BossLevel, 21);
    EXPECT_EQ(report.Mode, 2);
}

struct FlagCase {
    std::vector<const char*> args;
    bool ok;
    const char* errorHas;
};

class PracticeFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(PracticeFlags, AreReadOrRefusedWithAReason) {
    const FlagCase& c = GetParam();
    std::vector<const char*> argv{"sim"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string error;
    const auto plan = game::ParseBalancePlan(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_EQ(plan.has_value(), c.ok) << error;
    if (plan) {
        EXPECT_EQ(plan->Boss, "boss2");
    } else {
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PracticeFlags,
                         ::testing::Values(FlagCase{{"--boss", "boss2", "--levels", "10", "--modes", "0-2"}, true, ""},
                                           FlagCase{{"--boss"}, false, "--boss needs a value"},
                                           FlagCase{{"--stages", "2", "--boss", "boss2"}, false, "cannot go together"},
                                           FlagCase{
                                               {"--boss", "boss2", "--stages", "2"}, false, "cannot go together"}));

/// Runs the program with `args`; its exit status, and its stderr in `err`.
int RunProgram(const std::string& args, std::string& err) {
    // One file per test: CTest runs these tests side by side, each in its own process.
    const std::string out = ::testing::TempDir() + "/quorvex-boss-practice-" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    const std::string command = std::string(QUORVEX_BINARY) + " " + args + " > /dev/null 2> " + out;
    const int status = std::system(command.c_str());
    std::ifstream file(out);
    err.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BossPracticeProgram, AnUnknownBossIsStatusTwoNamingTheKnownOnes) {
    const fs::path data = test_support::MakeTempDir("practice_data");
    const std::vector<std::string> commands = {"sim --boss boss99",
                                               "--headless --frames 5 --boss boss99 --data-dir " + data.string()};
    for (const std::string& args : commands) {
        SCOPED_TRACE(args);
        std::string err;
        EXPECT_EQ(RunProgram(args, err), 2);
        EXPECT_NE(err.find("there is no boss 'boss99'"), std::string::npos) << err;
        EXPECT_NE(err.find("boss1, "), std::string::npos) << err;
    }
    fs::remove_all(data);
}

TEST(BossPracticeProgram, BossAndStageDoNotGoTogetherAndModeAsksForOneOfThem) {
    const fs::path data = test_support::MakeTempDir("practice_data");
    const std::string tail = " --headless --frames 5 --data-dir " + data.string();
    struct Case {
        std::string args;
        const char* says;
    };
    for (const Case& c : std::vector<Case>{Case{"--stage 1 --boss boss1" + tail, "cannot go together"},
                                           Case{"--mode 1" + tail, "--mode needs --stage or --boss"}}) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(RunProgram(c.args, err), 2);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    fs::remove_all(data);
}

TEST(BossPracticeProgram, AutoplayFightsTheBossAndPrintsItsMatch) {
    const fs::path data = test_support::MakeTempDir("practice_data");
    const std::string out = ::testing::TempDir() + "/quorvex-boss-practice-line.txt";
    const std::string command = std::string(QUORVEX_BINARY) + " --headless --autoplay --boss boss3stage0 --seed 2" +
                                " --frames 6000 --data-dir " + data.string() + " > " + out + " 2> /dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream file(out);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The tutorial's boss burns the ship with its laser: a defeat, and the boss was the only enemy.
    EXPECT_NE(text.find("\"result\":\"defeat\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"enemies\":1,"), std::string::npos) << text;
    EXPECT_NE(text.find(",\"boss\":{\"name\":\"boss3stage0\",\"level\":0,\"fight\":"), std::string::npos) << text;
    fs::remove_all(data);
}

}  // namespace
