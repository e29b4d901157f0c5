// The saved record survives being killed: a child process saves new versions of the
// record in a loop on a real store file and is killed with SIGKILL at random moments,
// fifty times. After every kill the store opens cleanly and holds exactly one of the
// versions written — never a mixture, never older than the last save that returned.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/storage/SqlitePreferenceStore.h"
#include "game/record/Preference.h"

namespace {

namespace fs = std::filesystem;
using game::DataGame;
using game::Preference;
using game::RecordXml;

/// Version `v` of the record: a pure function of v, in documents of varying size.
DataGame Version(int v) {
    DataGame d;
    if (v == 0) return d;  // the defaults written at the first start
    d.PlayerProfile.Gem = v;
    d.PlayerProfile.Coin = (v * 7919) % 1'000'000;
    d.PlayerProfile.CurrentCountryCode = std::string(static_cast<size_t>(v % 300), static_cast<char>('a' + v % 26));
    d.ListStages[static_cast<size_t>(v % 50)].IsOpen = true;
    for (int i = 0; i < v % 9; ++i) d.QuestInfos.push_back({game::QuestType::KILL_ENEMY, v, i, 100});
    d.ListStages.resize(50 + static_cast<size_t>(v % 4));
    return d;
}

/// The child: open the store, load, and save versions after the loaded one forever,
/// reporting each version once SaveData has returned.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
    auto store = engine::SqlitePreferenceStore::Open(path);
    if (!store) _exit(3);
    Preference preference(*store);
    int v = preference.DataGame.PlayerProfile.Gem;
    for (;;) {
        ++v;
        preference.DataGame = Version(v);
        if (!preference.SaveData()) _exit(4);
        if (write(reportFd, &v, sizeof v) != sizeof v) _exit(5);
    }
}

/// Kills and reaps the saver if the test stops early.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

/// A fresh folder for the store file, removed afterwards.
struct TempFolder {
    fs::path dir = fs::temp_directory_path() / ("qv_record_kill_" + std::to_string(getpid()));
    TempFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST(RecordKill, EveryKillLeavesOneOfTheWrittenVersions) {
    const TempFolder folder;
    const std::string path = (folder.dir / "preferences.db").string();

    std::mt19937 rng(20241223);
    std::uniform_int_distribution<int> early(0, 2000), later(2000, 30000);  // microseconds
    int confirmed = 0;  // the newest version a save has returned for
    int totalSaves = 0;

    for (int round = 0; round < 50; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
            close(fds[0]);
            SaveForever(path, fds[1]);
        }
        ChildGuard guard{child};
        close(fds[1]);
        // Some kills land while the child opens and loads, most in the middle of saving.
        const int delay = round % 5 == 0 ? early(rng) : later(rng);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        guard.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with status " << WEXITSTATUS(status);

        int reported = 0, v = 0;
        while (read(fds[0], &v, sizeof v) == sizeof v) {
            reported = std::max(reported, v);
            ++totalSaves;
        }
        close(fds[0]);

        auto store = engine::SqlitePreferenceStore::Open(path);
        ASSERT_NE(store, nullptr) << "round " << round;
        ASSERT_TRUE(store->setAsidePath().empty()) << "round " << round << ": the store file was damaged";
        const auto text = store->GetString(Preference::DATA);
        if (!text) {
            ASSERT_EQ(confirmed, 0) << "round " << round << ": a saved record disappeared";
            continue;  // killed before the very first save
        }
        const auto read = RecordXml::Read(*text);
        ASSERT_TRUE(read.Record.has_value()) << "round " << round << ": " << read.Error;
        ASSERT_TRUE(read.Problems.empty()) << "round " << round;
        const int loaded = read.Record->PlayerProfile.Gem;
        ASSERT_EQ(*text, RecordXml::Write(Version(loaded))) << "round " << round << ": not a written version";
        ASSERT_GE(loaded, std::max(confirmed, reported)) << "round " << round << ": a finished save was lost";
        ASSERT_LE(loaded, std::max(confirmed, reported) + 1) << "round " << round;
        ASSERT_EQ(store->Keys(), std::vector<std::string>{"Drelmoor"}) << "nothing was ever unreadable";
        confirmed = loaded;
    }
    RecordProperty("saves", totalSaves);
    EXPECT_GT(totalSaves, 0) << "the kills must interrupt a saver that is saving";
}

}  // namespace
