// Rewards survive being killed: a child process opens boxes and star chests on a real
// store file, saving after each opening as the dialogs do, and is killed with SIGKILL at
// random moments. After every kill the record holds exactly the openings whose save
// finished — every box taken is matched by its items and chest prizes, never a box taken
// with nothing credited, never an opening credited twice. The openings are seeded by
// their number, so the test replays them and compares the whole profile.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Random.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/dialogs/DailyBonusItem.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"
#include "game/rules/BoxRules.h"
#include "game/rules/DataManager.h"

namespace {

namespace fs = std::filesystem;
constexpr int BOXES = 1'000'000;

/// Opening number `k`: a normal box and a full star chest, granted in place.
void Opening(game::DataGame& record, int k) {
    engine::Random::InitState(1000 + static_cast<uint64_t>(k));
    game::DataManager& dm = game::DataManager::Instance();
    dm.UseRecord(&record);
    ASSERT_EQ(game::BoxRules::OpenBox(game::BoxRules::NORMAL).size(), 3u);
    record.StarColect = dm.StarChestRequire();
    ASSERT_TRUE(game::BoxRules::TakeStarChest(record));
    for (game::PrizeId prize : game::BoxRules::DrawChestPrizes(record.PlayerProfile.Energy))
        game::BoxRules::ClaimPrize(record.PlayerProfile, prize, game::DailyBonusItem::RollValue(prize));
}

game::DataGame Fresh() {
    game::DataGame d;
    d.PlayerProfile.NumNormalBox = BOXES;
    return d;
}

[[noreturn]] void OpenForever(const std::string& path, int reportFd) {
    auto store = engine::SqlitePreferenceStore::Open(path);
    if (!store) _exit(3);
    game::Preference preference(*store);
    if (preference.DataGame.PlayerProfile.NumNormalBox == 0) preference.DataGame = Fresh();
    for (;;) {
        const int k = BOXES - preference.DataGame.PlayerProfile.NumNormalBox;
        Opening(preference.DataGame, k);
        if (!preference.SaveData()) _exit(4);
        const int done = k + 1;
        if (write(reportFd, &done, sizeof done) != sizeof done) _exit(5);
    }
}

struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

TEST(RewardKill, EveryKillLeavesWholeOpeningsOnly) {
    const fs::path dir = fs::temp_directory_path() / ("qv_reward_kill_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "preferences.db").string();
    std::mt19937 rng(20270102);
    std::uniform_int_distribution<int> delay(2000, 40000);  // microseconds
    int confirmed = 0;

    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(fds[0]);
            OpenForever(path, fds[1]);
        }
        ChildGuard guard{child};
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        guard.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the opener stopped by itself with status " << WEXITSTATUS(status);
        int reported = 0, v = 0;
        while (read(fds[0], &v, sizeof v) == sizeof v) reported = std::max(reported, v);
        close(fds[0]);

        auto store = engine::SqlitePreferenceStore::Open(path);
        ASSERT_NE(store, nullptr);
        const auto text = store->GetString(game::Preference::DATA);
        if (!text) continue;  // killed before the first save
        const auto loaded = game::RecordXml::Read(*text);
        ASSERT_TRUE(loaded.Record.has_value()) << loaded.Error;
        if (loaded.Record->PlayerProfile.NumNormalBox == 0) continue;  // the first start's defaults only
        const int opened = BOXES - loaded.Record->PlayerProfile.NumNormalBox;
        ASSERT_GE(opened, std::max(confirmed, reported)) << "round " << round << ": a finished opening was lost";
        game::DataGame replay = Fresh();
        for (int k = 0; k < opened; ++k) Opening(replay, k);
        ASSERT_EQ(loaded.Record->PlayerProfile, replay.PlayerProfile)
            << "round " << round << ": " << opened << " boxes taken, but not exactly their rewards";
        ASSERT_EQ(loaded.Record->StarColect, 0);
        confirmed = opened;
    }
    game::DataManager::Instance().UseRecord(nullptr);
    EXPECT_GT(confirmed, 0) << "the kills must interrupt an opener that is opening";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
