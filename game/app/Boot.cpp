#include "game/app/Boot.h"

#include <cstdio>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ControllerHaptics.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/render/SdlRenderBackend.h"

namespace game {

void AddGameFlags(engine::CommandLine& cli) {
    cli.AddFlag("--help", "", "show this text");
}

int Run(const engine::RunOptions& options) {
    std::string dataDir = options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "quorvex: cannot create the data folder '%s': %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    engine::Application::SetPersistentDataPath(dataDir);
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
    engine.screens().Register("Boot", [] { engine::GameObject::Create("Boot"); });
    if (!window && !options.screenshots.empty())
        engine.render().SetBackend(std::make_unique<engine::SdlRenderBackend>(720, 1280));
    engine.screens().LoadAsync(0);
    int status = window ? engine::RunWindowed(engine, *window, options) : engine::RunHeadless(engine, options);
    engine::Log::Info("ran " + std::to_string(engine::Time::frameCount) + " frames");
    engine::Audio::SetBackend(nullptr);
    return status;
}

}  // namespace game
