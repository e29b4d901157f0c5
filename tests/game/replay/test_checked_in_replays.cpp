// The replays checked in under tests/replays/ still play as they were recorded. One that
// fails means play changed: a fault, or a change made on purpose — then record them again
// with tools/replays/regenerate.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/replay/ReplayVerifier.h"

namespace {

namespace fs = std::filesystem;

TEST(CheckedInReplays, EveryOneVerifies) {
    const fs::path folder = fs::path(QUORVEX_ASSETS_DIR).parent_path() / "tests" / "replays";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    ASSERT_FALSE(files.empty()) << "no replays in " << folder;
    for (const fs::path& file : files) {
        const game::VerifyOutcome outcome = game::VerifyReplayFile(file.string(), {});
        EXPECT_EQ(outcome.Status, game::VerifyStatus::MATCH)
            << file.filename() << ": " << game::DescribeOutcome(outcome)
            << "\n(if play changed on purpose, run tools/replays/regenerate.sh)";
    }
}

}  // namespace
