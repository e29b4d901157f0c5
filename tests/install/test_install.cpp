// `cmake --install` into a temporary prefix: every file lands in its standard place,
// the desktop entry and the AppStream metadata pass their validators, and the
// installed game starts from the installed files alone — also once the whole prefix
// has been moved elsewhere.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome Shell(const std::string& command) {
    Outcome r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("qv_install_" + std::to_string(::getpid()));
        fs::remove_all(root);
        prefix = root / "prefix";
        const Outcome r = Shell(std::string("'") + QUORVEX_CMAKE + "' --install '" + QUORVEX_BUILD_DIR + "' --prefix " +
                                Quote(prefix));
        installed = r.status == 0;
        installLog = r.output;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    void SetUp() override { ASSERT_TRUE(installed) << installLog; }

    /// Runs the installed game at `at` (a prefix) with its user folders under the test's root.
    static Outcome Game(const fs::path& at, const std::string& args) {
        const fs::path home = root / "home";
        return Shell("env -u SDL_VIDEODRIVER HOME=" + Quote(home) + " XDG_DATA_HOME=" + Quote(home / "data") +
                     " XDG_CONFIG_HOME=" + Quote(home / "config") + " XDG_CACHE_HOME=" + Quote(home / "cache") + " " +
                     Quote(at / "bin" / "quorvex") + " " + args);
    }

    static inline fs::path root, prefix;
    static inline bool installed = false;
    static inline std::string installLog;
};

}  // namespace

TEST_F(Install, EveryFileLandsInItsStandardPlace) {
    const char* files[] = {
        "bin/quorvex",
        "share/applications/org.quorvex.Quorvex.desktop",
        "share/metainfo/org.quorvex.Quorvex.metainfo.xml",
        "share/icons/hicolor/scalable/apps/org.quorvex.Quorvex.svg",
        "share/icons/hicolor/16x16/apps/org.quorvex.Quorvex.png",
        "share/icons/hicolor/48x48/apps/org.quorvex.Quorvex.png",
        "share/icons/hicolor/256x256/apps/org.quorvex.Quorvex.png",
        "share/icons/hicolor/512x512/apps/org.quorvex.Quorvex.png",
        "share/man/man6/quorvex.6",
        // The authored content and the sounds the build made, in one folder.
        "share/quorvex/assets/templates/app/game_controller.json",
        "share/quorvex/assets/stages/stage1.json",
        "share/quorvex/assets/Audios/ss_menu.wav",
    };
    for (const char* f : files) {
        SCOPED_TRACE(f);
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(prefix / f, ec));
        EXPECT_GT(fs::file_size(prefix / f, ec), 0u);
    }
    EXPECT_EQ(fs::status(prefix / "bin/quorvex").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
}

TEST_F(Install, TheDesktopEntryAndTheMetadataPassTheirValidators) {
    const Outcome entry =
        Shell("desktop-file-validate " + Quote(prefix / "share/applications/org.quorvex.Quorvex.desktop"));
    EXPECT_EQ(entry.status, 0) << entry.output;
    EXPECT_EQ(entry.output, "") << "not even a hint";
    const Outcome meta =
        Shell("appstreamcli validate --no-net " + Quote(prefix / "share/metainfo/org.quorvex.Quorvex.metainfo.xml"));
    EXPECT_EQ(meta.status, 0) << meta.output;
}

TEST_F(Install, TheInstalledGameRunsFromItsOwnFilesEvenWhenMoved) {
    const Outcome version = Game(prefix, "--version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output, "quorvex " QUORVEX_VERSION_TEXT "\n");

    // Moved as a whole (an unpacked archive, another prefix): it still finds its assets.
    const fs::path moved = root / "elsewhere";
    fs::rename(prefix, moved);
    const fs::path shot = root / "shot.png";
    const Outcome run = Game(moved, "--headless --frames 240 --screenshot 240:" + Quote(shot));
    fs::rename(moved, prefix);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[info] assets: " + (moved / "share/quorvex/assets").string() + "\n"), std::string::npos)
        << "its own assets and no others: " << run.output;
    EXPECT_NE(run.output.find("screen Play open"), std::string::npos) << "a first launch reaches the tutorial";
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(shot));
}
