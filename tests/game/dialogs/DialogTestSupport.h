// Shared set-up of the dialog tests: an engine on the game's resources (authored
// templates and art, generated clips), the dialog manager from its template with an
// event system beside it, frames and seconds of the fixed step, and taps on
// interface elements through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/app/Preference.h"
#include "game/dialogs/DialogManager.h"

namespace dialog_test {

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

class DialogFixture : public ::testing::Test {
protected:
    DialogFixture() : engine(GameResources()), audio(engine::NullAudioBackend::Install()) {}

    void SetUp() override {
        // The sounds of the dialogs read the saved record: a fresh one, in memory.
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        game::Preference::DestroyInstance();
        engine.SetInputSource([this] {
            for (auto& e : _pending) e();
            _pending.clear();
        });
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        dialogs = engine::InstantiateTemplate<game::DialogManager>("templates/dialogs/dialog_manager");
        ASSERT_NE(dialogs, nullptr);
    }
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        game::Preference::DestroyInstance();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    }

    void Frame() { engine.Step(engine::Time::fixedDeltaTime); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Runs whole frames covering `seconds` of real time.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / engine::Time::fixedDeltaTime - 1e-3f))); }

    /// Presses and releases at the centre of `element`, a frame each, through the event system.
    void Tap(const engine::RectTransform* element) {
        const engine::Rect r = element->screenRect();
        const engine::Vector2 p{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        _pending.push_back([p] { engine::Input::PointerDown(0, p); });
        Frame();
        _pending.push_back([p] { engine::Input::PointerUp(0, p); });
        Frame();
    }

    engine::Engine engine;
    engine::NullAudioBackend& audio;
    game::DialogManager* dialogs = nullptr;

private:
    std::vector<std::function<void()>> _pending;
};

}  // namespace dialog_test
