// The engine the game's tests run on: the game's resources (authored and generated),
// optionally behind a suite's own folders of test templates,
// the game's boot preparation (layers, settings), a fresh saved record in a memory store,
// the null audio backend and the reference screen, stepped and tapped through FrameDriver.
// Whatever is process-wide (run state, store, input, pinned clock and locale, screen size,
// time scale) is put back when the fixture goes, so the next test starts as a fresh run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "support/FrameDriver.h"
#include "support/GameResources.h"

namespace test_support {

/// An engine with the game's boot preparation and a fresh record; no screens registered.
class GameEngineFixture : public ::testing::Test, public FrameDriver {
protected:
    /// `firstRoots` (a suite's test templates) are searched before the game's resources.
    explicit GameEngineFixture(std::vector<std::string> firstRoots = {}) : audio(engine::NullAudioBackend::Install()) {
        // Process-wide state of an earlier test goes before the engine exists.
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Input::Reset();
        engine::Screen::width = 720;
        engine::Screen::height = 1280;
        engine::EngineConfig config = GameResources();
        firstRoots.insert(firstRoots.end(), config.resourceRoots.begin(), config.resourceRoots.end());
        config.resourceRoots = std::move(firstRoots);
        _engine = std::make_unique<engine::Engine>(config);
        game::PrepareBoot();
        Drive(*_engine);
    }
    ~GameEngineFixture() override {
        _engine.reset();
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Input::Reset();
        engine::Clock::Unpin();
        engine::Device::UnpinLocale();
        engine::Screen::width = 720;
        engine::Screen::height = 1280;
        engine::Time::timeScale = 1.0f;
    }

public:
    engine::Engine& engine() { return *_engine; }
    game::DataGame& record() { return game::Preference::Instance().DataGame; }
    engine::PreferenceStore& store() { return engine::Preferences::store(); }

    engine::NullAudioBackend& audio;

private:
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace test_support
