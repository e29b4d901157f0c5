// Shared by the end-to-end tests: one launch of the game in this process, as the
// program runs it — the game's boot preparation, its five real screens from their
// templates, the saved record in a SQLite store in a data folder of the test's own, a
// pinned device (region and clock), the null audio backend — stepped frame by frame
// with the screens it passes through recorded, and taps through the real pointer path.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/app/Boot.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/replay/ReplayRecorder.h"
#include "support/FrameDriver.h"
#include "support/GameResources.h"

namespace launch_test {

/// An empty data folder of the test's own; the process id keeps tests that share a name
/// apart when they run side by side.
inline std::filesystem::path FreshDataDir(const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("quorvex-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// One launch of the game, from the region check on.
class Launch : public test_support::FrameDriver {
public:
    /// Starts the game with its record in `dataDir`; `backend` (optional) draws it.
    explicit Launch(const std::filesystem::path& dataDir, std::unique_ptr<engine::RenderBackend> backend = nullptr) {
        game::ResetRunState();
        engine::Preferences::SetStore(nullptr);  // the file store of this data folder, opened on first use
        engine::Application::SetPersistentDataPath(dataDir.string());
        engine::Application::SetHeadless(true);
        engine::Application::ResetQuit();
        engine::Device::PinLocale("en_GB.UTF-8");
        engine::Clock::PinUtcOffset(std::chrono::hours{1});
        _engine = std::make_unique<engine::Engine>(test_support::GameResources());
        if (backend) _engine->render().SetBackend(std::move(backend));
        Drive(*_engine);
        // Every match records its replay, as in the game.
        game::InstallReplayHooks(*_engine);
        game::PrepareBoot();
        game::RegisterScreens(_engine->screens());
        _engine->screens().LoadAsync(static_cast<int>(game::GAME_SCENE::VN));
    }
    /// Ends the launch as the program does: the quit hooks run, then everything goes.
    ~Launch() override { Quit(); }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    void Quit() {
        if (!_engine) return;
        _engine->Quit();
        game::ReplayRecorder::Instance().End();
        game::RemoveReplayHooks(*_engine);
        _engine.reset();
        game::ResetRunState();
        engine::Preferences::SetStore(nullptr);  // closes the store file
        engine::Device::UnpinLocale();
        engine::Clock::Unpin();
        engine::Time::timeScale = 1.0f;
    }

    engine::Engine& engine() { return *_engine; }
    /// Screens shown, in order (a screen loaded again right after itself counts once).
    const std::vector<std::string>& screens() const { return _screens; }
    std::string screen() const { return _engine->screens().activeName(); }

    /// One frame, and the screen it ends on recorded.
    void Frame() override {
        FrameDriver::Frame();
        const std::string now = screen();
        if (!now.empty() && (_screens.empty() || _screens.back() != now)) _screens.push_back(now);
    }
    /// `n` frames, fewer when the game asks to quit on the way.
    void Frames(int n) override {
        for (int i = 0; i < n && !engine::Application::quitRequested(); ++i) Frame();
    }
    /// Runs frames until screen `name` is shown and open (its switch finished).
    bool UntilOpen(const std::string& name, int limit = 900) {
        return FramesUntil([&] { return screen() == name && !game::ScreenManager::IsLoadScreen; }, limit);
    }

    /// The hub's way into the current stage, tapped by name as a player does: home's
    /// PLAY, the stage map's PLAY, then the start panel's PLAY. False at the first step
    /// that cannot be pressed.
    bool PlayFromHome() {
        return WaitFor(HOME_PLAY, 120) && Click(HOME_PLAY) && WaitFor("Main/SelectStage/ButtonContinue", 120) &&
               Click("Main/SelectStage/ButtonContinue") && WaitFor("Main/StartGame/ButtonPlay", 120) &&
               Click("Main/StartGame/ButtonPlay");
    }
    static constexpr const char* HOME_PLAY = "Main/TabMenu/Pages/Content/PageHome/Home/ButtonPlay";

private:
    std::unique_ptr<engine::Engine> _engine;
    std::vector<std::string> _screens;
};

}  // namespace launch_test
