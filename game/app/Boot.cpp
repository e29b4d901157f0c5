#include "game/app/Boot.h"

#include <cstdio>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ControllerHaptics.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/app/GameController.h"
#include "game/app/GameLayers.h"
#include "game/app/GameSettings.h"
#include "game/app/GameTypes.h"
#include "game/app/RemoteConfigManager.h"
#include "game/app/SaveCommands.h"
#include "game/app/ScreenManager.h"
#include "game/app/VornPool.h"
#include "game/match/DirectStart.h"
#include "game/match/autopilot/AutoplaySession.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

constexpr const char* ROOT_TEMPLATE = "templates/app/game_controller";
constexpr const char* REMOTE_CONFIG_TEMPLATE = "templates/app/remote_config_manager";

// A screen whose objects come from templates/screens/<file>.
engine::Screens::Builder Screen(const char* file) {
    return engine::ScreenFromTemplate(std::string("templates/screens/") + file);
}

}  // namespace

void AddGameFlags(engine::CommandLine& cli) {
    cli.AddFlag("--help", "", "show this text");
    const auto range = [](long long lo, long long hi) {
        return [lo, hi](const std::string& v) -> std::string {
            long long n = 0;
            if (!engine::ParseInt(v, n) || n < lo || n > hi)
                return "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            return "";
        };
    };
    cli.AddFlag("--stage", "N", "start campaign stage N at once, after loading", range(1, DirectStart::STAGE_COUNT));
    cli.AddFlag("--mode", "M", "mode of --stage: 0 normal, 1 hard, 2 hell", range(0, DirectStart::MODE_COUNT - 1));
    cli.AddFlag("--autoplay", "", "the built-in pilot flies (with --stage: prints the result and quits)");
}

void PrepareBoot() {
    GameLayers::Name();
    GameSettings::Load();
}

void RegisterScreens(engine::Screens& screens) {
    screens.Register(std::string(SceneName(GAME_SCENE::VN)), Screen("vn"));
    screens.Register(std::string(SceneName(GAME_SCENE::SPLASH)), [] {
        // The remote settings live on the start-up screens and survive them; one per run.
        if (!RemoteConfigManager::Instance()) engine::InstantiateTemplate(REMOTE_CONFIG_TEMPLATE);
        engine::InstantiateTemplate("templates/screens/splash");
    });
    screens.Register(std::string(SceneName(GAME_SCENE::LOAD)), [] {
        // The application root comes with the first Load screen and is kept after it.
        if (!GameController::Instance() && !engine::InstantiateTemplate(ROOT_TEMPLATE))
            engine::Log::Error(std::string("the application root (") + ROOT_TEMPLATE + ") did not load");
        engine::InstantiateTemplate("templates/screens/load");
    });
    screens.Register(std::string(SceneName(GAME_SCENE::MAIN)), Screen("main"));
    screens.Register(std::string(SceneName(GAME_SCENE::PLAY)), Screen("play"));
}

void ResetRunState() {
    Preference::DestroyInstance();
    DataManager::ResetInstance();
    VornPool::Reset();
    ScreenManager::IsLoadScreen = false;
    DirectStart::Clear();
}

int Run(const engine::RunOptions& options) {
    if (options.Has("--mode") && !options.Has("--stage")) {
        std::fprintf(stderr, "quorvex: --mode needs --stage\n");
        return 2;
    }
    if (options.Has("--stage"))
        DirectStart::Request(std::stoi(options.Get("--stage")) - 1, std::stoi(options.Get("--mode", "0")));
    std::string dataDir = options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        // Like any store that cannot be written: the game runs on, keeps trying, and the
        // Main screen tells the player that progress is not being saved.
        std::fprintf(stderr,
                     "quorvex: warning: cannot create the data folder '%s': %s; nothing is saved until it can be\n",
                     dataDir.c_str(), ec.message().c_str());
    }
    engine::Application::SetPersistentDataPath(dataDir);
    // One copy of the game per data folder, held for the whole run: a second one would
    // find every save blocked and, after the first quits, save over its progress.
    engine::DataFolderLock folderLock;
    if (!TakeDataFolder(dataDir, !options.headless, folderLock)) return 1;
    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        window = engine::Window::Open("Quorvex");
        if (!window) engine::Log::Warning("no window could be opened; running headless");
    }
    engine::Application::SetHeadless(!window);
    if (window) {
        engine::Audio::SetBackend(engine::SdlMixerBackend::OpenOrNull());
        engine::Haptics::SetBackend(std::make_unique<engine::ControllerHaptics>());
    }

    engine::EngineConfig config;
    config.seed = options.seed;
    config.resourceRoots = {QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    engine::Engine engine(config);
    if (!window && !options.screenshots.empty())
        engine.render().SetBackend(std::make_unique<engine::SdlRenderBackend>(720, 1280));
    PrepareBoot();
    RegisterScreens(engine.screens());
    engine.screens().LoadAsync(static_cast<int>(GAME_SCENE::VN));
    engine::RunOptions run = options;
    if (!window && !options.headless && run.frames < 0) {
        // Asked for a window but none opened (no display): a bounded session, not an
        // endless one nobody can close.
        run.frames = 600;
        engine::Log::Warning("no display: running 600 headless frames instead (see --headless, --frames)");
    }
    std::unique_ptr<AutoplaySession> autoplay;
    if (options.Has("--autoplay"))
        autoplay = std::make_unique<AutoplaySession>(engine, options.seed, options.Has("--stage"));
    int status = window ? engine::RunWindowed(engine, *window, run) : engine::RunHeadless(engine, run);
    if (autoplay) autoplay->Finish();
    engine::Log::Info("ran " + std::to_string(engine::Time::frameCount) + " frames, ended on screen " +
                      engine.screens().activeName());
    engine::Audio::SetBackend(nullptr);
    return status;
}

}  // namespace game
