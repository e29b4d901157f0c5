#include "game/app/Boot.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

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
#include "engine/device/WindowState.h"
#include "engine/input/Gamepads.h"
#include "engine/net/Http.h"
#include "engine/render/ArtCache.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/ComfortSettings.h"
#include "game/app/GameController.h"
#include "game/app/GameLayers.h"
#include "game/app/GameSettings.h"
#include "game/app/GameTypes.h"
#include "game/app/RemoteConfigManager.h"
#include "game/app/SaveCommands.h"
#include "game/app/ScreenManager.h"
#include "game/app/VornPool.h"
#include "game/match/BossPractice.h"
#include "game/match/DirectStart.h"
#include "game/match/PlayController.h"
#include "game/match/Practice.h"
#include "game/match/autopilot/AutoplaySession.h"
#include "game/record/Preference.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayStore.h"
#include "game/replay/ReplayViewer.h"
#include "game/rules/DataManager.h"
#include "game/services/RemoteImage.h"
#include "game/services/ServerAddress.h"

namespace game {

namespace {

constexpr const char* ROOT_TEMPLATE = "templates/app/game_controller";
constexpr const char* REMOTE_CONFIG_TEMPLATE = "templates/app/remote_config_manager";

// Builds required content from its template; nothing more once the run has failed.
void Require(const std::string& path, const std::string& what) {
    if (!engine::Application::failed()) engine::InstantiateRequired(path, what);
}

// The template and the name in messages of a screen built from templates/screens/<file>.
std::string ScreenTemplate(const char* file) { return std::string("templates/screens/") + file; }
std::string ScreenWhat(GAME_SCENE scene) { return "the " + std::string(SceneName(scene)) + " screen"; }

engine::Screens::Builder Screen(GAME_SCENE scene, const char* file) {
    return [path = ScreenTemplate(file), what = ScreenWhat(scene)] { Require(path, what); };
}

// The start-up hands over to Main or Play within seconds; a run still short of them
// after START_LIMIT seconds of unpaused running is stuck and fails, naming the screen.
class StartupWatch {
public:
    void Frame(engine::Engine& engine) {
        if (_done) return;
        const int active = engine.screens().activeIndex();
        if (active >= static_cast<int>(GAME_SCENE::MAIN) && !ScreenManager::IsLoadScreen) {
            _done = true;
            return;
        }
        if (!engine.paused()) _seconds += engine::Time::unscaledDeltaTime;
        if (_seconds <= START_LIMIT || engine::Application::quitRequested()) return;
        _done = true;
        engine::Application::Fail("the start-up did not finish: still on the " + engine.screens().activeName() +
                                  " screen after " + std::to_string(static_cast<int>(START_LIMIT)) +
                                  " seconds (see the errors above)");
    }

private:
    double _seconds = 0;
    bool _done = false;
};

// The window's place and size, in the settings folder.
constexpr const char* WINDOW_STATE_FILE = "window.json";

// The window as last remembered, with what the command line asks for on top.
engine::WindowState WindowStateFor(const engine::RunOptions& options, const std::string& file) {
    engine::WindowState state;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string why;
        state = engine::WindowState::Load(file, &why);
        if (!why.empty()) engine::Log::Warning("the remembered window is not used: " + why);
    }
    if (options.windowWidth > 0) {
        state.width = options.windowWidth;
        state.height = options.windowHeight;
    }
    if (options.fullscreen) state.fullscreen = true;
    return state;
}

// The last line of a failed run: the reason's first line and its first cause. The
// whole reason was logged when the run failed.
std::string FailureSummary(const std::string& reason) {
    std::vector<std::string> lines;
    for (size_t start = 0; start <= reason.size();) {
        const size_t end = std::min(reason.find('\n', start), reason.size());
        std::string line = reason.substr(start, end - start);
        line.erase(0, line.find_first_not_of(' '));
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    if (lines.empty()) return reason;
    std::string summary = lines[0];
    if (lines.size() > 1) summary += " " + lines[1];
    if (lines.size() > 2) summary += " (and " + std::to_string(lines.size() - 2) + " more above)";
    return summary;
}

}  // namespace

std::vector<std::string> ResourceRoots() { return {QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR}; }

const char* Version() { return QUORVEX_VERSION; }

std::string ProgramPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::vector<std::string> FindResourceRoots(const engine::RunOptions& options, const std::string& program) {
    if (!options.assetsDir.empty()) return {options.assetsDir};
    // An assets folder is one that holds the templates (a stray "assets" folder is not).
    const auto isAssets = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::is_directory(p / "templates", ec);
    };
    std::vector<std::filesystem::path> places;
    if (!program.empty()) {
        const std::filesystem::path dir = std::filesystem::path(program).parent_path();
        places.push_back(dir / "assets");
        places.push_back(dir.parent_path() / "share" / "quorvex" / "assets");
    }
    places.emplace_back(QUORVEX_INSTALL_ASSETS_DIR);
    for (const std::filesystem::path& p : places)
        if (isAssets(p)) return {p.lexically_normal().string()};
    return ResourceRoots();
}

void AddGameFlags(engine::CommandLine& cli) {
    cli.AddFlag("--help", "", "show this text");
    cli.AddFlag("--version", "", "show the game's version");
    const auto range = [](long long lo, long long hi) {
        return [lo, hi](const std::string& v) -> std::string {
            long long n = 0;
            if (!engine::ParseInt(v, n) || n < lo || n > hi)
                return "'" + v + "' is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            return "";
        };
    };
    cli.AddFlag("--stage", "N", "start campaign stage N at once, after loading", range(1, DirectStart::STAGE_COUNT));
    cli.AddFlag("--boss", "NAME", "start a match with just boss NAME (a template of templates/bosses), after loading");
    cli.AddFlag("--mode", "M", "mode of --stage or --boss: 0 normal, 1 hard, 2 hell",
                range(0, DirectStart::MODE_COUNT - 1));
    cli.AddFlag("--endless", "", "start an endless match at once, after loading");
    cli.AddFlag("--autoplay", "", "the built-in pilot flies (with --stage: prints the result and quits)");
    const auto file = [](const std::string& v) -> std::string {
        std::error_code ec;
        if (v.empty() || std::filesystem::is_directory(v, ec)) return "'" + v + "' is not a file name";
        return "";
    };
    cli.AddFlag("--record-replay", "FILE", "write the replay of this run's first match to FILE", file);
    cli.AddFlag("--replay", "FILE", "play the replay FILE (Space pause, . step, 1 2 4 speed, arrows seek)", file);
    cli.AddFlag("--verify-replay", "FILE",
                "re-simulate the replay FILE headless: status 0 when it matches, 1 when not, 2 when unreadable", file);
    cli.AddFlag("--server", "URL", "the game's server (http://host:port); without it the game plays offline",
                [](const std::string& v) -> std::string {
                    if (v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0) return "";
                    return "'" + v + "' is not an http:// or https:// address";
                });
}

void PrepareBoot() {
    GameLayers::Name();
    GameSettings::Load();
    // Every button of the game clicks (the sound follows the player's sound setting).
    engine::Button::onAnyPress = [] { AudioController::PlaySound(AUDIO::EFFECT_CLICK); };
}

void RegisterScreens(engine::Screens& screens) {
    screens.Register(std::string(SceneName(GAME_SCENE::VN)), Screen(GAME_SCENE::VN, "vn"));
    screens.Register(std::string(SceneName(GAME_SCENE::SPLASH)), [] {
        // The remote settings live on the start-up screens and survive them; one per run.
        if (!RemoteConfigManager::Instance()) Require(REMOTE_CONFIG_TEMPLATE, "the remote settings holder");
        Require(ScreenTemplate("splash"), ScreenWhat(GAME_SCENE::SPLASH));
    });
    screens.Register(std::string(SceneName(GAME_SCENE::LOAD)), [] {
        // The application root comes with the first Load screen and is kept after it.
        if (!GameController::Instance()) Require(ROOT_TEMPLATE, "the application root");
        Require(ScreenTemplate("load"), ScreenWhat(GAME_SCENE::LOAD));
    });
    screens.Register(std::string(SceneName(GAME_SCENE::MAIN)), Screen(GAME_SCENE::MAIN, "main"));
    screens.Register(std::string(SceneName(GAME_SCENE::PLAY)), [build = Screen(GAME_SCENE::PLAY, "play")] {
        // Every match records its replay from the moment its screen is built (the match's
        // random sequence starts here, before anything of the screen draws from it).
        ReplayRecorder::Instance().StartMatch();
        build();
    });
}

void ResetRunState() {
    Preference::DestroyInstance();
    DataManager::ResetInstance();
    VornPool::Reset();
    ScreenManager::IsLoadScreen = false;
    DirectStart::Clear();
    BossPractice::Clear();
    Practice::Clear();
    RemoteImage::Clear();
}

int Run(const engine::RunOptions& options, const std::vector<std::string>& roots) {
    std::string rootList;
    for (const std::string& r : roots) rootList += (rootList.empty() ? "" : ", ") + r;
    engine::Log::Info("assets: " + rootList);
    if (options.Has("--verify-replay")) return RunVerifyReplay(options.Get("--verify-replay"), roots);
    std::optional<Replay> viewed;
    if (options.Has("--replay")) {
        for (const char* other : {"--stage", "--boss", "--endless", "--autoplay", "--record-replay"}) {
            if (!options.Has(other)) continue;
            std::fprintf(stderr, "quorvex: --replay cannot go with %s\n", other);
            return 2;
        }
        std::string why;
        viewed = LoadReplayFile(options.Get("--replay"), why);
        if (!viewed) {
            std::fprintf(stderr, "quorvex: --replay: %s\n", why.c_str());
            return 2;
        }
    }
    if (options.Has("--mode") && !options.Has("--stage") && !options.Has("--boss")) {
        std::fprintf(stderr, "quorvex: --mode needs --stage or --boss\n");
        return 2;
    }
    if (options.Has("--endless") && (options.Has("--stage") || options.Has("--boss"))) {
        std::fprintf(stderr, "quorvex: --endless cannot go with --stage or --boss\n");
        return 2;
    }
    if (options.Has("--stage") && options.Has("--boss")) {
        std::fprintf(stderr, "quorvex: --stage and --boss cannot go together\n");
        return 2;
    }
    if (options.Has("--boss")) {
        std::string why;
        const auto arena = BossPractice::Find(options.Get("--boss"), roots, why);
        if (!arena) {
            std::fprintf(stderr, "quorvex: --boss: %s\n", why.c_str());
            return 2;
        }
        BossPractice::Request(*arena, std::stoi(options.Get("--mode", "0")));
    }
    if (options.Has("--stage")) {
        const int stage = std::stoi(options.Get("--stage")) - 1;
        // A stage without a file would open a match that never ends; refused before anything starts.
        if (!PlayController::StageFileExists(stage, roots)) {
            std::fprintf(stderr, "quorvex: --stage %d: there is no stage %d (no %s.json in the resource folders)\n",
                         stage + 1, stage + 1, PlayController::StageTemplatePath(stage).c_str());
            return 2;
        }
        DirectStart::Request(stage, std::stoi(options.Get("--mode", "0")));
    }
    if (options.Has("--endless")) DirectStart::RequestEndless();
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
    // A replay plays over a record held in memory: the saved game is neither read nor touched.
    if (viewed) engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    struct StoreAtEnd {
        bool memory;
        ~StoreAtEnd() {
            if (memory) engine::Preferences::SetStore(nullptr);
        }
    } storeAtEnd{viewed.has_value()};
    if (!viewed && !TakeDataFolder(dataDir, !options.headless, folderLock)) return 1;
    engine::Application::SetConfigPath(engine::Application::DefaultConfigPath());
    ComfortSettings::LoadCurrent();
    engine::Application::SetCachePath(engine::Application::DefaultCachePath());
    // Rasterised art is kept between runs, so a start-up reads it instead of drawing it.
    engine::ArtCache::SetFolder(engine::Application::cachePath() + "/art");
    const std::string windowFile = engine::Application::configPath() + "/" + WINDOW_STATE_FILE;
    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        window = engine::Window::Open("Quorvex", WindowStateFor(options, windowFile));
        if (!window) engine::Log::Warning("no window could be opened; running headless");
    }
    if (window) window->StartGamepads(engine::Gamepads::DefaultMappingFiles(dataDir));
    engine::Application::SetHeadless(!window);
    if (window) {
        engine::Audio::SetBackend(engine::SdlMixerBackend::OpenOrNull());
        engine::Haptics::SetBackend(std::make_unique<engine::ControllerHaptics>());
    }

    engine::EngineConfig config;
    config.seed = options.seed;
    config.resourceRoots = roots;
    engine::Engine engine(config);
    InstallReplayHooks(engine);
    // Every match's replay is kept in the data folder; --record-replay also writes the first one.
    ReplayRecorder& recorder = ReplayRecorder::Instance();
    const std::string recordTo = options.Get("--record-replay");
    bool recordWritten = false, recordFailed = false;
    if (!viewed) {
        recorder.SetOnFinished([&recordTo, &recordWritten, &recordFailed,
                                store = ReplayStore(dataDir + "/" + ReplayStore::FOLDER)](const Replay& r) mutable {
            std::string why;
            if (!store.Add(r, why)) engine::Log::Warning("the replay of this match is not kept: " + why);
            if (recordTo.empty() || recordWritten) return;
            recordWritten = true;
            if (SaveReplayFile(recordTo, r, why)) {
                engine::Log::Info("replay written to " + recordTo);
            } else {
                engine::Log::Error("the replay could not be written: " + why);
                recordFailed = true;
            }
        });
    }
    if (!window && !options.screenshots.empty())
        engine.render().SetBackend(std::make_unique<engine::SdlRenderBackend>(720, 1280));
    PrepareBoot();
    if (options.Has("--server")) GameSettings::Current().Server = options.Get("--server");
    // Online services only with a server; offline every request fails at once, quietly.
    engine::Http::SetTransport(ServerAddress::Online() || !GameSettings::Current().IpLookup.empty() ||
                                       !GameSettings::Current().FlagAPI.empty()
                                   ? engine::Http::CreateCurlTransport()
                                   : nullptr);
    RegisterScreens(engine.screens());
    engine.screens().LoadAsync(static_cast<int>(GAME_SCENE::VN));
    engine::RunOptions run = options;
    struct OfflineAtEnd {
        ~OfflineAtEnd() { engine::Http::SetTransport(nullptr); }
    } offlineAtEnd;
    if (!window && !options.headless && run.frames < 0) {
        // Asked for a window but none opened (no display): a bounded session, not an
        // endless one nobody can close.
        run.frames = 600;
        engine::Log::Warning("no display: running 600 headless frames instead (see --headless, --frames)");
    }
    std::unique_ptr<AutoplaySession> autoplay;
    if (options.Has("--autoplay"))
        autoplay =
            std::make_unique<AutoplaySession>(engine, options.seed, options.Has("--stage") || options.Has("--boss"));
    std::unique_ptr<ReplayViewer> viewer;
    if (viewed) {
        viewer = std::make_unique<ReplayViewer>(engine, std::move(*viewed), !window);
        std::string why;
        if (!viewer->Start(why)) {
            std::fprintf(stderr, "quorvex: --replay: %s\n", why.c_str());
            return 2;
        }
    }
    StartupWatch watch;
    const auto beforeFrame = [&watch, &engine, &viewer](int) {
        watch.Frame(engine);
        if (viewer) viewer->BeforeFrame();
    };
    int status =
        window ? engine::RunWindowed(engine, *window, run, beforeFrame) : engine::RunHeadless(engine, run, beforeFrame);
    recorder.SetOnFinished({});
    if (viewer && status == 0) status = viewer->Status();
    viewer.reset();
    if (!recordTo.empty() && status == 0 && (recordFailed || !recordWritten)) {
        if (!recordWritten) engine::Log::Error("no match was played: no replay written to " + recordTo);
        status = 1;
    }
    if (autoplay) autoplay->Finish();
    if (window) {
        std::string why;
        if (!window->state().Save(windowFile, &why))
            engine::Log::Warning("the window's place is not remembered: " + why);
    }
    engine::Log::Info("ran " + std::to_string(engine::Time::frameCount) + " frames, ended on screen " +
                      engine.screens().activeName());
    engine::Audio::SetBackend(nullptr);
    if (engine::Application::failed())
        std::fprintf(stderr, "quorvex: stopped: %s\n", FailureSummary(engine::Application::failure()).c_str());
    return status;
}

}  // namespace game
