// Shared set-up of the boot tests: an engine on the game's resources with the game's
// layers and settings, a fresh saved record in a memory store, the null audio
// backend, the application root from its template, frames and seconds of the fixed
// step, taps through the real pointer path, and the log's warnings and errors.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/app/Boot.h"
#include "game/app/GameController.h"
#include "game/app/Preference.h"

namespace boot_test {

inline engine::EngineConfig GameResources() {
    engine::EngineConfig config;
    config.resourceRoots = {QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    return config;
}

/// Collects warnings and errors written to the log while it lives.
class LogCapture {
public:
    LogCapture() {
        _previous = engine::Log::SetSink([this](engine::LogLevel level, const std::string& m) {
            if (level >= engine::LogLevel::Warning) lines.push_back(m);
        });
    }
    ~LogCapture() { engine::Log::SetSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::Log::Sink _previous;
};

/// An engine with the game's boot preparation and a fresh record; no screens registered.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : audio(engine::NullAudioBackend::Install()) {
        // Process-wide state of an earlier test goes before the engine exists.
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        _engine = std::make_unique<engine::Engine>(GameResources());
        game::PrepareBoot();
        _engine->SetInputSource([this] {
            for (auto& e : _pending) e();
            _pending.clear();
        });
    }
    ~EngineFixture() override {
        _engine.reset();
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Clock::Unpin();
        engine::Device::UnpinLocale();
        engine::Time::timeScale = 1.0f;
    }

    engine::Engine& engine() { return *_engine; }
    game::DataGame& record() { return game::Preference::Instance().DataGame; }
    engine::PreferenceStore& store() { return engine::Preferences::store(); }

    void Frame() { _engine->Step(engine::Time::fixedDeltaTime); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Runs whole frames covering `seconds` of real time.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / engine::Time::fixedDeltaTime - 1e-3f))); }
    /// Runs frames until `done` holds (true) or `limit` frames have passed (false).
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    /// Presses and releases at the centre of `element`, a frame each, through the event system.
    void Tap(const engine::RectTransform* element) {
        const engine::Rect r = element->screenRect();
        const engine::Vector2 p{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        _pending.push_back([p] { engine::Input::PointerDown(0, p); });
        Frame();
        _pending.push_back([p] { engine::Input::PointerUp(0, p); });
        Frame();
    }

    engine::NullAudioBackend& audio;

private:
    std::unique_ptr<engine::Engine> _engine;
    std::vector<std::function<void()>> _pending;
};

/// EngineFixture with the application root instantiated from its template.
class RootFixture : public EngineFixture {
protected:
    void SetUp() override {
        root = engine::InstantiateTemplate<game::GameController>("templates/app/game_controller");
        ASSERT_NE(root, nullptr);
        Frame();  // the root's first run
    }
    game::GameController* root = nullptr;
};

}  // namespace boot_test
