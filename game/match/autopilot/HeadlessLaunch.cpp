#include "game/match/autopilot/HeadlessLaunch.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/record/DataGame.h"
#include "game/replay/ReplayRecorder.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

// A fixed instant for the device clock, so the daily roll-over draws the same every run.
constexpr std::chrono::seconds PINNED_NOW{1'767'261'600};  // 2026-01-01 10:00 UTC

}  // namespace

HeadlessLaunch::HeadlessLaunch(uint64_t seed, bool verbose, bool simulationOnly, std::vector<std::string> roots) {
    if (!verbose) _oldSink = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    game::ResetRunState();
    engine::Input::Reset();
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Application::SetHeadless(true);
    engine::Application::ResetQuit();
    engine::Device::PinLocale("en_GB.UTF-8");
    engine::Clock::PinUtcOffset(std::chrono::hours{0});
    engine::Clock::PinNow(engine::Clock::UniversalTime{PINNED_NOW});
    engine::Time::timeScale = 1.0f;
    engine::EngineConfig config;
    config.seed = seed;
    config.resourceRoots = roots.empty() ? game::ResourceRoots() : std::move(roots);
    config.simulationOnly = simulationOnly;
    _engine = std::make_unique<engine::Engine>(config);
    // Every match records its replay, here as in the game.
    InstallReplayHooks(*_engine);
    game::PrepareBoot();
    game::RegisterScreens(_engine->screens());
}

HeadlessLaunch::~HeadlessLaunch() {
    _engine->Quit();
    ReplayRecorder& recorder = ReplayRecorder::Instance();
    recorder.End();
    recorder.SetFeed({});
    recorder.SetExclusiveFeed(false);
    RemoveReplayHooks(*_engine);
    _engine.reset();
    game::ResetRunState();
    engine::Input::Reset();
    engine::Preferences::SetStore(nullptr);
    engine::Device::UnpinLocale();
    engine::Clock::Unpin();
    engine::Time::timeScale = 1.0f;
    if (_oldSink) engine::Log::SetSink(std::move(_oldSink));
}

void HeadlessLaunch::PrepareRecord(int level) { PrepareRecord(PartLevels{level, level, level}); }

void HeadlessLaunch::PrepareRecord(const PartLevels& levels) {
    DataGame& record = DataManager::Instance().Record();
    record.IsFirstTimeOpen = false;
    Profile& profile = record.PlayerProfile;
    const std::pair<Part*, int> parts[] = {{profile.GetShipInfo(profile.DefaultShip), levels.Ship},
                                           {profile.GetTinyInfo(profile.DefaultTinyShip), levels.Sub},
                                           {profile.GetPowerCoreInfo(profile.DefaultPowerCore), levels.Core}};
    for (const auto& [part, level] : parts) {
        if (part) part->Level = std::clamp(level, 0, part->MaxLevel());
    }
}

}  // namespace game
