// A game that cannot start says why: the program's own run (game::Run, as main calls
// it) over a copy of the authored content with one file taken away or broken. What the
// start-up cannot do without ends the run early with status 1 and the file named on
// stderr; what has a working fallback is logged and the game plays on, status 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Runner.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    /// What is done to the copy of assets/ (its path given) before the run.
    std::function<void(const fs::path&)> change;
    /// Flags after --headless and --data-dir.
    std::vector<std::string> flags;
    int status;
    /// Texts stderr holds.
    std::vector<std::string> said;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

auto Remove(const char* file) {
    return [file](const fs::path& assets) { ASSERT_TRUE(fs::remove(assets / file)) << file; };
}
auto Overwrite(const char* file, std::string text) {
    return [file, text](const fs::path& assets) {
        std::ofstream(assets / file, std::ios::binary | std::ios::trunc) << text;
    };
}
// The file cut in half, as an interrupted copy leaves it.
auto Truncate(const char* file) {
    return [file](const fs::path& assets) { fs::resize_file(assets / file, fs::file_size(assets / file) / 2); };
}

const std::vector<std::string> SHORT_RUN = {"--frames", "600"};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Required: the run stops, naming the file.
        {"MissingShipArt",
         Remove("art/ships/ship0_hull_lv1.svg"),
         SHORT_RUN,
         1,
         {"quorvex: stopped: the application root (templates/app/game_controller) did not load: "
          "art/ships/ship0_hull_lv1.svg: missing"}},
        {"TruncatedSplashArt",
         Truncate("art/ui/logo_emblem.svg"),
         SHORT_RUN,
         1,
         {"the Splash screen (templates/screens/splash) did not load",
          "assets/art/ui/logo_emblem.svg: not a well-formed SVG document"}},
        {"BrokenScreenTemplate",
         Overwrite("templates/screens/vn.json", "{\"name\": "),
         SHORT_RUN,
         1,
         {"quorvex: stopped: the VN screen (templates/screens/vn) did not load: assets/templates/screens/vn.json: "
          "invalid JSON"}},
        {"MissingRootTemplate",
         Remove("templates/app/game_controller.json"),
         SHORT_RUN,
         1,
         {"the application root (templates/app/game_controller) did not load",
          "templates/app/game_controller.json: missing"}},
        {"MissingRemoteSettingsHolder",
         Remove("templates/app/remote_config_manager.json"),
         SHORT_RUN,
         1,
         {"the remote settings holder (templates/app/remote_config_manager) did not load"}},
        {"MissingFontFile",
         Remove("Fonts/Body.font"),
         SHORT_RUN,
         1,
         {"Resources: no Font 'Fonts/Body'", "quorvex: stopped: the Play screen (templates/screens/play) did not load",
          "  assets/templates/hud/ui_play.json: children Quest1/Content: Text.font: no Font 'Fonts/Body'"}},
        {"BrokenSkeleton",
         Overwrite("skeletons/ships/ship0.skel.json", "[]"),
         SHORT_RUN,
         1,
         {"quorvex: stopped: the application root", "assets/skeletons/ships/ship0.skel.json: "}},
        {"MissingPlayerShip",
         Remove("templates/ships/player.json"),
         SHORT_RUN,
         1,
         {"quorvex: stopped: ", "templates/ships/player.json: missing"}},
        {"BrokenStageAskedFor",
         Overwrite("stages/stage2.json", "{"),
         {"--frames", "600", "--stage", "2"},
         1,
         {"quorvex: stopped: the stage asked for on the command line cannot be played: the level stages/stage2 does "
          "not load: assets/stages/stage2.json: invalid JSON"}},
        // A start-up that never hands over is stuck, and says so.
        {"LoadScreenWithoutItsController",
         Overwrite("templates/screens/load.json", R"({"name": "LoadScreen"})"),
         {"--frames", "2400"},
         1,
         {"quorvex: stopped: the start-up did not finish: still on the Load screen after 30 seconds"}},
        // A working fallback: logged, and the game goes on.
        {"MissingCardTable",
         Remove("Data/CardInfo.json"),
         SHORT_RUN,
         0,
         {"Data/CardInfo: missing", "(playing with the built-in cards)", "screen Play open"}},
        {"BrokenGameSettings",
         Overwrite("settings/game.json", "{"),
         SHORT_RUN,
         0,
         {"assets/settings/game.json: invalid JSON", "screen Play open"}},
        {"MissingTutorialStage",
         Remove("stages/tutorial.json"),
         SHORT_RUN,
         0,
         {"the tutorial cannot be played (there is no level stages/tutorial", "screen Main open"}},
    };
    return cases;
}

class StartUpRun : public ::testing::Test {
protected:
    StartUpRun()
        : _dir(fs::path(::testing::TempDir()) / ("quorvex-start-" + std::to_string(::getpid()))),
          assets(_dir / "assets") {
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
        fs::copy(QUORVEX_ASSETS_DIR, assets, fs::copy_options::recursive);
    }
    ~StartUpRun() override {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    /// Runs the program over the copy, as main does; the exit status, stderr captured.
    int Run(const std::vector<std::string>& flags, std::string& err) {
        std::vector<std::string> args = {"quorvex", "--headless", "--data-dir", (_dir / "data").string()};
        args.insert(args.end(), flags.begin(), flags.end());
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        engine::CommandLine cli("quorvex");
        game::AddGameFlags(cli);
        std::string error;
        const auto options = cli.Parse(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_TRUE(options) << error;
        if (!options) return -1;
        // A device outside the blocked regions, whatever the machine says.
        engine::Device::PinLocale("en_GB.UTF-8");
        engine::Clock::PinUtcOffset(std::chrono::hours{1});
        ::testing::internal::CaptureStderr();
        const int status = game::Run(*options, {QUORVEX_GENERATED_ASSETS_DIR, assets.string()});
        err = ::testing::internal::GetCapturedStderr();
        game::ResetRunState();
        engine::Preferences::SetStore(nullptr);
        engine::Device::UnpinLocale();
        engine::Clock::Unpin();
        engine::Time::timeScale = 1.0f;
        return status;
    }

private:
    fs::path _dir;

protected:
    fs::path assets;
};

class StartUpFailure : public StartUpRun, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(StartUpFailure, EndsWithTheFileNamedOrPlaysOnWithItsFallback) {
    const Case& c = GetParam();
    c.change(assets);
    std::string err;
    const int status = Run(c.flags, err);
    EXPECT_EQ(status, c.status) << err;
    for (const std::string& part : c.said) EXPECT_NE(err.find(part), std::string::npos) << part << "\n" << err;
    if (c.status != 0) {
        EXPECT_TRUE(engine::Application::failed());
        EXPECT_LT(engine::Time::frameCount, std::stoi(c.flags[1])) << "the run stopped early, not at its frame limit";
    } else {
        EXPECT_FALSE(engine::Application::failed()) << engine::Application::failure();
        EXPECT_EQ(err.find("quorvex: stopped"), std::string::npos) << err;
    }
    engine::Application::ResetQuit();
}

INSTANTIATE_TEST_SUITE_P(Content, StartUpFailure, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(StartUpRun, UntouchedContentStartsWithoutAnError) {
    std::string err;
    EXPECT_EQ(Run(SHORT_RUN, err), 0) << err;
    EXPECT_NE(err.find("screen Play open"), std::string::npos) << err;
    EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
}
