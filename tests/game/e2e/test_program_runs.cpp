// The real program, headless, twice over one data folder: the first run ends on Play,
// the second on Main, and the record it leaves on disk loads cleanly. A device that
// the region check blocks stops at the first screen and says so in the store.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "LaunchTestSupport.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/app/LoadRegion.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"

namespace {

struct Result {
    int status = -1;
    std::string output;
};

// Runs the program with `args` under the environment `env` ("NAME=value ..."), its
// output (stdout and stderr) captured.
Result RunProgram(const std::string& env, const std::string& args) {
    const std::string command = "env " + env + " '" + QUORVEX_BINARY + "' " + args + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::unique_ptr<engine::SqlitePreferenceStore> StoreOf(const std::filesystem::path& dir) {
    return engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
}

// A device outside the blocked regions, whatever the machine running the tests says.
const std::string PLAIN_DEVICE = "LC_ALL=en_GB.UTF-8 TZ=UTC";

TEST(Program, TheFirstRunPlaysTheTutorialToMainTheSecondStartsOnMainAndTheRecordLoads) {
    const auto dir = launch_test::FreshDataDir("program");
    const std::string args = "--headless --frames 240 --data-dir '" + dir.string() + "'";

    // Long enough for the whole tutorial stage, which ends on Main.
    const Result first = RunProgram(PLAIN_DEVICE, "--headless --frames 6000 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("screen Play open"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("ended on screen Main"), std::string::npos) << first.output;

    const Result second = RunProgram(PLAIN_DEVICE, args);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("screen Main open"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("ended on screen Main"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("[error]"), std::string::npos) << second.output;

    auto store = StoreOf(dir);
    ASSERT_NE(store, nullptr);
    const auto text = store->GetString(game::Preference::DATA);
    ASSERT_TRUE(text);
    const game::RecordReadResult read = game::RecordXml::Read(*text);
    ASSERT_TRUE(read.Record) << read.Error;
    EXPECT_TRUE(read.Problems.empty());
    EXPECT_FALSE(read.Record->IsFirstTimeOpen);
    EXPECT_NE(read.Record->LastOnlineTime, 0);
    EXPECT_EQ(read.Record->PlayerProfile.Coin, 500);
    EXPECT_FALSE(store->HasKey(game::LoadRegion::COUNTRY_KEY));
}

// Every campaign stage has its file now, so a stage the program refuses is one outside
// the campaign; a stage without a file is refused by the same check (StageFiles below).
TEST(Program, AStageOutsideTheCampaignIsRefusedWithItsNameBeforeAnythingStarts) {
    const auto dir = launch_test::FreshDataDir("program-stage") / "data";
    struct Case {
        std::string args;
        std::string said;
    };
    const std::string data = " --data-dir '" + dir.string() + "'";
    const Case cases[] = {
        {"--headless --stage 99 --mode 0" + data, "quorvex: --stage: '99' is not a whole number from 1 to 50"},
        {"--headless --autoplay --stage 0" + data, "quorvex: --stage: '0' is not a whole number from 1 to 50"},
        // The balance runner refuses it before its first run.
        {"sim --stages 2-51", "quorvex sim: --stages: '2-51' is outside 1 to 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result run = RunProgram(PLAIN_DEVICE, c.args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("\"result\""), std::string::npos) << "no match was played: " << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir)) << "nothing started, not even the data folder";
    }
}

TEST(Program, ABlockedDeviceQuitsOnTheFirstScreen) {
    const auto dir = launch_test::FreshDataDir("program-blocked");
    const Result run =
        RunProgram("LC_ALL=vi_VN.UTF-8 TZ=UTC", "--headless --frames 240 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ended on screen VN"), std::string::npos) << run.output;
    auto store = StoreOf(dir);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt(game::LoadRegion::COUNTRY_KEY), 1);
    EXPECT_FALSE(store->HasKey(game::Preference::DATA));
}

TEST(Program, EscapeAndBackFromAScriptOnMainNeitherQuitNorLeave) {
    const auto dir = launch_test::FreshDataDir("program-escape");
    {
        game::DataGame record;
        record.IsFirstTimeOpen = false;  // a returning player starts on Main
        auto store = StoreOf(dir);
        ASSERT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(record)));
    }
    const std::filesystem::path script = dir / "keys.txt";
    std::ofstream(script) << "# presses on the open Main screen\n200 key escape\n230 key back\n260 key escape\n";
    const Result run = RunProgram(
        PLAIN_DEVICE, "--headless --frames 300 --script '" + script.string() + "' --data-dir '" + dir.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("screen Main open"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran 300 frames, ended on screen Main"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
