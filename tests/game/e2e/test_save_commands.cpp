// The saved game carried by the real program: --export-save writes the record exactly as
// stored, --import-save brings it back (the current one kept aside, the player told),
// --list-saves shows every copy; a bad import changes nothing; a second copy of the game
// on the same data folder is told plainly and stops.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "LaunchTestSupport.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNoti.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"

namespace {

namespace fs = std::filesystem;
using game::Preference;

/// A device outside the blocked regions, whatever the machine running the tests says.
const char* const PLAIN_DEVICE = "LC_ALL=en_GB.UTF-8 TZ=UTC";

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs the program with `args`, its stdout and stderr captured apart.
Result Quorvex(const std::string& args) {
    const fs::path errors = fs::path(::testing::TempDir()) / ("quorvex-stderr-" + std::to_string(getpid()));
    const std::string command =
        std::string("env ") + PLAIN_DEVICE + " '" + QUORVEX_BINARY + "' " + args + " 2>'" + errors.string() + "'";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = Slurp(errors);
    fs::remove(errors);
    return r;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

/// A player far from a fresh install.
game::DataGame Played(int32_t coins) {
    game::DataGame d;
    d.IsFirstTimeOpen = false;
    d.PlayerProfile.Coin = coins;
    d.PlayerProfile.Gem = 33;
    d.PlayerProfile.ShipParts[3].IsUnlock = true;
    d.PlayerProfile.ShipParts[3].Level = 17;
    d.PlayerProfile.DefaultShip = 3;
    d.ListStages[1].IsOpen = d.ListStages[2].IsOpen = true;
    d.ListStages[1].MissionsStatus[0].IsComplete = true;
    d.CurrentStage = 2;
    d.QuestInfos.push_back({game::QuestType::KILL_ENEMY, 250, 40, 10'000});
    return d;
}

class SaveCommands : public ::testing::Test {
protected:
    SaveCommands()
        : root(launch_test::FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          dir(root / "data") {}
    ~SaveCommands() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string StorePath() const { return engine::Preferences::FilePath(dir.string()); }
    void StoreText(const std::string& key, const std::string& text) {
        auto store = engine::SqlitePreferenceStore::Open(StorePath());
        ASSERT_TRUE(store && store->SetString(key, text));
    }
    /// Every key of the data folder's store and its value, as text.
    std::map<std::string, std::string> Contents() {
        std::map<std::string, std::string> all;
        auto store = engine::SqlitePreferenceStore::OpenForReading(StorePath());
        if (!store) return all;
        for (const std::string& key : store->Keys()) all[key] = store->GetString(key).value_or("<not text>");
        return all;
    }
    std::string Data() { return Contents()[std::string(Preference::DATA)]; }
    std::string DataDir() const { return " --data-dir " + Quoted(dir); }

    fs::path root;
    fs::path dir;
};

TEST_F(SaveCommands, ExportWipeImportRestoresThePlayerExactly) {
    const std::string saved = game::RecordXml::Write(Played(12'345));
    StoreText(std::string(Preference::DATA), saved);
    const fs::path file = root / "backup.xml";

    const Result exported = Quorvex("--export-save " + Quoted(file) + DataDir());
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(exported.out.find("coins 12345"), std::string::npos) << exported.out;
    EXPECT_EQ(Slurp(file), saved) << "the document exactly as the game stores it";

    fs::remove_all(dir);  // a new machine, or a lost data folder
    const Result imported = Quorvex("--import-save " + Quoted(file) + DataDir());
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("imported"), std::string::npos) << imported.out;
    EXPECT_EQ(Data(), saved);
    const auto read = game::RecordXml::Read(Data());
    ASSERT_TRUE(read.Record);
    EXPECT_EQ(*read.Record, Played(12'345)) << "the player is restored exactly";
    EXPECT_TRUE(Preference::KeptKeys(*engine::SqlitePreferenceStore::OpenForReading(StorePath())).empty())
        << "there was nothing to keep aside";

    // The game itself tells the player at its next Main screen.
    engine::NullAudioBackend::Install();
    launch_test::Launch launch(dir);
    ASSERT_TRUE(launch.UntilOpen("Main"));
    game::DialogNoti* notice = game::GameController::DialogManager->DialogNoti();
    ASSERT_TRUE(notice && notice->gameObject()->activeSelf());
    EXPECT_EQ(notice->TextContent->text, Preference::NOTICE_IMPORTED_FRESH);
}

TEST_F(SaveCommands, AnImportKeepsTheCurrentRecordAsideAndEveryCopyIsListedAndCanBeExported) {
    const std::string current = game::RecordXml::Write(Played(111));
    StoreText(std::string(Preference::DATA), current);
    const fs::path file = root / "other.xml";
    std::ofstream(file, std::ios::binary) << game::RecordXml::Write(Played(222));

    const Result imported = Quorvex("--import-save " + Quoted(file) + DataDir());
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("Drelmoor.unreadable.1"), std::string::npos) << imported.out;
    const auto contents = Contents();
    EXPECT_EQ(contents.at("Drelmoor"), Slurp(file));
    EXPECT_EQ(contents.at("Drelmoor.unreadable.1"), current) << "nothing lost";
    EXPECT_EQ(contents.at("Drelmoor.notice"), Preference::NOTICE_IMPORTED);

    std::ofstream(dir / "preferences.db.bad.1", std::ios::binary) << std::string(4096, 'Z');  // an old bad store file
    const Result listed = Quorvex("--list-saves" + DataDir());
    ASSERT_EQ(listed.status, 0) << listed.err;
    const auto line = [&](const std::string& key) {
        const size_t at = listed.out.find("  " + key + " ");
        return at == std::string::npos ? std::string() : listed.out.substr(at, listed.out.find('\n', at) - at);
    };
    EXPECT_NE(line("Drelmoor").find("coins 222"), std::string::npos) << listed.out;
    EXPECT_NE(line("Drelmoor").find("the current one"), std::string::npos) << listed.out;
    EXPECT_NE(line("Drelmoor.unreadable.1").find("coins 111"), std::string::npos) << listed.out;
    EXPECT_NE(line("Drelmoor.unreadable.1").find(std::to_string(current.size()) + " bytes"), std::string::npos)
        << listed.out;
    EXPECT_NE(line("preferences.db.bad.1").find("4096 bytes"), std::string::npos) << listed.out;

    // Restoring the kept copy: export it, import it back.
    const fs::path kept = root / "kept.xml";
    const Result again = Quorvex("--export-save " + Quoted(kept) + " --from Drelmoor.unreadable.1" + DataDir());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Slurp(kept), current);
    EXPECT_EQ(Contents(), contents) << "export and list change nothing";
}

// A bad import is refused with a reason and exit status 1, and changes nothing: not the
// store of a folder that has one, not even the existence of a folder that has none.
struct BadImport {
    const char* name;
    /// Makes the file to import (or not) at `file`.
    void (*make)(const fs::path& file);
    const char* says;
};
void PrintTo(const BadImport& b, std::ostream* os) { *os << b.name; }

class RefusedImport : public SaveCommands, public ::testing::WithParamInterface<BadImport> {};

TEST_P(RefusedImport, IsAClearErrorAndChangesNothing) {
    StoreText(std::string(Preference::DATA), game::RecordXml::Write(Played(4'242)));
    const auto before = Contents();
    const fs::path file = root / "import.xml";
    GetParam().make(file);

    const Result refused = Quorvex("--import-save " + Quoted(file) + DataDir());
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("quorvex: ", 0), 0u) << refused.err;
    EXPECT_NE(refused.err.find(GetParam().says), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.out.empty()) << refused.out;
    EXPECT_EQ(Contents(), before);

    const fs::path elsewhere = root / "never made";
    EXPECT_EQ(Quorvex("--import-save " + Quoted(file) + " --data-dir " + Quoted(elsewhere)).status, 1);
    EXPECT_FALSE(fs::exists(elsewhere));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImport,
    ::testing::Values(
        BadImport{"MissingFile", [](const fs::path&) {}, "No such file"},
        BadImport{"EmptyFile", [](const fs::path& f) { std::ofstream(f) << ""; }, "not a saved game"},
        BadImport{"NotXml", [](const fs::path& f) { std::ofstream(f) << "{\"Coin\": 99999}"; }, "not a saved game"},
        BadImport{"OtherRoot", [](const fs::path& f) { std::ofstream(f) << "<Profile><Coin>9</Coin></Profile>"; },
                  "<Profile>"},
        BadImport{"TruncatedRecord",
                  [](const fs::path& f) { std::ofstream(f) << game::RecordXml::Write(Played(7)).substr(0, 3000); },
                  "not a saved game"},
        BadImport{"UnreadableValue",
                  [](const fs::path& f) {
                      std::string text = game::RecordXml::Write(Played(7));
                      text.replace(text.find("<Coin>7</Coin>"), 14, "<Coin>lots</Coin>");
                      std::ofstream(f) << text;
                  },
                  "DataGame.PlayerProfile.Coin"},
        BadImport{"AFolder", [](const fs::path& f) { fs::create_directories(f); }, "folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveCommands, MisusedFlagsPrintWhyAndExitWithStatusTwo) {
    for (const std::string args : {"--export-save a.xml --import-save b.xml", "--list-saves --export-save a.xml",
                                   "--from Drelmoor.unreadable.1", "--export-save"}) {
        const Result r = Quorvex(args + DataDir());
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("quorvex:"), std::string::npos) << args;
    }
    const Result none = Quorvex("--export-save " + Quoted(root / "x.xml") + DataDir());
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no saved game"), std::string::npos) << none.err;
    EXPECT_FALSE(fs::exists(dir)) << "exporting nothing makes nothing";
}

TEST_F(SaveCommands, TheGameRunsOnWhenItsDataFolderCannotBeMade) {
    fs::create_directories(root);
    std::ofstream(root / "in the way") << "a file where the data folder's parent should be";
    const Result run = Quorvex("--headless --frames 240 --data-dir " + Quoted(root / "in the way" / "data"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("cannot create the data folder"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("screen Play open"), std::string::npos) << "a new game is played: " << run.err;
}

// ---------------------------------------------------------------------------------
// Two copies of the game on one data folder.

/// The game started in the background on `dir`, for as long as the test needs it.
class Background {
public:
    explicit Background(const fs::path& dir) {
        _pid = fork();
        if (_pid == 0) {
            const std::string data = dir.string();
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl("/usr/bin/env", "env", "LC_ALL=en_GB.UTF-8", "TZ=UTC", QUORVEX_BINARY, "--headless", "--frames",
                  "100000000", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Background() {
        if (_pid > 0) Stop();
    }
    pid_t pid() const { return _pid; }
    /// Ends it as a user would (SIGTERM quits like closing the window); its exit status.
    int Stop() {
        kill(_pid, SIGTERM);
        int raw = 0;
        waitpid(_pid, &raw, 0);
        _pid = 0;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

private:
    pid_t _pid = 0;
};

TEST_F(SaveCommands, ASecondCopyOnTheSameDataFolderIsToldPlainlyAndStops) {
    StoreText(std::string(Preference::DATA), game::RecordXml::Write(Played(999)));
    Background first(dir);
    ASSERT_GT(first.pid(), 0);
    // It holds the folder once its process id is in the lock file.
    const fs::path lockFile = dir / engine::DataFolderLock::FILE_NAME;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Slurp(lockFile) != std::to_string(first.pid()) + "\n" && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(Slurp(lockFile), std::to_string(first.pid()) + "\n") << "the first copy did not take the folder";

    const auto started = std::chrono::steady_clock::now();
    const Result second = Quorvex("--headless --frames 600" + DataDir());
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another copy of the game is already running"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("process " + std::to_string(first.pid())), std::string::npos) << second.err;
    EXPECT_EQ(second.err.find("[error]"), std::string::npos) << "it stops before touching the store: " << second.err;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "it does not wait on saves";

    const Result import = Quorvex("--import-save " + Quoted(root / "whatever.xml") + DataDir());
    EXPECT_EQ(import.status, 1);
    std::ofstream(root / "whatever.xml") << game::RecordXml::Write(Played(1));
    const Result refused = Quorvex("--import-save " + Quoted(root / "whatever.xml") + DataDir());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("the game is running"), std::string::npos) << refused.err;
    const Result listed = Quorvex("--list-saves" + DataDir());
    EXPECT_EQ(listed.status, 0) << "reading while it runs is fine: " << listed.err;

    EXPECT_EQ(first.Stop(), 0);
    const auto read = game::RecordXml::Read(Data());
    ASSERT_TRUE(read.Record);
    EXPECT_EQ(read.Record->PlayerProfile.Coin, 999) << "the refused import changed nothing";
    EXPECT_EQ(Quorvex("--headless --frames 30" + DataDir()).status, 0) << "the folder is free again";
}

}  // namespace
